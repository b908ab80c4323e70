// The issue list in a window of its own standing in for the frame, which records what the list
// asks of it; the shell is a fake, so nothing is opened.
#include "realtime/issue_list_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "issuedata/engine/center_current.h"
#include "issuedata/engine/issue_table.h"
#include "libs/linkvault/linkvault.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/popup_menu.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/shell.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "protocol/messages.h"
#include "realtime/engine/board_cell_text.h"
#include "settings/frame_messages.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/frame_stand_in.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scratch_folder.h"

namespace {

// Pure colours that a plain cell face does not have, so a single pixel tells whether a cell is
// current, marked or neither.
constexpr COLORREF kPoint = RGB(0, 255, 0);
constexpr COLORREF kMark = RGB(255, 255, 0);

// Gives each test a frame, a recording shell and a list made on demand. The helpers reckon with
// cells of 130 by 16 pixels and take visible rows, counted from the first row shown, not from the
// start of the group.
class IssueListWndTest : public testing::Test {
 protected:
  void SetUp() override {
    SysEnv::Common::BrandPointColor = kPoint;
    SysEnv::Common::BrandMarkColor = kMark;
    ASSERT_TRUE(frame_.CreateEx(0, kAfxWndClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 900, 700},
                                nullptr, 0));
    SetShellService(&shell_);
  }
  void TearDown() override {
    // The list goes before the frame that is its parent. The shell service and the menu chooser
    // are taken back as well, because they point to objects that end with the test.
    Close();
    frame_.DestroyWindow();
    PumpPendingMessages();
    SetShellService(nullptr);
    SysEnv::Common::PortalURL.clear();
    ClearGroup();
    g_bCenterCurrent = 0;
    AfxSetPopupMenuChooser(nullptr);
    testhooks::Reset();
  }

