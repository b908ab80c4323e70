// The stock board window on its own, over a group of made-up issues: its layout, what it paints,
// the repaints of quote batches and blinking, scrolling, clicks, keys and the popup, read back from
// the window's picture.
#include "realtime/verar_eduvi_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/popup_menu.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "realtime/engine/board_cell_text.h"
#include "realtime/engine/board_layout.h"
#include "settings/frame_messages.h"
#include "settings/sys_env.h"
#include "tests/issuedata/engine/issue_table_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

// The board's parent: it writes down the issue views it is asked to open and the commands it gets.
class RecordingFrame : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (message == WM_OPEN_ISSUE_VIEW) ++openedViews;
    if (message == WM_COMMAND) commands.push_back(LOWORD(w));
    return CWnd::WindowProc(message, w, l);
  }
  int openedViews = 0;
  std::vector<UINT> commands;
};

using Picture = std::vector<COLORREF>;

class BoardWndTest : public IssueTableTest {
 protected:
  void SetUp() override {
    saved_ = g_boardLayout;
    g_boardLayout = CBoardLayout(1);
    ASSERT_TRUE(frame_.CreateEx(0, kAfxWndClass, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1200, 900}, nullptr, 0));
    SysEnv::Common::BrandPointColor = 0x00FF00;
    SysEnv::Common::BrandMarkColor = 0x00FFFF;
  }
  void TearDown() override {
    board_.reset();
    frame_.DestroyWindow();
    PumpPendingMessages();
    AfxSetPopupMenuChooser(nullptr);
    g_boardLayout = saved_;
    IssueTableTest::TearDown();
  }

  // A group of n quoted issues, slot i at position i; every fifth falls, every seventh has a
  // special quote, every eleventh is in hundreds.
  void MakeGroup(int n) {
    for (int i = 0; i < n; ++i) {
      const int index = theIssueTable.AddIssueSlot();
      ASSERT_NE(index, 65535);
      IssueEntry& e = *IssueEntryTable[index];
      e.code = static_cast<WORD>(1301 + i);
      e.flags = static_cast<BYTE>(i % 6);
      static const char* const kNames[] = {"東洋自動車", "ソニア", "日高製作所", "ABCﾃﾞﾝｷ工業", "三葉商事"};
      std::snprintf(e.name, sizeof e.name, "%s", kNames[i % 5]);
      e.status = ISSUE_HAS_QUOTE;
      e.open = 1000 + i;
      e.high = 1050 + i;
      e.low = 990 + i;
      e.current = 1020 + i;
      e.changeClose = i % 5 == 0 ? -15 : 20;
      e.pctClose = static_cast<SHORT>(i % 5 == 0 ? -30 : i * 3);
      e.hasTime = 1;
      e.quoteTime = 10 << 8 | 30;
      e.volume = 123.4 + i;
      if (i % 7 == 3) e.marks[MARK_CURRENT] = 5;
      if (i % 11 == 4) e.flags |= ISSUE_PRICE_UNIT_100;
      *CurrentGroupList[index] = GroupListEntry{static_cast<WORD>(index), 0};
    }
    theIssueTable.CurrentGroupCount = theIssueTable.IssueCount;
    theIssueTable.CurrentGroupPos = 0;
  }
  CVerarEduviWnd* Show(int width, int height) {
    board_ = std::make_unique<CVerarEduviWnd>(&frame_);
    LayOut(width, height);
    return board_.get();
  }
  void LayOut(int width, int height) {
    // As the frame does: moved over the view and painted whole.
    used_ = board_->Layout(CRect(0, 0, width, height));
    board_->MoveWindow(0, 0, used_.cx, height, TRUE);
    board_->Invalidate(FALSE);
    board_->UpdateWindow();
  }
  void Send(UINT message, UINT flags, LONG x, LONG y) {
    board_->SendMessage(message, flags, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  COLORREF Pixel(LONG x, LONG y) const {
    CClientDC dc(board_.get());
    return dc.GetPixel(x, y);
  }
  // The board's cells, pixel by pixel.
  Picture Cells() const {
    CClientDC dc(board_.get());
    Picture p;
    for (LONG y = 0; y < used_.cy; ++y) {
      for (LONG x = 0; x < used_.cx - 16; ++x) p.push_back(dc.GetPixel(x, y));
    }
    return p;
  }
  // The x, y of a cell's corner on a board laid out unshifted from position 0.
  static CPoint Corner(LONG position, LONG columns) {
    CBoardLayout& b = g_boardLayout;
    b.BuildCell(b.cellSize);
    return CPoint(b.labelWidth + position % columns * b.cellWidth, position / columns * b.cellHeight);
  }
  // A pixel inside a cell's name box, clear of its text.
  COLORREF NameBoxFill(LONG position, LONG columns) const {
    const CPoint c = Corner(position, columns);
    const RECT& name = g_boardLayout.parts[kBoardNameBox];
    return Pixel(c.x + name.right - 2, c.y + name.bottom - 2);
  }
  // A cell's pixels inside its raised edge.
  Picture CellPicture(LONG position, LONG columns) const {
    const CPoint c = Corner(position, columns);
    CClientDC dc(board_.get());
    Picture p;
    for (LONG y = 2; y < g_boardLayout.cellHeight - 2; ++y) {
      for (LONG x = 2; x < g_boardLayout.cellWidth - 2; ++x) p.push_back(dc.GetPixel(c.x + x, c.y + y));
    }
    return p;
  }
  void Repaint() {
    board_->Invalidate(FALSE);
    board_->UpdateWindow();
  }
  // 60 issues, 1 and 2 marked, 2 current, on a new board of the cell size.
  void ShowMarkedGroup(LONG size, LONG fullName) {
    board_.reset();
    IssueTableTest::TearDown();
    MakeGroup(60);
    g_boardLayout.cellSize = size;
    g_boardLayout.fullName = fullName;
    CurrentGroupList[1]->marked = 1;
    CurrentGroupList[2]->marked = 1;
    theIssueTable.CurrentGroupPos = 2;
    Show(800, 600);
  }
  // The board after a batch that lists every whole visible cell.
  Picture BatchOfEveryCell() {
    UpdatedIssueList listed{};
    for (LONG p = 0; p < std::min<LONG>(60, board_->Grid().cellsPerPage); ++p) {
      IssueEntryTable[p]->status |= ISSUE_CHANGED;
      listed.issue[listed.count++] = static_cast<WORD>(p);
    }
    board_->RedrawChanged(listed);
    return Cells();
  }
  // The same on a new board whose headers all look different at the batch from its paint, so that
  // the batch draws every one.
  Picture BatchDrawingEveryHeader() {
    const COLORREF mark = SysEnv::Common::BrandMarkColor;
    SysEnv::Common::BrandMarkColor = 0x123456;
    Show(800, 600);
    SysEnv::Common::BrandMarkColor = mark;
    return BatchOfEveryCell();
  }

  CBoardLayout saved_{1};
  RecordingFrame frame_;
  std::unique_ptr<CVerarEduviWnd> board_;
  CSize used_;
};

TEST_F(BoardWndTest, TheLayoutFitsWholeCellsAndLeavesTheRestToTheFrame) {
  MakeGroup(44);
  Show(800, 600);
  const BoardGrid& g = board_->Grid();
  EXPECT_EQ(used_.cx, 11 * 68 + 20 + 16);
  EXPECT_EQ(used_.cy, 600);
  EXPECT_EQ(g.columns, 11);
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.partial, kBoardPartialRow);
  EXPECT_EQ(g.scrollMax, 0);  // 44 issues: one page
  theIssueTable.CurrentGroupCount = 45;
  MakeGroup(1);
  theIssueTable.CurrentGroupCount = 45;
  LayOut(800, 600);
  EXPECT_EQ(board_->Grid().scrollMax, 1);
  // Size 0 fits more.
  board_->SetCellSize(0);
  EXPECT_EQ(board_->CellSize(), 0);
  LayOut(800, 600);
  EXPECT_EQ(board_->Grid().columns, 14);
  EXPECT_EQ(board_->Grid().rows, 5);
  EXPECT_EQ(used_.cx, 14 * 54 + 16 + 16);
  // An iconic frame changes nothing.
  frame_.ShowWindow(SW_MINIMIZE);
  EXPECT_EQ(board_->Layout(CRect(0, 0, 300, 300)), CSize(0, 0));
  EXPECT_EQ(board_->Grid().columns, 14);
}

