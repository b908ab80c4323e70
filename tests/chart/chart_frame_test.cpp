// The chart frame: its first show, stepping through the group, the automatic advance on the virtual
// clock, the enable rules of the menu and the keys, the window sizes, and its "KChart\Disp" values.
#include <cstdio>
#include <functional>
#include <string>

#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"
#include "chart/engine/chart_profile.h"
#include "libs/slantbook/slantbook.h"
#include "platform/afx/dc.h"
#include "platform/win/clock.h"
#include "tests/chart/chart_frame_fixture.h"
#include "tests/support/read_only_folder.h"
#include "widgets/bitmap_button_bar.h"

namespace {

void Key(CKChartFrm* f, UINT vk) { DeliverInput(f->m_pView, WM_KEYDOWN, vk, 1); }

// A chart frame that counts the view's notices of its trend lines (1092) and keeps how many lines
// the view had at the last one.
class NoticeCountingFrame : public CKChartFrm {
 public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
    if (id == kChartNotifyTLines && code == CN_COMMAND && handlerInfo == nullptr) {
      ++notices;
      linesAtNotice = m_pView->m_tlineCount;
    }
    return CKChartFrm::OnCmdMsg(id, code, extra, handlerInfo);
  }
  int notices = 0;
  int linesAtNotice = -1;
};

// A new, hidden chart frame with the program's settings: at its first place when alreadyThere (an
// open counter of 0 and hidden again, so the show moves it nowhere), else at the size it was made.
template <class Frame>
Frame* NewHiddenFrame(bool alreadyThere, DWORD& slotFlag, std::int16_t& openCounter) {
  auto* f = new Frame;
  if (f->GetSafeHwnd() == 0) return nullptr;
  f->Attach(&slotFlag, &openCounter);
  f->m_pView->TakeSettings(g_chartDispSettings, g_chartPrintSettings, g_calcPeriodDay, g_calcPeriodWeek,
                           g_calcPeriodMonth);
  if (alreadyThere) {
    f->ShowWindow(SW_SHOWNA);
    f->MoveWindow(0, 120, 800, 480);
    f->ShowWindow(SW_HIDE);
  }
  return f;
}

// Whatever size the window had before its first show, the opened chart shows its bars, and the
// frame hears of the lines once, after they were read.
TEST_F(ChartFrameTest, AnOpenedChartShowsItsBarsWhetherOrNotItsFirstPlaceResizesItAndTellsItsLinesOnce) {
  const std::vector<WORD> g = AddGroup(1);
  const IssueEntry* e = IssueEntryTable[g[0]];
  const PriceBlock bars = Bars(40);
  TLineFileRec rec{};
  rec.lines[0] = KChartTLine{static_cast<DWORD>(bars.records[3].date), 1000,
                             static_cast<DWORD>(bars.records[20].date), 1100};
  rec.count = 1;
  ASSERT_EQ(SB_CreateEmptyFile(theIssueTable.SystemFolder, kTLineFileName, 10), SB_OK);
  ASSERT_EQ(SB_OpenAndWriteData(theIssueTable.SystemFolder, kTLineFileName, TLineKey(e->code, e->Market()), 0, &rec),
            SB_OK);
  for (const bool alreadyThere : {false, true}) {
    SCOPED_TRACE(alreadyThere ? "made at the size of its first place" : "made at another size");
    DWORD slotFlag = 0;
    std::int16_t openCounter = 0;
    auto* f = NewHiddenFrame<NoticeCountingFrame>(alreadyThere, slotFlag, openCounter);
    ASSERT_NE(f, nullptr);
    CKChartView* v = f->m_pView;
    CRect before;
    v->GetClientRect(&before);
    ASSERT_EQ(f->ShowIssue(static_cast<SHORT>(g[0])), 1u);
    CRect shown;
    v->GetClientRect(&shown);
    EXPECT_EQ(shown == before, alreadyThere);
    EXPECT_EQ(f->notices, 1);
    EXPECT_EQ(f->linesAtNotice, 1);

    v->UpdateWindow();
    EXPECT_EQ(v->m_layout.m_firstVisible, v->m_layout.m_maxFirst);  // the newest bars
    int candles = 0;
    {
      CClientDC dc(v);
      const RECT& pane = v->m_layout.m_pricePane;
      for (LONG x = pane.left; x < pane.right; x += 2)
        candles += dc.GetPixel(x, (pane.top + pane.bottom) / 2) != v->m_pSettings->colors[kCcBase];
    }
    EXPECT_GT(candles, 10);
    f->SendMessage(WM_CLOSE);
  }
}