  static void ClearGroup() {
    // Frees every slot instead of the first few, so the next group starts at index 0 whatever the
    // test added.
    for (int i = 0; i < kMaxIssues; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = theIssueTable.CurrentGroupCount = 0;
    theIssueTable.CurrentGroupPos = 0;
    theIssueTable.GroupMarksChanged = 0;
  }
  void Close() {
    // Setting the pointer to null lets TearDown call Close again after a test has closed its own
    // list, since deleting null does nothing.
    delete list_;
    list_ = nullptr;
  }

  // A group of count issues with codes from 1301 on, in the first market.
  static void Group(int count) {
    for (int i = 0; i < count; ++i) {
      // Slots and group entries are filled with the same index, so a position in the group equals
      // the slot number. That holds only when the group was empty before; tests with several
      // groups call ClearGroup in between.
      const int index = theIssueTable.AddIssueSlot();
      IssueEntry& e = *IssueEntryTable[index];
      e.code = static_cast<WORD>(1301 + i);
      std::strcpy(e.name, "銘柄");
      *CurrentGroupList[index] = GroupListEntry{static_cast<WORD>(index), 0};
    }
    theIssueTable.CurrentGroupCount = static_cast<SHORT>(theIssueTable.IssueCount);
  }
  // Makes the list, lays it out as the frame does and lets it paint.
  CIssueListWnd& Open(int width, int height) {
    list_ = new CIssueListWnd(&frame_);
    Relayout(width, height);
    return *list_;
  }
  void Relayout(int width, int height) {
    // Layout returns the size the list really takes, whole columns plus the scroll bar, which can
    // be narrower than the area offered. The window is then moved to that size.
    const CSize used = list_->Layout(CRect(0, 0, width, height));
    g_bCenterCurrent = 0;  // as the frame does once its views are laid out
    list_->MoveWindow(0, 0, used.cx, used.cy, TRUE);
    list_->Invalidate();
    // UpdateWindow paints at once; without it the pixel helpers would read the window before its
    // WM_PAINT.
    list_->UpdateWindow();
  }
  // The face of a visible cell, read in its right part where no text lies.
  COLORREF Face(int row, int column) {
    CClientDC dc(list_);
    // The point lies 10 pixels inside the right edge of the cell and halfway down its 16 rows of
    // pixels.
    return dc.GetPixel(130 * column + 120, list_->Grid().listTop + 16 * row + 8);
  }
  LPARAM CellPoint(int row, int column) const {
    return MAKELPARAM(static_cast<WORD>(130 * column + 60), static_cast<WORD>(list_->Grid().listTop + 16 * row + 8));
  }
  // The list area's pixels.
  std::vector<COLORREF> Pixels() {
    CClientDC dc(list_);
    const IssueListGrid& g = list_->Grid();
    std::vector<COLORREF> pixels;
    // Leaves out the count line and the scroll bar, so a comparison covers only the cells. The
    // order is row by row, the same at each call, so two results can be compared directly.
    for (int y = g.listTop; y < g.listTop + 16 * g.rows; ++y) {
      for (int x = 0; x < 130 * g.columns; ++x) pixels.push_back(dc.GetPixel(x, y));
    }
    return pixels;
  }
  // The pixels a full paint gives now.
  std::vector<COLORREF> Repainted() {
    list_->Invalidate();
    list_->UpdateWindow();
    return Pixels();
  }
  // Returns positions in the group, in rising order, which is why the tests can compare with a
  // sorted list.
  std::vector<int> Marked() const {
    std::vector<int> marked;
    for (int p = 0; p < theIssueTable.CurrentGroupCount; ++p) {
      if (CurrentGroupList[p]->marked == 1) marked.push_back(p);
    }
    return marked;
  }

  FrameStandIn frame_;
  RecordingShell shell_;
  CIssueListWnd* list_ = nullptr;
};

TEST_F(IssueListWndTest, TheLayoutOf800By600AndTheCentringOfAResortTakenAtTheLayout) {
  Group(1000);
  theIssueTable.CurrentGroupPos = 500;
  g_bCenterCurrent = 1;  // a re-sort; the frame clears it before the list paints
  CIssueListWnd& list = Open(800, 600);
  // The width of the scroll bar depends on the system, so it is asked for and not written as a
  // number; 800 less the bar leaves room for six columns of 130, 780 pixels.
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(list.Layout(CRect(0, 0, 800, 600)), CSize(bar + 780, 600));
  EXPECT_EQ(list.Grid().columns, 6);
  // The count line needs 25 pixels: (600 - 25) / 16 gives 35 rows with 15 pixels left over, and
  // these go above the cells, so listTop is 25 + 15 = 40.
  EXPECT_EQ(list.Grid().rows, 35);
  EXPECT_EQ(list.Grid().listTop, 40);
  list.Invalidate();
  list.UpdateWindow();
  // Position 500 in six columns is row 83, column 2. Half of 35 rows is 17, so the first row is 66
  // and the current cell appears in visible row 17.
  EXPECT_EQ(list.FirstRow(), 83 - 17);
  EXPECT_EQ(Face(17, 2), kPoint) << "the current issue in the middle row";
  SCROLLINFO info{sizeof info, SIF_ALL};
  ASSERT_TRUE(list.ScrollBar().GetScrollInfo(&info));
  EXPECT_EQ(info.nMin, 0);
  // A thousand issues fill 167 rows, numbered 0 to 166. With a page of 35 the last position the
  // bar can reach is 166 - 35 + 1 = 132, the largest first row.
  EXPECT_EQ(info.nMax, 35 + 132 - 1);
  EXPECT_EQ(info.nPage, 35u);
  EXPECT_EQ(info.nPos, 66);
  EXPECT_TRUE(list.ScrollBar().IsWindowEnabled());
  CRect bounds;
  list.ScrollBar().GetWindowRect(&bounds);
  list.ScreenToClient(&bounds);
  EXPECT_EQ(bounds, CRect(780, 40, 780 + bar, 600));
  // Without a re-sort a relayout keeps the first issue shown.
  theIssueTable.CurrentGroupPos = 0;
  // The current issue is now far above the view, so a list that followed it would jump to row 0.
  Relayout(800, 400);
  EXPECT_EQ(list.FirstRow(), 66);
  // The frame's select-issue entry centres even a position in view.
  list.ScrollTo(400);
  // Position 400 is in row 66, already the first row shown. The height of 400 gives 23 rows, so
  // centring moves the view up by 11.
  EXPECT_EQ(list.FirstRow(), 66 - 11);
}

TEST_F(IssueListWndTest, TheScrollBarIsEnabledOnlyWhenTheGroupOverflows) {
  // Six columns by 35 rows hold 210 issues exactly; the 211th starts a 36th row, which makes 1 the
  // largest first row.
  for (const int count : {0, 210, 211}) {
    Group(count);
    CIssueListWnd& list = Open(800, 600);
    EXPECT_EQ(list.ScrollBar().IsWindowEnabled() != FALSE, count == 211) << count;
    EXPECT_EQ(list.Grid().maxFirstRow, count == 211 ? 1 : 0) << count;
    if (count == 0) {
      EXPECT_NE(Face(0, 0), kPoint) << "an empty group has no current cell";
    }
    // The list is closed and the group emptied on every pass, because Group adds to what is
    // already there.
    Close();
    ClearGroup();
  }
}

TEST_F(IssueListWndTest, ClicksMoveTheCurrentIssueAndCtrlAndShiftMark) {
  Group(30);
  CIssueListWnd& list = Open(800, 600);  // 6 columns: 5 rows of issues
  EXPECT_EQ(Face(0, 0), kPoint);
  // Visible row 1, column 1 is position 1 * 6 + 1 = 7.
  list.SendMessage(WM_LBUTTONDOWN, 0, CellPoint(1, 1));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 7);
  EXPECT_EQ(Face(1, 1), kPoint);
  EXPECT_NE(Face(0, 0), kPoint) << "the previous current cell redrawn";
  // A plain click moves the current issue but marks nothing, so the changed flag stays clear.
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 0u);

  list.SendMessage(WM_LBUTTONDOWN, MK_CONTROL, CellPoint(0, 3));
  EXPECT_EQ(Marked(), (std::vector<int>{3}));
  // Ctrl both marks the cell and makes it current, and the two states together have a colour of
  // their own.
  EXPECT_EQ(Face(0, 3), kCurrentMarkedColor);
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 1u);
  list.SendMessage(WM_LBUTTONDOWN, MK_CONTROL, CellPoint(1, 4));
  list.SendMessage(WM_LBUTTONDOWN, MK_SHIFT, CellPoint(1, 2));  // 8, with 3 and 10 marked
  // Shift fills from the mark at 3 up to the click at 8. Position 9 stays unmarked, so the range
  // does not join the separate mark at 10.
  EXPECT_EQ(Marked(), (std::vector<int>{3, 4, 5, 6, 7, 8, 10}));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 8);
  EXPECT_EQ(Face(0, 3), kMark);
  EXPECT_EQ(Face(1, 2), kCurrentMarkedColor);
  EXPECT_EQ(Repainted(), Pixels()) << "what the clicks drew is what a paint draws";

  // Past the group's end, on the count line and beside the cells nothing changes.
  for (const LPARAM at : {CellPoint(5, 0), MAKELPARAM(10, 10), MAKELPARAM(790, 50)}) {
    // Row 5, column 0 is position 30, one past the last of 30 issues; y = 10 lies above listTop; x
    // = 790 lies right of the six columns.
    list.SendMessage(WM_LBUTTONDOWN, MK_CONTROL, at);
    EXPECT_EQ(theIssueTable.CurrentGroupPos, 8);
  }
  EXPECT_EQ(Marked().size(), 7u);
  PictureFolder pictures;
  EXPECT_EQ(UnshownInSavedPicture(&list, pictures + "issue-list-marks.png"), "");
}