TEST_F(BoardWndTest, WithoutRoomForACellNothingMovesOrMarks) {
  MakeGroup(30);
  theIssueTable.CurrentGroupPos = 12;
  Show(60, 600);
  EXPECT_EQ(board_->Grid().columns, 0);
  EXPECT_EQ(used_.cx, 36);
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 25, 30);
  board_->OnNavKey(ID_KEY_DOWN);
  board_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 12);
  EXPECT_EQ(CurrentGroupList[0]->marked, 0);
  // Too low for one row: the same.
  LayOut(800, 100);
  EXPECT_EQ(board_->Grid().rows, 0);
  board_->OnNavKey(ID_KEY_PAGE_DOWN);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 30, 30);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 12);
}

TEST_F(BoardWndTest, NameBoxesShowCurrentMarkedAndBoth) {
  MakeGroup(12);
  CurrentGroupList[1]->marked = 1;
  CurrentGroupList[2]->marked = 1;
  theIssueTable.CurrentGroupPos = 2;
  Show(800, 600);
  EXPECT_EQ(NameBoxFill(0, 11), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(NameBoxFill(1, 11), 0x00FFFFu);
  EXPECT_EQ(NameBoxFill(2, 11), kCurrentMarkedColor);
  // Command 1061 unmarks the current one: it shows as current only.
  board_->SendMessage(WM_COMMAND, 1061);
  EXPECT_EQ(CurrentGroupList[2]->marked, 0);
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 1u);
  EXPECT_EQ(NameBoxFill(2, 11), 0x00FF00u);
  // The body is the background colour; the position after the last shows the empty template.
  const CPoint c = Corner(13, 11);
  const RECT& body = g_boardLayout.parts[kBoardBody];
  EXPECT_EQ(Pixel(c.x + body.left + 20, c.y + body.bottom - 3), 0x800000u);
}

