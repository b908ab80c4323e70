// The chart window manager: slots, opening and closing, and the quote fan-out to open charts.
#include "platform/afx/dc.h"
#include "platform/afx/screenshot.h"
#include "platform/win/clock.h"
#include "platform/win/window_records.h"
#include "tests/chart/chart_window_fixture.h"
#include "tests/support/picture_folder.h"

namespace {

TEST_F(ChartWindowTest, OpensAChartThatShowsItsIssueAndDrawsEachBarKind) {
  const WORD issue = AddIssue(7203, 0, 0, "旭日自動車");
  WriteBars(issue, Bars(120));
  WriteBars(issue, Bars(90, 20220107, 900), kWeeklyRingFirst);
  WriteBars(issue, Bars(48, 20200131, 700), kMonthlyRingFirst);
  ASSERT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened);
  PumpPendingMessages();
  CKChartFrm* frame = g_chartWindowList.frames[0];
  ASSERT_EQ(g_chartWindowList.openFlags[0], 1u);
  EXPECT_TRUE(frame->IsWindowVisible());
  CString title;
  frame->GetWindowText(title);
  // The title joins market, code and name; the market 0 passed to AddIssue reads 東1.
  EXPECT_STREQ(title, "東1 7203 旭日自動車");
  EXPECT_EQ(g_chartWindowList.CountOpen(), 1u);

  CKChartView* view = frame->m_pView;
  view->m_pSettings->ChartDispAnalys |= 0x10000000;  // the margin pane, shown on weekly bars only
  PictureFolder pictures;
  const struct {
    UINT command;
    int bars;
    const char* picture;
  } kinds[] = {{kChartCmdDay, 120, "chart-window-daily.png"},
               {kChartCmdWeek, 90, "chart-window-weekly.png"},
               {kChartCmdMonth, 48, "chart-window-monthly.png"}};
  for (const auto& k : kinds) {
    // The three rings hold 120, 90 and 48 bars, so the count alone tells which ring the view has
    // loaded.
    view->ChangeBarKind(k.command);
    EXPECT_EQ(view->m_series.count, k.bars) << k.picture;
    EXPECT_GT(view->m_layout.m_visibleCount, 0);
    ASSERT_TRUE(AfxSaveWindowImage(frame, (pictures + k.picture).c_str()));
    // The candles stand in the price pane over the base colour.
    CClientDC dc(view);
    const RECT& pane = view->m_layout.m_pricePane;
    int candles = 0;
    // Samples every second pixel along the middle row of the price pane and counts those that
    // differ from the base colour. An empty pane would give 0.
    for (LONG x = pane.left; x < pane.right; x += 2)
      candles += dc.GetPixel(x, (pane.top + pane.bottom) / 2) != view->m_pSettings->colors[kCcBase];
    EXPECT_GT(candles, 10) << k.picture;
    const bool marginPane = view->m_layout.m_oscPanes[3].kind == 0x10000000;
    EXPECT_EQ(marginPane, k.command == kChartCmdWeek) << k.picture;
  }
}

TEST_F(ChartWindowTest, TenSlotsCascadeAndAClosedOneIsTakenAgain) {
  const WORD issue = AddIssue(7203);
  WriteBars(issue, Bars(60));
  RECT first{};
  for (int i = 0; i < kChartSlots; ++i) {
    ASSERT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened) << i;
    RECT r;
    g_chartWindowList.frames[i]->GetWindowRect(&r);
    // The first window is the origin of the cascade, so window 3 must stand three caption heights
    // right of it and three below.
    if (i == 0) first = r;
    // Each window one caption height right of and below the one before.
    EXPECT_EQ(r.left - first.left, i * GetSystemMetrics(SM_CYCAPTION)) << i;
    EXPECT_EQ(r.top - first.top, i * GetSystemMetrics(SM_CYCAPTION)) << i;
  }
  CKChartFrm* before[kChartSlots];
  // The frame pointers are copied before the eleventh open, so the comparison below proves that a
  // refused open replaces no frame.
  std::copy(std::begin(g_chartWindowList.frames), std::end(g_chartWindowList.frames), before);
  EXPECT_EQ(g_chartWindowList.OpenChart(issue), kChartNoSlot);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 10u);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(g_chartWindowList.frames)));

  // Closing a window (its close box sends WM_CLOSE) frees its slot at once and restarts the cascade.
  g_chartWindowList.frames[3]->SendMessage(WM_CLOSE);
  EXPECT_EQ(g_chartWindowList.openFlags[3], 0u);
  EXPECT_EQ(g_chartWindowList.openCounter, 0);
  ASSERT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened);
  EXPECT_EQ(g_chartWindowList.openFlags[3], 1u);
  RECT r;
  g_chartWindowList.frames[3]->GetWindowRect(&r);
  EXPECT_EQ(r.left, first.left);  // placed as the first of a new cascade
  EXPECT_EQ(r.top, first.top);

  // No messages are pumped before the count, so the slots must be free by the time CloseAll
  // returns.
  g_chartWindowList.CloseAll();
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
}

