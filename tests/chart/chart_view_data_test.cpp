// The chart view's data: units, rights-offs, the live bar, issue and bar-kind changes, trend lines
// across reads, and the closing questions.
#include <cmath>
#include <limits>

#include "libs/slantbook/slantbook.h"
#include "platform/win/clock.h"
#include "tests/chart/chart_window_fixture.h"

namespace {

class ChartViewDataTest : public ChartWindowTest {
 protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    clock_.SetLocal(2024, 5, 20, 10, 0);
  }

  // Opens a chart of the issue and returns its view.
  CKChartView* Open(WORD issue) {
    EXPECT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened);
    for (int slot = kChartSlots - 1; slot >= 0; --slot)
      if (CKChartView* v = ViewOf(slot); v != nullptr && v->m_issueIndex == issue) return v;
    return nullptr;
  }

  // Stores one trend line of the issue's daily bars.
  void StoreLine(WORD issue, DWORD date1, DWORD date2) {
    const IssueEntry* e = IssueEntryTable[issue];
    TLineFileRec rec{};
    rec.lines[0] = KChartTLine{date1, 1000, date2, 1100};
    rec.count = 1;
    const char* folder = theIssueTable.SystemFolder;
    ASSERT_EQ(SB_CreateEmptyFile(folder, kTLineFileName, 10), SB_OK);
    ASSERT_EQ(SB_OpenAndWriteData(folder, kTLineFileName, TLineKey(e->code, e->Market()), 0, &rec), SB_OK);
  }

  VirtualClock clock_;
};