TEST_F(BoardWndTest, AQuoteBatchRepaintsOnlyTheVisibleChangedCells) {
  MakeGroup(60);
  Show(800, 600);  // positions 0-54 show, 44-54 in the partial row
  const Picture before5 = CellPicture(5, 11);
  const Picture before6 = CellPicture(6, 11);
  IssueEntryTable[5]->current = 777;
  IssueEntryTable[5]->status |= ISSUE_CHANGED;
  IssueEntryTable[6]->current = 888;  // changed without the batch's bit: stays as painted
  IssueEntryTable[58]->status |= ISSUE_CHANGED;  // not visible
  UpdatedIssueList listed{};
  listed.count = 2;
  listed.issue[0] = 5;
  listed.issue[1] = 58;
  board_->RedrawChanged(listed);
  EXPECT_NE(CellPicture(5, 11), before5);
  EXPECT_EQ(CellPicture(6, 11), before6);
  EXPECT_EQ(IssueEntryTable[5]->status & ISSUE_CHANGED, 0);
  EXPECT_EQ(IssueEntryTable[58]->status & ISSUE_CHANGED, ISSUE_CHANGED);
  // What the batch painted is what a full repaint paints.
  const Picture batch = CellPicture(5, 11);
  Repaint();
  EXPECT_EQ(CellPicture(5, 11), batch);
}