TEST_F(ChartWindowTest, AnIssueThatCannotBeShownLeavesNoWindow) {
  struct Case {
    const char* what;
    bool file;
    const char* message;
  } cases[] = {{"no price file", false, "株価データがありません。\n\n< ｴﾗｰNo. -27 >"},
               {"a negative volume", true, "株価データに異常があります。\n\n< ｴﾗｰNo. -32 >"}};
  for (const Case& c : cases) {
    // The list of shown messages would otherwise grow from case to case, and each case expects
    // exactly one.
    testhooks::Reset();
    // The code follows the issue count, giving 8000 and then 8001. Each case thus has its own
    // price data, and the first really has no file.
    const WORD issue = AddIssue(static_cast<WORD>(8000 + theIssueTable.IssueCount));
    if (c.file) {
      PriceBlock bars = Bars(30);
      // One bad bar in the middle of thirty is enough to refuse the whole chart.
      bars.records[12].volume = -5.0f;
      WriteBars(issue, bars);
    }
    // The answer must be queued before OpenChart, which shows its message box during the call.
    // TearDown fails if an answer is left over.
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(g_chartWindowList.OpenChart(issue), kChartNotShown) << c.what;
    PumpPendingMessages();
    const auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].caption, "株価チャート");
    EXPECT_EQ(shown[0].text, c.message);
    EXPECT_EQ(shown[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
    // CountOpen looks at the manager's slots, while this looks for a window of the class under any
    // title, so a frame that was created and then abandoned would be found here.
    EXPECT_EQ(FindWindow("KChartFrm", nullptr), 0u) << c.what;
  }
}

TEST_F(ChartWindowTest, AQuoteBatchRedrawsEveryOpenChartOfItsIssuesButNotOneBeingEdited) {
  VirtualClock clock;
  // The clock stands at 20 May 2024, and the quote below carries day 20, so it counts as a quote
  // of today.
  clock.SetLocal(2024, 5, 20, 10, 0);
  const WORD issue = AddIssue(7203);
  const WORD other = AddIssue(6758);
  WriteBars(issue, Bars(100, 20240104));
  WriteBars(other, Bars(100, 20240104));
  // The slots fill in order: 0 to 2 show the first issue and 3 the other one. The checks below
  // rely on these numbers.
  for (WORD i : {issue, issue, issue, other}) ASSERT_EQ(g_chartWindowList.OpenChart(i), kChartOpened);
  ViewOf(2)->m_tlineEditMode = 1;

  Quote(issue, 1000, 1010, 990, 1005, 12000, 20);
  g_chartWindowList.RefreshByIssues(Batch({}));
  EXPECT_EQ(ViewOf(0)->m_series.count, 100);  // an empty batch redraws nothing

  // Today's quote becomes a new bar behind the hundred stored ones, at index 100 with the clock's
  // date.
  g_chartWindowList.RefreshByIssues(Batch({issue}));
  for (int slot : {0, 1}) {
    EXPECT_EQ(ViewOf(slot)->m_series.count, 101) << slot;
    EXPECT_EQ(ViewOf(slot)->m_series.date[100], 20240520u);
  }
  // Slot 2 stays at 100 because its trend lines are being edited, slot 3 because its issue is not
  // in the batch.
  EXPECT_EQ(ViewOf(2)->m_series.count, 100);
  EXPECT_EQ(ViewOf(3)->m_series.count, 100);
}

}  // namespace