TEST_F(ChartViewDataTest, UnitsOfTheFileAndOfTheLiveBar) {
  struct Case {
    WORD code;
    BYTE flags;
    LONG fileDivisor, liveDivisor;
    float fileVolume, liveVolume;
  } cases[] = {
      {1001, ISSUE_PRICE_UNIT_100 | ISSUE_VOLUME_UNIT_ONE, 1, 1, 1, 1},
      {1002, ISSUE_PRICE_UNIT_100 | ISSUE_VOLUME_UNIT_ONE, 100, 1, 1000, 1},
      {7203, ISSUE_PRICE_UNIT_100 | ISSUE_VOLUME_UNIT_ONE, 100, 100, 1000, 1000},
      {7203, ISSUE_PRICE_UNIT_100, 100, 100, 1, 1},
      {7203, 0, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    const WORD issue = AddIssue(c.code, static_cast<BYTE>(theIssueTable.IssueCount % 6), c.flags);
    WriteBars(issue, Bars(50, 20240104, 150000));
    Quote(issue, 0, 0, 0, 160000, 7, 20);
    CKChartView* view = Open(issue);
    ASSERT_NE(view, nullptr);
    const PriceBlock file = Bars(50, 20240104, 150000);
    EXPECT_EQ(view->m_series.close[10], file.records[10].close / c.fileDivisor) << c.code << " " << int(c.flags);
    EXPECT_EQ(view->m_series.volume[10], file.records[10].volume * c.fileVolume) << c.code;
    ASSERT_EQ(view->m_series.count, 51);
    EXPECT_EQ(view->m_series.close[50], 160000 / c.liveDivisor) << c.code;
    EXPECT_EQ(view->m_series.volume[50], 7 * c.liveVolume) << c.code;
  }
}

TEST_F(ChartViewDataTest, ARightsOffScalesOnlyTheOlderBarsWhenAdjusting) {
  PriceBlock bars = Bars(40);
  bars.records[25].factor = 0.5f;
  for (std::uint32_t adjust : {1u, 0u}) {
    ChartKenriHosei = adjust;
    const WORD issue = AddIssue(static_cast<WORD>(7000 + adjust));
    WriteBars(issue, bars);
    const KChartSeries& s = Open(issue)->m_series;
    EXPECT_EQ(s.rightsAdjusted, adjust);
    EXPECT_EQ(s.close[24], adjust ? bars.records[24].close / 2 : bars.records[24].close);
    EXPECT_EQ(s.volume[24], adjust ? bars.records[24].volume * 2 : bars.records[24].volume);
    EXPECT_EQ(s.close[25], bars.records[25].close);  // the rights-off bar itself stays
    EXPECT_EQ(s.splitFactor[25], 0.5f);
  }
}

TEST_F(ChartViewDataTest, TheLiveBarJoinsDailyChartsOnly) {
  const WORD issue = AddIssue(7203);
  WriteBars(issue, Bars(100, 20240104));  // the newest bar is 2024-04-19
  CKChartView* view = Open(issue);
  ASSERT_EQ(view->m_series.count, 100);  // in the morning, before the first quote

  Quote(issue, 1000, 1020, 990, 1010, 5000, 20);
  view->RefreshRealtime(0);
  ASSERT_EQ(view->m_series.count, 101);
  EXPECT_EQ(view->m_series.date[100], 20240520u);
  EXPECT_EQ(view->m_series.open[100], 1000);
  EXPECT_EQ(view->m_series.high[100], 1020);
  Quote(issue, 1000, 1030, 990, 1025, 6000, 20);
  view->RefreshRealtime(0);
  EXPECT_EQ(view->m_series.count, 101);  // later quotes replace the day's bar
  EXPECT_EQ(view->m_series.close[100], 1025);
  EXPECT_EQ(view->m_series.volume[100], 6000.0f);

  // Quotes that make no bar: a day after today's is last month's (here older than the newest bar,
  // 2024-05-01),
  // a negative price, a volume that is no number, and nothing traded.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Bad {
    LONG open, low, current;
    double volume;
    WORD day;
  } bad[] = {{1000, 990, 1010, 100, 25}, {1000, 990, -1, 100, 20}, {1000, 990, 1010, nan, 20},
             {1000, 990, 1010, -3, 20}, {0, 0, 0, 100, 20}};
  for (const Bad& b : bad) {
    const WORD fresh = AddIssue(static_cast<WORD>(6000 + theIssueTable.IssueCount));
    WriteBars(fresh, Bars(110, 20240104));
    Quote(fresh, b.open, b.open, b.low, b.current, b.volume, b.day);
    EXPECT_EQ(Open(fresh)->m_series.count, 110) << b.current << " " << b.volume << " " << b.day;
  }

  // Without an open price the low is every price of the bar; a day after today's falls in the
  // month before (here after the newest bar, so it joins).
  const WORD early = AddIssue(6501);
  WriteBars(early, Bars(60, 20240104));  // the newest bar is 2024-03-07
  Quote(early, 0, 0, 870, 900, 10, 25);
  const KChartSeries& s = Open(early)->m_series;
  ASSERT_EQ(s.count, 61);
  EXPECT_EQ(s.date[60], 20240425u);
  EXPECT_EQ(s.open[60], 870);
  EXPECT_EQ(s.close[60], 870);

  // Weekly bars never take the live bar.
  testhooks::QueueButton(IDOK);  // the issue has no weekly bars yet
  view->ChangeBarKind(kChartCmdWeek);
  EXPECT_EQ(view->BarKind(), 0);
  WriteBars(issue, Bars(30, 20230106), kWeeklyRingFirst);
  view->ChangeBarKind(kChartCmdWeek);
  EXPECT_EQ(view->BarKind(), 1);
  EXPECT_EQ(view->m_series.count, 30);
}

TEST_F(ChartViewDataTest, AFullDailySeriesTakesNoNewBar) {
  const WORD issue = AddIssue(7203);
  WriteBars(issue, Bars(190, 20230104));
  Quote(issue, 1000, 1020, 990, 1010, 5000, 20);
  CKChartView* view = Open(issue);
  ASSERT_EQ(view->m_series.count, 191);  // 190 from the file and today's
  clock_.SetLocal(2024, 5, 21, 10, 0);
  Quote(issue, 1000, 1020, 990, 1012, 5000, 21);
  view->RefreshRealtime(0);
  EXPECT_EQ(view->m_series.count, 191);
  EXPECT_EQ(view->m_series.date[190], 20240520u);
}