// The keys that move the view by one row shift the pixels and draw only the row that came in:
// the result is what a full paint draws.
TEST_F(IssueListWndTest, KeysAndLineScrollsShiftTheRowsAsAFullPaintDrawsThem) {
  // In four columns 100 issues make 25 rows; with three of them shown, the first row can be at
  // most 22.
  Group(100);
  CIssueListWnd& list = Open(4 * 130 + GetSystemMetrics(SM_CXVSCROLL), 25 + 48);  // 4 x 3
  theIssueTable.CurrentGroupPos = 9;
  list.ScrollTo(9);
  // Position 9 is in row 2, and half of three rows is 1, so centring puts row 1 at the top.
  ASSERT_EQ(list.FirstRow(), 1);
  // Down adds 4, a page adds 3 * 4 = 12, and the view moves only when the current row leaves it.
  // From 13 to 17 the current row becomes 4, below rows 1 to 3, so the first row becomes 2. The
  // last Left crosses from position 4 to 3, out of row 1 into row 0.
  const struct {
    UINT key;
    int position, firstRow;
  } steps[] = {
      {ID_KEY_DOWN, 13, 1}, {ID_KEY_DOWN, 17, 2},  {ID_KEY_RIGHT, 18, 2}, {ID_KEY_UP, 14, 2},
      {ID_KEY_UP, 10, 2},   {ID_KEY_UP, 6, 1},     {ID_KEY_PAGE_DOWN, 18, 4},
      {ID_KEY_PAGE_UP, 6, 1}, {ID_KEY_LEFT, 5, 1},  {ID_KEY_LEFT, 4, 1},   {ID_KEY_LEFT, 3, 0},
  };
  for (const auto& s : steps) {
    list.EnsureVisible(s.key);
    EXPECT_EQ(theIssueTable.CurrentGroupPos, s.position) << s.key;
    EXPECT_EQ(list.FirstRow(), s.firstRow) << s.key;
    // The pixels are copied before Repainted is called, because that paints over what the key
    // drew.
    const std::vector<COLORREF> drawn = Pixels();
    EXPECT_EQ(drawn, Repainted()) << "after " << s.key << " to " << s.position;
  }
  // The scroll bar's lines and pages, the wheel's path, do the same.
  for (const UINT code : {SB_LINEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP}) {
    list.SendMessage(WM_VSCROLL, code, 0);
    const std::vector<COLORREF> drawn = Pixels();
    EXPECT_EQ(drawn, Repainted()) << code;
  }
  // From row 0: two lines down give 2, a page of three gives 5, and a line up gives 4.
  EXPECT_EQ(list.FirstRow(), 4);
  EXPECT_EQ(list.ScrollBar().GetScrollPos(), 4);
  // The thumb position of 500 is far beyond the 25 rows and has to be limited to 25 - 3 = 22.
  list.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBTRACK, 500), 0);
  EXPECT_EQ(list.FirstRow(), 22) << "the thumb stops at the largest first row";
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 3) << "scrolling leaves the current issue";
  // A key with the current issue out of view brings it back, centred, and moves nothing.
  list.EnsureVisible(ID_KEY_DOWN);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 3);
  // Position 3 is in row 0; centring would ask for row -1, which is limited to 0.
  EXPECT_EQ(list.FirstRow(), 0);
}