// An opened chart lays its panes out once, whether its first place resizes it or not.
TEST_F(ChartFrameTest, AnOpenedChartLaysItsPanesOutOnce) {
  const std::vector<WORD> g = AddGroup(1);
  for (const bool alreadyThere : {false, true}) {
    SCOPED_TRACE(alreadyThere ? "made at the size of its first place" : "made at another size");
    DWORD slotFlag = 0;
    std::int16_t openCounter = 0;
    auto* f = NewHiddenFrame<CKChartFrm>(alreadyThere, slotFlag, openCounter);
    ASSERT_NE(f, nullptr);
    const int before = f->m_pView->LayoutCount();
    ASSERT_EQ(f->ShowIssue(static_cast<SHORT>(g[0])), 1u);
    f->m_pView->UpdateWindow();
    EXPECT_EQ(f->m_pView->LayoutCount() - before, 1);
    f->SendMessage(WM_CLOSE);
  }
}

TEST_F(ChartFrameTest, PageDownAndUpStepThroughTheGroupAndWrapAtItsEnds) {
  const std::vector<WORD> g = AddGroup(3);
  CKChartFrm* f = Open(g[1]);
  ASSERT_NE(f, nullptr);
  struct Step {
    UINT command;
    WORD shown;
  } const steps[] = {{1263, g[2]}, {1263, g[0]}, {1264, g[2]}, {1264, g[1]}};
  for (const Step& s : steps) {
    Command(f, s.command, true);
    EXPECT_EQ(f->m_pView->m_issueIndex, s.shown) << s.command;
    EXPECT_EQ(theIssueTable.CurrentGroupPos, theIssueTable.FindGroupPos(s.shown));
    EXPECT_EQ(theIssueTable.GroupListReady, 1u);
  }
}

TEST_F(ChartFrameTest, StepsInAGroupOfOneOfNoneAndFromOutsideTheGroup) {
  const std::vector<WORD> g = AddGroup(3);
  struct Case {
    const char* what;
    std::vector<WORD> group;
    UINT command;
    WORD shown;
  } const cases[] = {
      {"one issue, next: itself again", {g[0]}, 1263, g[0]},
      {"one issue, previous: itself again", {g[0]}, 1264, g[0]},
      {"no issue: nothing", {}, 1263, g[0]},
      {"outside the group, next: its first", {g[1], g[2]}, 1263, g[1]},
      {"outside the group, previous: its last", {g[1], g[2]}, 1264, g[2]},
  };
  for (const Case& c : cases) {
    SetGroup(g);
    CKChartFrm* f = Open(g[0]);
    ASSERT_NE(f, nullptr) << c.what;
    SetGroup(c.group);
    theIssueTable.CurrentGroupPos = 0;
    Command(f, c.command, true);
    EXPECT_EQ(f->m_pView->m_issueIndex, c.shown) << c.what;
    g_chartWindowList.CloseAll();
  }
}

TEST_F(ChartFrameTest, TheAdvanceStepsOnItsTimerAndOnlyTheKeypadPlusLeavesItRunning) {
  VirtualClock clock;
  const std::vector<WORD> g = AddGroup(3);
  g_chartDispSettings.ChartAutoTimer = 5;
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;

  Key(f, VK_ADD);
  ASSERT_EQ(v->m_autoAdvance, 1u);
  EXPECT_TRUE(f->m_pBar->Item(f->m_pBar->FindById(1267))->flags & BBI_CHECKED);
  clock.Advance(4999);
  EXPECT_EQ(v->m_issueIndex, g[0]);
  clock.Advance(1);
  EXPECT_EQ(v->m_issueIndex, g[1]);
  clock.Advance(5000);
  EXPECT_EQ(v->m_issueIndex, g[2]);
  // The view's own notice of its new lines is no command of the user's.
  v->SendMessage(WM_COMMAND, 1092);
  EXPECT_EQ(v->m_autoAdvance, 1u);
  Key(f, VK_ADD);
  EXPECT_EQ(v->m_autoAdvance, 0u);

  // Any other key, any other command and the close stop it.
  struct Stop {
    const char* what;
    std::function<void()> act;
  } const stops[] = {
      {"a menu command", [&] { Command(f, 1330); }},
      {"a bar button", [&] { f->OnCmdMsg(1300, CN_COMMAND, nullptr, nullptr); }},
      {"the Shift key", [&] { Key(f, VK_SHIFT); }},
  };
  for (const Stop& s : stops) {
    Key(f, VK_ADD);
    ASSERT_EQ(v->m_autoAdvance, 1u) << s.what;
    s.act();
    EXPECT_EQ(v->m_autoAdvance, 0u) << s.what;
    const WORD shown = v->m_issueIndex;
    clock.Advance(20000);
    EXPECT_EQ(v->m_issueIndex, shown) << s.what;
  }
}