// A batch repaints every visible cell it lists, header included, and a header that shows what it
// showed at the last batch is copied back from the picture its drawing made: the batch's picture
// is the one a batch that draws every header paints (on a board whose mark colour changed after
// its paint).
TEST_F(BoardWndTest, HeadersCopiedBackInABatchAreTheHeadersItDraws) {
  const struct {
    LONG size;
    LONG fullName;
  } layouts[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 1}};
  for (const auto& l : layouts) {
    SCOPED_TRACE("cell size " + std::to_string(l.size) + ", full names " + std::to_string(l.fullName));
    ShowMarkedGroup(l.size, l.fullName);
    BatchOfEveryCell();
    EXPECT_EQ(BatchOfEveryCell(), BatchDrawingEveryHeader());
  }
}

// What a header shows changed: the next batch draws it anew, and the one after copies that back.
TEST_F(BoardWndTest, ABatchDrawsAnewTheHeadersThatShowSomethingElse) {
  ShowMarkedGroup(1, 0);
  const struct {
    const char* what;
    void (*change)();
  } changes[] = {
      {"name", [] { std::snprintf(IssueEntryTable[0]->name, sizeof IssueEntryTable[0]->name, "%s", "新社名"); }},
      {"code", [] { IssueEntryTable[3]->code = 9984; }},
      {"unit colour", [] { IssueEntryTable[5]->flags |= ISSUE_PRICE_UNIT_100; }},
      {"marks", [] {
         CurrentGroupList[1]->marked = 0;
         CurrentGroupList[6]->marked = 1;
       }},
      {"mark colour", [] { SysEnv::Common::BrandMarkColor = 0xFF00FF; }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    const Picture changed = BatchOfEveryCell();
    EXPECT_EQ(BatchOfEveryCell(), changed);
    EXPECT_EQ(changed, BatchDrawingEveryHeader());
  }
}

// An issue quoted out of sight shows its quote once scrolled in, and that paint spends its change
// bit: a later batch, handed another issue, leaves it as a full repaint shows it.
TEST_F(BoardWndTest, AnIssueQuotedOutOfSightIsShownWhenScrolledIn) {
  MakeGroup(60);
  Show(800, 600);  // positions 0-54 show
  IssueEntryTable[58]->current = 777;
  IssueEntryTable[58]->status |= ISSUE_CHANGED;
  UpdatedIssueList listed{};
  listed.count = 1;
  listed.issue[0] = 58;
  board_->RedrawChanged(listed);
  EXPECT_EQ(IssueEntryTable[58]->status & ISSUE_CHANGED, ISSUE_CHANGED);

  // The first line down makes the partial row whole; the second brings in the row of 55-65,
  // drawn from position 11 with the top row's hidden part above the window.
  board_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(IssueEntryTable[58]->status & ISSUE_CHANGED, ISSUE_CHANGED);
  board_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(IssueEntryTable[58]->status & ISSUE_CHANGED, 0);
  // Cell 58's pixels inside its raised edge.
  const auto cell58 = [&] {
    const LONG hidden = board_->Grid().hiddenPart;
    const CPoint c = Corner(58 - 11, 11);
    CClientDC dc(board_.get());
    Picture p;
    for (LONG y = 2; y < g_boardLayout.cellHeight - 2; ++y) {
      for (LONG x = 2; x < g_boardLayout.cellWidth - 2; ++x) p.push_back(dc.GetPixel(c.x + x, c.y - hidden + y));
    }
    return p;
  };
  IssueEntryTable[34]->current = 888;
  IssueEntryTable[34]->status |= ISSUE_CHANGED;
  listed.issue[0] = 34;
  board_->RedrawChanged(listed);
  const Picture shown = cell58();
  Repaint();
  EXPECT_EQ(cell58(), shown);
}

// An issue the group lists twice is repainted in both its cells by one batch.
TEST_F(BoardWndTest, ABatchRepaintsEveryCellOfAnIssueListedTwice) {
  MakeGroup(20);
  *CurrentGroupList[9] = GroupListEntry{4, 0};  // position 9 shows issue 4 again
  Show(800, 600);
  const Picture before4 = CellPicture(4, 11), before9 = CellPicture(9, 11);
  IssueEntryTable[4]->current = 777;
  IssueEntryTable[4]->status |= ISSUE_CHANGED;
  UpdatedIssueList listed{};
  listed.count = 1;
  listed.issue[0] = 4;
  board_->RedrawChanged(listed);
  EXPECT_NE(CellPicture(4, 11), before4);
  EXPECT_EQ(CellPicture(9, 11), CellPicture(4, 11));
  EXPECT_NE(CellPicture(9, 11), before9);
  EXPECT_EQ(IssueEntryTable[4]->status & ISSUE_CHANGED, 0);
}

// A full repaint leaves the change lamps dark: only the blink lights them, and only while the
// flash counter runs. An entry with a change bit and no counter (as a restored snapshot can hold)
// stays dark in either blink phase.
TEST_F(BoardWndTest, AFullRepaintLightsNoChangeLamp) {
  MakeGroup(12);
  IssueEntry& e = *IssueEntryTable[3];
  e.flashCounter = 0;
  e.status |= ISSUE_CURRENT_CHANGED | ISSUE_HIGH_CHANGED | ISSUE_LOW_CHANGED;
  Show(800, 600);
  const struct {
    int part;
    COLORREF dark;
  } lamps[] = {{kBoardLamp1, 0x000040}, {kBoardLamp2, 0x002040}, {kBoardLamp3, 0x004040}};
  for (LONG phase : {0, 1}) {
    SCOPED_TRACE("blink phase " + std::to_string(phase));
    g_boardLayout.blinkPhase = phase;
    Repaint();
    const CPoint c = Corner(3, 11);  // the cell's geometry, which painting moves about
    for (const auto& lamp : lamps) {
      const RECT& r = g_boardLayout.parts[lamp.part];
      EXPECT_EQ(Pixel(c.x + (r.left + r.right) / 2, c.y + (r.top + r.bottom) / 2), lamp.dark);
    }
  }
}

TEST_F(BoardWndTest, TheBlinkLightsTheLampsAndCountsDownEverySecond) {
  MakeGroup(12);
  IssueEntry& e = *IssueEntryTable[3];
  e.flashCounter = 2;
  e.status |= ISSUE_CURRENT_CHANGED;
  Show(800, 600);
  const CPoint c = Corner(3, 11);
  const RECT lamp = g_boardLayout.parts[kBoardLamp2];
  const auto lampFill = [&] { return Pixel(c.x + (lamp.left + lamp.right) / 2, c.y + (lamp.top + lamp.bottom) / 2); };
  ASSERT_EQ(lampFill(), 0x002040u);
  const struct {
    LONG phase;
    COLORREF fill;
    WORD counter;
  } ticks[] = {{1, 0x0080FF, 2}, {0, 0x002040, 1}, {1, 0x0080FF, 1}, {0, 0x002040, 0}, {1, 0x002040, 0}};
  for (const auto& t : ticks) {
    board_->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(g_boardLayout.blinkPhase, t.phase);
    EXPECT_EQ(lampFill(), t.fill);
    EXPECT_EQ(e.flashCounter, t.counter);
  }
  EXPECT_EQ(e.status & ISSUE_CURRENT_CHANGED, 0);
}

TEST_F(BoardWndTest, AScrollMovesThePictureToWhatAFullRepaintShows) {
  MakeGroup(100);
  Show(800, 600);
  const struct {
    UINT code;
    LONG first;
    WORD partial;
  } steps[] = {
      {SB_LINEDOWN, 11, kBoardPartialRow | kBoardShifted},  // the partial row becomes whole
      {SB_LINEDOWN, 22, kBoardPartialRow | kBoardShifted},
      {SB_LINEUP, 11, kBoardPartialRow},                     // leaves the shifted view
      {SB_PAGEDOWN, 55, kBoardPartialRow | kBoardShifted},
      {SB_PAGEUP, 11, kBoardPartialRow},
      {SB_THUMBPOSITION | (0 << 16), 0, kBoardPartialRow},
      {SB_LINEUP, 0, kBoardPartialRow},                      // at the top: nothing
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.code) + " to " + std::to_string(s.first));
    board_->SendMessage(WM_VSCROLL, s.code, 0);
    EXPECT_EQ(board_->Grid().first, s.first);
    EXPECT_EQ(board_->Grid().partial, s.partial);
    EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);  // scrolling leaves the current issue
    const Picture scrolled = Cells();
    Repaint();
    EXPECT_EQ(Cells(), scrolled);
  }
}