TEST_F(IssueListWndTest, AListTooLowOrTooNarrowHasNoCellsAndChangesNothing) {
  Group(30);
  // A height of 24 does not even hold the 25 pixels above the cells, and a width of 100 is less
  // than one column, so either way the grid has no cell.
  for (const CSize size : {CSize(800, 24), CSize(100, 600)}) {
    CIssueListWnd& list = Open(size.cx, size.cy);
    // Set after the list is open; position 2 is what each of the inputs below would have changed.
    // Row and column sums divide by the number of columns, so zero columns must be caught on every
    // path.
    theIssueTable.CurrentGroupPos = 2;
    list.SendMessage(WM_LBUTTONDOWN, MK_CONTROL, MAKELPARAM(10, 20));
    list.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(10, 20));
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    list.EnsureVisible(ID_KEY_PAGE_DOWN);
    list.OnToggleSelect();
    list.ScrollTo(29);
    EXPECT_EQ(theIssueTable.CurrentGroupPos, 2) << size.cx;
    EXPECT_EQ(list.FirstRow(), 0) << size.cx;
    EXPECT_TRUE(Marked().empty()) << size.cx;
    EXPECT_FALSE(list.ScrollBar().IsWindowEnabled()) << size.cx;
    Close();
  }
}

TEST_F(IssueListWndTest, ThePopupOffersPagesOnlyForRealIssuesAndItsToggleFlipsTheMark) {
  Group(3);
  IssueEntryTable[0]->code = 1001;
  // Together with the 1001 above this covers both menus: 1001 gets the short one, 1003 the full
  // one with the portal pages.
  IssueEntryTable[1]->code = 1003;
  IssueEntryTable[1]->alarmFlags = 0x01;
  CIssueListWnd& list = Open(800, 600);
  struct Seen {
    std::vector<UINT> ids;
    std::string toggle;
    bool infoChecked = false;
  };
  std::vector<Seen> seen;
  // Takes the place of the person at the menu. It runs while the popup is open, so it can check
  // PopupOpen, copies what the menu shows, and chooses the toggle each time.
  AfxSetPopupMenuChooser([&](const CMenu& menu) -> UINT {
    Seen s;
    for (const CMenu::Item& item : menu.items()) s.ids.push_back(item.id);
    CString text;
    menu.GetMenuString(ID_LIST_TOGGLE_SELECT, text, MF_BYCOMMAND);
    s.toggle = text.GetString();
    s.infoChecked = (menu.GetMenuState(ID_LIST_ISSUE_INFO, MF_BYCOMMAND) & MF_CHECKED) != 0;
    EXPECT_TRUE(list.PopupOpen());
    seen.push_back(s);
    return ID_LIST_TOGGLE_SELECT;
  });
  // The chosen command comes posted, as a person's choice does.
  for (const int column : {1, 1, 0}) {
    list.SendMessage(WM_RBUTTONDOWN, 0, CellPoint(0, column));
    // The choice takes effect only when its posted command is handled; without the pump the second
    // menu would still offer to mark the issue.
    PumpPendingMessages();
  }
  ASSERT_EQ(seen.size(), 3u);
  const std::vector<UINT> all{3481, 1161, 1162, 3482, 3483, 3484, 3485, 3486, 3399};
  EXPECT_EQ(seen[0].ids, all);
  EXPECT_TRUE(seen[0].infoChecked);
  EXPECT_EQ(seen[0].toggle, "ｸﾞﾙｰﾌﾟ選択");
  EXPECT_EQ(seen[1].toggle, "選択解除") << "the first choice marked it";
  EXPECT_EQ(seen[2].ids, (std::vector<UINT>{3481, 1161, 1162, 3399})) << "the market pseudo-issue";
  EXPECT_FALSE(seen[2].infoChecked);
  // The two choices on column 1 cancel out, and the one on column 0 leaves position 0 marked. The
  // right click has also made it the current issue.
  EXPECT_EQ(Marked(), (std::vector<int>{0}));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
  EXPECT_FALSE(list.PopupOpen());
  // A right click past the group's end opens nothing.
  list.SendMessage(WM_RBUTTONDOWN, 0, CellPoint(0, 4));
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(IssueListWndTest, PortalPagesOpenOneAddressOnTheBaseAndAnEmptyBaseSaysTheBrowserFailed) {
  Group(2);
  IssueEntryTable[1]->code = 7261;
  theIssueTable.CurrentGroupPos = 1;
  CIssueListWnd& list = Open(800, 600);
  SysEnv::Common::PortalURL = "https://portal.example";
  // The commands act on the current issue, so the code in each address is that of position 1, and
  // the four numbers open the four pages in the order expected below.
  for (const UINT id : {3483u, 3484u, 3485u, 3486u}) list.SendMessage(WM_COMMAND, id, 0);
  EXPECT_EQ(shell_.opened, (std::vector<std::string>{"https://portal.example/biz/fundamental/7261.html",
                                                     "https://portal.example/biz/independent/7261.html",
                                                     "https://portal.example/biz/consolidate/7261.html",
                                                     "https://portal.example/biz/interim/7261.html"}));
  // An empty base, another scheme and a base with a space are each refused before the shell is
  // asked, so its list stays at four addresses.
  for (const char* base : {"", "file:///etc", "https://portal.example/a b"}) {
    SysEnv::Common::PortalURL = base;
    // The answer is queued before the call, since the message box is shown and answered within it.
    testhooks::QueueAnswer({testhooks::Kind::MessageBox, std::string(kTesvaneWindowTitle), IDOK});
    list.OnOpenFundamentalPage();
    ASSERT_FALSE(testhooks::ShownSoFar().empty()) << base;
    EXPECT_EQ(testhooks::ShownSoFar().back().text, "ブラウザの起動に失敗しました。") << base;
    EXPECT_EQ(testhooks::ShownSoFar().back().icon, MB_ICONEXCLAMATION);
  }
  EXPECT_EQ(shell_.opened.size(), 4u);
  // The home page goes through the address store: without one it says so.
  ScratchFolder empty;
  // The address store is pointed at an empty folder, so the home page command finds no file there
  // and reports that instead of opening anything.
  ASSERT_EQ(LKQ_SetDBFilePath((empty.path() + "/").c_str()), 1u);
  testhooks::QueueAnswer({testhooks::Kind::MessageBox, std::string("ホームページ情報"), IDOK});
  list.SendMessage(WM_COMMAND, ID_LIST_HOME_PAGE, 0);
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "URL登録ﾌｧｲﾙが見つかりません。");
  EXPECT_EQ(shell_.opened.size(), 4u);
}

TEST_F(IssueListWndTest, ADoubleClickAsksTheFrameForTheIssueViewAndTheIntradayChartIsTheFrames) {
  Group(3);
  CIssueListWnd& list = Open(800, 600);
  list.SendMessage(WM_LBUTTONDBLCLK, 0, CellPoint(0, 2));
  EXPECT_EQ(frame_.openViews, 1);
  // Position 2 was the last of three issues; position 3 has a cell on the screen but no issue, so
  // the view count stays at 1.
  list.SendMessage(WM_LBUTTONDBLCLK, 0, CellPoint(0, 3));  // past the end
  list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));  // the count line
  EXPECT_EQ(frame_.openViews, 1);
  list.SendMessage(WM_COMMAND, ID_INTRADAY_CHART, 0);
  // The list does not open the chart itself: the command arrives at the frame, once and with the
  // same number.
  EXPECT_EQ(frame_.commands, (std::vector<UINT>{ID_INTRADAY_CHART}));
}

}  // namespace