// A step whose issue had changed trend lines asks whether to save them; the advance waits for the
// answer instead of stepping again (and asking again) under the open box.
TEST_F(ChartFrameTest, TheAdvancePausesWhileItsStepAsks) {
  VirtualClock clock;
  const std::vector<WORD> g = AddGroup(3);
  g_chartDispSettings.ChartAutoTimer = 2;
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  v->m_tlines[0] = KChartTLine{};
  v->m_tlineCount = 1;
  testhooks::Answer answer;
  answer.kind = testhooks::Kind::MessageBox;
  answer.callback = [&](const testhooks::Shown&) {
    clock.Advance(10000);
    EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);
    return IDNO;
  };
  testhooks::QueueAnswer(answer);
  Command(f, 1267);
  clock.Advance(2000);
  EXPECT_EQ(v->m_issueIndex, g[1]);
  clock.Advance(2000);
  EXPECT_EQ(v->m_issueIndex, g[2]);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);
}

TEST_F(ChartFrameTest, DisabledCommandsFromTheMenuOrAKeyAreIgnored) {
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;

  // The margin pane is offered on weekly bars only.
  const DWORD analys = v->m_dispSettings.ChartDispAnalys;
  Command(f, 1347, true);
  EXPECT_EQ(v->m_dispSettings.ChartDispAnalys, analys);
  WriteBars(g[0], Bars(30, 20230106), kWeeklyRingFirst);
  Command(f, 1261);
  ASSERT_EQ(v->BarKind(), 1);
  Command(f, 1347, true);
  EXPECT_EQ(v->m_dispSettings.ChartDispAnalys, analys ^ 0x10000000u);

  // E hides the trend lines but cannot show them again.
  v->m_dispSettings.ChartDispPrice |= 0x400000;
  Command(f, 1386, true);
  EXPECT_EQ(v->m_dispSettings.ChartDispPrice & 0x400000, 0u);
  Command(f, 1386, true);
  EXPECT_EQ(v->m_dispSettings.ChartDispPrice & 0x400000, 0u);

  // 固定 is not offered in 全体固定.
  Command(f, 1302, true);
  ASSERT_EQ(v->m_layout.m_scaleMode, 1);
  Command(f, 1301, true);
  EXPECT_EQ(v->m_layout.m_scaleMode, 1);
  Command(f, 1300, true);
  EXPECT_EQ(v->m_layout.m_scaleMode, 0);
}

// The cursor commands and the arrow keys reach the view's cursors; while trend lines are edited the
// arrows and Delete go to the lines instead.
TEST_F(ChartFrameTest, CursorAndArrowCommandsMoveTheCursorsOrTheEditedLines) {
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  CKChartLayout& l = v->m_layout;
  l.m_dateCursorOn = 0;
  EXPECT_FALSE(f->IsCommandEnabled(1313));
  Command(f, 1310, true);
  ASSERT_EQ(l.m_dateCursorOn, 1u);
  EXPECT_TRUE(f->m_pBar->Item(f->m_pBar->FindById(1310))->flags & BBI_CHECKED);
  Command(f, 1313, true);
  const int newest = l.m_cursorBar;
  EXPECT_EQ(newest, 39);
  Command(f, 1722, true);
  EXPECT_EQ(l.m_cursorBar, newest - 1);
  Command(f, 1723, true);
  EXPECT_EQ(l.m_cursorBar, newest - 11);

  v->m_dispSettings.ChartDispPrice |= 0x400000;
  v->m_tlines[0] = v->m_tlinesLoaded[0] = KChartTLine{};
  v->m_tlineCount = v->m_tlineLoadedCount = 1;
  Command(f, 1383, true);  // select the lines
  ASSERT_EQ(v->m_tlineEditMode, 1u);
  Command(f, 1722, true);
  EXPECT_EQ(l.m_cursorBar, newest - 11);
  Command(f, 1301, true);
  EXPECT_EQ(l.m_scaleMode, 0);
}

