// A chart's stored trend lines at open: the first ten of a record are taken, a line whose date has
// gone from the bars is dropped with a message and the record is rewritten without it.
#include "libs/slantbook/slantbook.h"
#include "tests/chart/chart_window_fixture.h"

namespace {

using ChartViewTLinesTest = ChartWindowTest;

TEST_F(ChartViewTLinesTest, TwelveStoredLinesOpenAsTenAndAVanishedDateIsRewrittenAway) {
  const WORD issue = AddIssue(7203);
  const PriceBlock bars = Bars(80);
  WriteBars(issue, bars);
  const DWORD key = TLineKey(7203, 0);
  const char* folder = theIssueTable.SystemFolder;
  TLineFileRec rec{};
  for (int i = 0; i < 12; ++i) {
    rec.lines[i] = KChartTLine{static_cast<DWORD>(bars.records[i].date), 1000 + i,
                               static_cast<DWORD>(bars.records[40 + i].date), 1100 + i};
  }
  rec.lines[3].date2 = 20231229;  // before the first bar: gone from the data
  rec.count = 12;
  ASSERT_EQ(SB_CreateEmptyFile(folder, kTLineFileName, 10), SB_OK);
  ASSERT_EQ(SB_OpenAndWriteData(folder, kTLineFileName, key, 0, &rec), SB_OK);

  testhooks::QueueButton(IDOK);
  ASSERT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened);
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "記録されているﾄﾚﾝﾄﾞﾗｲﾝの日付が存在しません。このﾄﾚﾝﾄﾞﾗｲﾝを削除します");
  CKChartView* view = ViewOf(0);
  ASSERT_NE(view, nullptr);
  // Of the first ten, the fourth went; lines 11 and 12 were never taken.
  ASSERT_EQ(view->m_tlineCount, 9);
  EXPECT_EQ(view->m_tlines[3].price1, 1004);
  EXPECT_EQ(view->m_tlines[8].price1, 1009);
  EXPECT_EQ(view->TLinesModified(), 0u);
  TLineFileRec stored{};
  ASSERT_EQ(SB_OpenAndReadData(folder, kTLineFileName, key, 0, &stored), SB_OK);
  ASSERT_EQ(stored.count, 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(stored.lines[i].price1, view->m_tlines[i].price1) << i;
  EXPECT_EQ(stored.lines[9].date1, 0u);
}

}  // namespace