TEST_F(BoardWndTest, ClicksInPartialRowsScrollThemWhole) {
  MakeGroup(100);
  Show(800, 600);
  const CBoardLayout& b = g_boardLayout;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, b.labelWidth + 68 + 5, 4 * 140 + 10);  // the partial bottom row
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 45);
  EXPECT_EQ(board_->Grid().first, 11);
  EXPECT_EQ(board_->Grid().partial, kBoardPartialRow | kBoardShifted);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, b.labelWidth + 2 * 68 + 5, 10);  // the partial top row
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 2);
  EXPECT_EQ(board_->Grid().first, 0);
  EXPECT_EQ(board_->Grid().partial, kBoardPartialRow);
  // Left of the cells or past the last issue nothing becomes current.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 10);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 2);
}

TEST_F(BoardWndTest, ShiftAndCtrlClicksMarkAndADoubleClickOpensTheIssueView) {
  MakeGroup(12);
  CurrentGroupList[1]->marked = 1;
  Show(800, 600);
  const CBoardLayout& b = g_boardLayout;
  const LONG x4 = b.labelWidth + 4 * 68 + 10;
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, x4, 60);
  for (int p : {1, 2, 3, 4}) EXPECT_EQ(CurrentGroupList[p]->marked, 1) << p;
  EXPECT_EQ(CurrentGroupList[0]->marked, 0);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 4);
  EXPECT_EQ(NameBoxFill(3, 11), 0x00FFFFu);  // the whole board repainted
  EXPECT_EQ(NameBoxFill(4, 11), kCurrentMarkedColor);
  // Ctrl double click: down, up, double click, up toggle twice.
  const LONG x7 = b.labelWidth + 7 * 68 + 10;
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, x7, 60);
  EXPECT_EQ(CurrentGroupList[7]->marked, 1);
  Send(WM_LBUTTONUP, MK_CONTROL, x7, 60);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, x7, 60);
  Send(WM_LBUTTONUP, MK_CONTROL, x7, 60);
  EXPECT_EQ(CurrentGroupList[7]->marked, 0);
  EXPECT_EQ(frame_.openedViews, 1);
  // A double click past the last issue opens nothing.
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, b.labelWidth + 5 * 68 + 5, 150);
  EXPECT_EQ(frame_.openedViews, 1);
}