TEST_F(ChartFrameTest, WindowSizesFollowTheScreenClassAndStayOnTheScreen) {
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  // The offscreen screen is 800 × 800: class 1.
  ASSERT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 800);
  ASSERT_EQ(GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION), 800);
  EXPECT_EQ(f->m_screenClass, 1);
  struct Case {
    std::int16_t screenClass;
    bool enabled[3];
  } const classes[] = {{0, {true, false, false}}, {1, {true, true, false}}, {2, {true, true, true}}};
  for (const Case& c : classes) {
    f->m_screenClass = c.screenClass;
    for (UINT k = 0; k < 3; ++k) EXPECT_EQ(f->IsCommandEnabled(1280 + k) != FALSE, c.enabled[k]) << c.screenClass << k;
  }

  // A size the screen cannot hold does nothing; one that it holds keeps the window on it.
  f->MoveWindow(300, 200, 400, 300);
  Command(f, 1282);
  CRect r;
  f->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(300, 200, 700, 500));
  Command(f, 1280);
  f->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(200, 200, 800, 650));
  Command(f, 1281);
  f->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(0, 200, 800, 800));

  f->ShowWindow(SW_MAXIMIZE);
  for (UINT k = 0; k < 3; ++k) EXPECT_FALSE(f->IsCommandEnabled(1280 + k)) << k;
  f->ShowWindow(SW_RESTORE);

  // Dragged smaller than 300 × 300, the dragged edges go back.
  RECT dragged{500, 400, 600, 450};
  f->SendMessage(WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&dragged));
  EXPECT_EQ(CRect(dragged), CRect(300, 150, 600, 450));
}

TEST_F(ChartFrameTest, StoredValuesOutsideTheirRangesTakeTheirDefaults) {
  const std::vector<WORD> g = AddGroup(1);
  struct Case {
    int ratio, width, cursors;
    int wantRatio, wantWidth;
    DWORD wantDate, wantPrice;
  } const cases[] = {
      {400, 6, 3, 400, 6, 1, 1},
      {0, 0, 2, 0, 0, 0, 1},
      {1001, 7, 4, 700, 1, 0, 0},
      {-1, -1, -1, 700, 1, 0, 0},
  };
  for (const Case& c : cases) {
    app_.WriteProfileInt("KChart\\Disp", "KCWRatio", c.ratio);
    app_.WriteProfileInt("KChart\\Disp", "KCWDWide", c.width);
    app_.WriteProfileInt("KChart\\Disp", "KCWCursol", c.cursors);
    CKChartFrm* f = Open(g[0]);
    ASSERT_NE(f, nullptr);
    const CKChartLayout& l = f->m_pView->m_layout;
    EXPECT_EQ(l.m_ratio, c.wantRatio) << c.ratio;
    EXPECT_EQ(l.m_widthSize, c.wantWidth) << c.width;
    EXPECT_EQ(l.m_dateCursorOn, c.wantDate) << c.cursors;
    EXPECT_EQ(l.m_priceCursorOn, c.wantPrice) << c.cursors;
    g_chartWindowList.CloseAll();
  }
}

TEST_F(ChartFrameTest, ClosingWritesTheValuesAndSaysWhenTheyCannotBeWritten) {
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  f->m_pView->m_layout.m_ratio = 612;
  Command(f, 1289);  // Size:5
  f->m_pView->m_layout.m_priceCursorOn = 1;
  f->m_pView->m_layout.m_dateCursorOn = 0;
  WINDOWPLACEMENT wp{};
  f->GetWindowPlacement(&wp);
  f->SendMessage(WM_CLOSE);
  EXPECT_EQ(app_.GetProfileInt("KChart\\Disp", "KCWRatio", 0), 612u);
  EXPECT_EQ(app_.GetProfileInt("KChart\\Disp", "KCWDWide", 0), 4u);
  EXPECT_EQ(app_.GetProfileInt("KChart\\Disp", "KCWCursol", 0), 2u);
  const RECT& n = wp.rcNormalPosition;
  char rect[96];
  std::snprintf(rect, sizeof rect, "%d,%d,%d,%d,0,0,-4,-4", int(n.left), int(n.top), int(n.right), int(n.bottom));
  EXPECT_STREQ(app_.GetProfileString("KChart\\Disp", "KCWRect"), rect);

  f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  f->m_pView->m_layout.m_ratio = 613;
  {
    ReadOnlyFolder locked(scratch_.path());
    testhooks::QueueButton(IDOK);
    f->SendMessage(WM_CLOSE);
  }
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "株価ﾁｬｰﾄの表示設定を保存できませんでした。");
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
}