TEST_F(ChartViewDataTest, AnIssueChangeThatCannotReadShowsNoBarsAndKeepsTheNewIssuesLines) {
  const WORD shown = AddIssue(7203);
  const WORD missing = AddIssue(6758, 1, 0, "無データ");
  WriteBars(shown, Bars(80));
  StoreLine(missing, 20240110, 20240120);
  const std::string before = scratch_.Get("TLine.dat");
  CKChartView* view = Open(shown);
  view->m_layout.m_scaleMode = 2;

  testhooks::QueueButton(IDOK);
  EXPECT_EQ(view->ChangeIssue(static_cast<SHORT>(missing)), 1u);
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "株価データがありません。\n\n< ｴﾗｰNo. -27 >");
  EXPECT_EQ(view->m_issueIndex, missing);
  EXPECT_STREQ(view->m_title, "東2 6758 無データ");
  EXPECT_EQ(view->m_series.count, 0);  // no old bars under the new title
  EXPECT_EQ(view->m_layout.m_barCount, 0);
  EXPECT_EQ(view->m_tlineCount, 0);
  EXPECT_EQ(view->m_layout.m_scaleMode, 0);
  EXPECT_EQ(scratch_.Get("TLine.dat"), before);  // neither checked against bars nor rewritten
}

TEST_F(ChartViewDataTest, ALineToTodaysLiveBarIsKeptAtOpen) {
  const WORD issue = AddIssue(7203);
  WriteBars(issue, Bars(100, 20240104));
  StoreLine(issue, 20240110, 20240520);
  const std::string before = scratch_.Get("TLine.dat");
  Quote(issue, 1000, 1020, 990, 1010, 5000, 20);
  CKChartView* view = Open(issue);  // a dropped line would show a box, and none is answered
  ASSERT_EQ(view->m_tlineCount, 1);
  EXPECT_EQ(view->m_tlines[0].date2, 20240520u);
  EXPECT_EQ(scratch_.Get("TLine.dat"), before);
  EXPECT_EQ(view->TLinesModified(), 0u);
}

TEST_F(ChartViewDataTest, AFailedBarKindChangeKeepsTheOldKindAndBars) {
  const WORD issue = AddIssue(7203);
  WriteBars(issue, Bars(70));
  CKChartView* view = Open(issue);
  testhooks::QueueButton(IDOK);
  view->ChangeBarKind(kChartCmdMonth);
  EXPECT_EQ(view->BarKind(), 0);
  EXPECT_EQ(view->m_series.count, 70);
  EXPECT_EQ(view->m_layout.m_barCount, 70);
}

TEST_F(ChartViewDataTest, ChangedWeeklyPeriodsAskOnceAtClosingAndYesKeepsAllThree) {
  const WORD issue = AddIssue(7203);
  WriteBars(issue, Bars(30, 20230106), kWeeklyRingFirst);
  WriteBars(issue, Bars(30));
  CKChartView* view = Open(issue);
  view->ChangeBarKind(kChartCmdWeek);
  testhooks::QueueAnswer({.button = IDOK, .fields = {{7351, "17"}}});  // the week page's first period
  view->OnCalcPeriods();
  EXPECT_EQ(view->m_periods[kCalcPeriodWeek].Kabuka1, 17);
  EXPECT_EQ(view->m_indicators.priceAverage[0].period, 17);
  EXPECT_EQ(view->m_changed, kChangedPeriodsWeek);
  view->m_periods[kCalcPeriodDay].Kabuka2 = 33;  // a day record of the window, kept along

  testhooks::QueueAnswer({.caption = std::string("株価ﾁｬｰﾄ"), .button = IDYES});
  g_chartWindowList.frames[0]->SendMessage(WM_CLOSE);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);  // the sheet, then one question
  EXPECT_EQ(shown[1].text, "計算期間 設定の内容が変更されています。\n\n変更された内容を標準設定としますか？");
  EXPECT_EQ(shown[1].buttons, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(g_calcPeriodWeek.Kabuka1, 17);
  EXPECT_EQ(g_calcPeriodDay.Kabuka2, 33);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
}

}  // namespace