TEST_F(BoardWndTest, KeysMoveTheCurrentIssueAndScrollAtTheEdges) {
  MakeGroup(100);
  Show(800, 600);  // 11 x 4 whole cells
  const struct {
    UINT key;
    LONG current, first;
  } keys[] = {
      {ID_KEY_DOWN, 11, 0},  {ID_KEY_DOWN, 22, 0},  {ID_KEY_DOWN, 33, 0},
      {ID_KEY_DOWN, 44, 11},  // off the page: one line down
      {ID_KEY_PAGE_DOWN, 88, 55}, {ID_KEY_RIGHT, 89, 55},
      {ID_KEY_PAGE_DOWN, 99, 66},  // the last issue, on the last page
      {ID_KEY_PAGE_UP, 55, 22},    {ID_KEY_UP, 44, 22}, {ID_KEY_LEFT, 43, 22},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(std::to_string(k.key) + " to " + std::to_string(k.current));
    board_->OnNavKey(k.key);
    EXPECT_EQ(theIssueTable.CurrentGroupPos, k.current);
    EXPECT_EQ(board_->Grid().first, k.first);
    const Picture shown = Cells();
    Repaint();
    EXPECT_EQ(Cells(), shown);
  }
  // A current issue off the page: the key centres it and moves nothing.
  theIssueTable.CurrentGroupPos = 2;
  LayOut(800, 600);
  board_->OnNavKey(ID_KEY_DOWN);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 2);
  EXPECT_EQ(board_->Grid().first, 0);  // 2 in the middle, held at the first page
}