// The state the frame's rules give a command, with the text it sets.
struct CommandState : CCmdUI {
  void SetText(const char* t) override { text = t; }
  std::string text;
};
CommandState StateOf(CKChartFrm* f, UINT id) {
  CommandState ui;
  ui.m_nID = id;
  f->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  return ui;
}

TEST_F(ChartFrameTest, InListModeTheCommandsKeysAndWheelDriveThePriceList) {
  g_listSettings = DefaultListSettings();
  const WORD issue = AddGroup(1)[0];
  CKChartFrm* f = Open(issue);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  CKListWnd* list = v->m_pList;
  const auto barEnabled = [&](UINT id) { return (f->m_pBar->Item(f->m_pBar->FindById(id))->flags & BBI_DISABLED) == 0; };

  EXPECT_EQ(StateOf(f, 4014).text, "リスト表示(&L)");
  EXPECT_FALSE(StateOf(f, 4012).m_checked);
  EXPECT_FALSE(StateOf(f, 4013).m_enabled);
  EXPECT_FALSE(StateOf(f, 4015).m_enabled);
  EXPECT_FALSE(barEnabled(4013));

  Command(f, 4012, true);
  ASSERT_EQ(v->m_listMode, 1u);
  EXPECT_TRUE(list->IsWindowVisible());
  EXPECT_EQ(StateOf(f, 4014).text, "チャート表示(&L)");
  EXPECT_EQ(StateOf(f, 1263).text, "下スクロール(&T)\tPage Down");
  EXPECT_TRUE(StateOf(f, 4012).m_checked);
  EXPECT_TRUE(barEnabled(4013));
  EXPECT_FALSE(barEnabled(1310));
  EXPECT_TRUE(f->m_pBar->Item(f->m_pBar->FindById(4012))->flags & BBI_CHECKED);

  // The high-and-low colouring turns over, its check following.
  Command(f, 4015, true);
  EXPECT_NE(list->m_highLowDisp, 0u);
  EXPECT_TRUE(StateOf(f, 4015).m_checked);
  Command(f, 4015, true);
  EXPECT_EQ(list->m_highLowDisp, 0u);

  // The arrows and page keys move the list's cursor; Up stops at the first row.
  list->SelectCell(0, 1, FALSE);
  Command(f, 1727, true);
  EXPECT_EQ(list->m_current.row, 1);
  Command(f, 1720, true);
  EXPECT_EQ(list->m_current.row, 2);
  Command(f, 1263, true);
  const int paged = list->m_current.row;
  EXPECT_GT(paged, 3);
  Command(f, 1727, true);
  EXPECT_EQ(list->m_current.row, paged - 1);
  EXPECT_EQ(v->m_issueIndex, issue);  // no step to another issue

  // A wheel turn at the list reaches the frame and scrolls the list a line each way.
  const int first = list->m_firstRow;
  ASSERT_GT(first, list->m_fixedRows);
  DeliverInput(list, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  PumpPendingMessages();
  EXPECT_EQ(list->m_firstRow, first - 1);
  DeliverInput(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  PumpPendingMessages();
  EXPECT_EQ(list->m_firstRow, first);

  // 並べ替えを戻す: the natural order again.
  list->m_sortColumn = 4;
  list->m_sortDescending = 1;
  list->SortRows(4, 0, 39, TRUE);
  ASSERT_NE(list->m_rowOrder[0], 0);
  Command(f, 4013);
  EXPECT_EQ(list->m_rowOrder[0], 0);
  EXPECT_EQ(list->m_sortColumn, 0);

  // Ctrl+P prints the list: its print dialog, cancelled, then nothing more.
  testhooks::Reset();
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDCANCEL});
  Command(f, 1251, true);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);

  Command(f, 4014, true);
  EXPECT_EQ(v->m_listMode, 0u);
  EXPECT_FALSE(list->IsWindowVisible());
  EXPECT_TRUE(barEnabled(1310));
  EXPECT_FALSE(barEnabled(4013));
}

}  // namespace