TEST_F(BoardWndTest, ThePopupOffersWebPagesOnlyForIssuesAboveTheMarketEntries) {
  MakeGroup(3);
  IssueEntryTable[0]->code = ISSUE_CODE_TOPIX;
  IssueEntryTable[1]->alarmFlags = 1;
  CurrentGroupList[1]->marked = 1;
  Show(800, 600);
  std::vector<std::vector<std::string>> shown;
  std::vector<bool> alarmChecked;
  AfxSetPopupMenuChooser([&](const CMenu& menu) -> UINT {
    std::vector<std::string> texts;
    for (const CMenu::Item& item : menu.items()) texts.emplace_back(item.text.GetString());
    shown.push_back(texts);
    alarmChecked.push_back((menu.items().front().flags & MF_CHECKED) != 0);
    return 1061;
  });
  const LONG x0 = g_boardLayout.labelWidth + 10;
  for (LONG x : {x0, x0 + 68, x0 + 20 * 68}) {  // the last past the cells: no menu
    Send(WM_RBUTTONDOWN, MK_RBUTTON, x, 60);
    PumpPendingMessages();  // the chosen command comes posted
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{"銘柄情報(ｱﾗｰﾑ設定)", "株価チャート表示", "ザラバチャート表示", "ｸﾞﾙｰﾌﾟ選択"}));
  EXPECT_EQ(shown[1].size(), 9u);
  EXPECT_EQ(shown[1][3], "ホームページ");
  EXPECT_EQ(shown[1][8], "選択解除");
  EXPECT_EQ(alarmChecked, (std::vector<bool>{false, true}));
  // The chosen 1061 toggled each one's mark.
  EXPECT_EQ(CurrentGroupList[0]->marked, 1);
  EXPECT_EQ(CurrentGroupList[1]->marked, 0);
  // The intraday chart is the frame's routine.
  board_->SendMessage(WM_COMMAND, 1162);
  EXPECT_EQ(frame_.commands, (std::vector<UINT>{1162}));
}

TEST_F(BoardWndTest, PicturesOfEachCellSizeNameWidthAndBarMode) {
  MakeGroup(40);
  IssueEntryTable[2]->status |= ISSUE_HIGH_CHANGED | ISSUE_LOW_CHANGED;
  IssueEntryTable[2]->flashCounter = 5;
  IssueEntryTable[3]->alarmFlags = 1;
  IssueEntryTable[5]->status |= ISSUE_FINAL_QUOTE;
  IssueEntryTable[6]->status = 0;  // no quotes yet
  CurrentGroupList[4]->marked = 1;
  CurrentGroupList[7]->marked = 1;
  theIssueTable.CurrentGroupPos = 7;
  g_boardLayout.blinkPhase = 1;
  const struct {
    LONG size;
    LONG fullName;
    DWORD mode;
    const char* name;
  } shots[] = {
      {0, 0, 0x2101, "board-size0-short-names.png"},
      {1, 1, 0x2101, "board-size1-full-names.png"},
      {2, 0, 0x1209, "board-size2-split-flat-ratio.png"},
      {-1, 1, 0x1202, "board-font-size-split-open.png"},
      {1, 0, 0x1209, "board-size1-split-flat-ratio.png"},
  };
  PictureFolder pictures;
  board_ = std::make_unique<CVerarEduviWnd>(&frame_);
  for (const auto& s : shots) {
    SCOPED_TRACE(s.name);
    g_boardLayout.cellSize = s.size;
    g_boardLayout.fullName = s.fullName;
    g_boardLayout.displayMode = s.mode;
    LayOut(640, 420);
    EXPECT_GT(board_->Grid().cellsPerPage, 0);
    EXPECT_EQ(UnshownInSavedPicture(board_.get(), pictures + s.name), "");
  }
}

}  // namespace
