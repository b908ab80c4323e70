// The intraday chart commands of the main frame on the store's own files: 1162 opens the current
// issue's chart (once), says when the issue has no prices, the chart follows the next quote, 1165
// closes every chart.
#include <cstring>
#include <fstream>
#include <string>

#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/real_frm.h"
#include "tests/realtime/engine/intraday_fixture.h"

namespace {

class FrameIntradayChartTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    clock_.SetLocal(2004, 3, 15, 10, 30);
    PutMarket0Dictionary({1301, 1332});
  }
  void TearDown() override {
    g_realDataFile.CloseAllCharts();
    FrameFixture::TearDown();
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = theIssueTable.CurrentGroupCount = 0;
    theIssueTable.CurrentGroupPos = 0;
  }
  void Tick(int issue, int minute, LONG price) { TickOn(issue, 15, 10, minute, price); }
  void TickOn(int issue, int day, int hour, int minute, LONG price) {
    realbytes::TradeAt(*IssueEntryTable[issue], day, hour, minute, price);
    UpdatedIssueList batch{};
    batch.issue[0] = static_cast<WORD>(issue);
    batch.count = 1;
    frame_->Reception().HandOut(batch);
  }
  // The frame's command on the issue at the current group's position.
  void OnIssue(int issue, UINT id) {
    CurrentGroupList[0]->issueIndex = static_cast<WORD>(issue);
    theIssueTable.CurrentGroupCount = 1;
    theIssueTable.CurrentGroupPos = 0;
    frame_->SendMessage(WM_COMMAND, id, 0);
    PumpPendingMessages();
  }
  static int OpenCharts() {
    int open = 0;
    for (const auto& slot : g_realDataFile.m_charts) open += slot.inUse ? 1 : 0;
    return open;
  }

  VirtualClock clock_;
};

TEST_F(FrameIntradayChartTest, OpenOnceFollowTheQuotesAndCloseAll) {
  OpenFrame();
  ASSERT_EQ(theIssueTable.IssueCount, 2);
  Tick(0, 30, 1234);
  Tick(0, 31, 1240);
  OnIssue(0, 1162);
  ASSERT_EQ(OpenCharts(), 1);
  CRealFrm* chart = g_realDataFile.m_charts[0].frame;
  EXPECT_TRUE(chart->IsWindowVisible());
  EXPECT_EQ(chart->View()->m_plot.count, 2);
  CString title;
  chart->GetWindowText(title);
  EXPECT_STREQ(title.Left(9), "東１ 1301");
  // The first chart opens a caption's height down and right of the start position.
  CRect r;
  chart->GetWindowRect(&r);
  EXPECT_EQ(r.left, 20 + GetSystemMetrics(SM_CYCAPTION));

  OnIssue(0, 1162);  // shown already: brought to the front
  EXPECT_EQ(OpenCharts(), 1);
  Tick(0, 32, 1250);
  EXPECT_EQ(chart->View()->m_plot.count, 3);
  EXPECT_EQ(chart->View()->m_plot.points[2].price, 1250);

  // An issue without prices: no chart, the frame says so.
  testhooks::QueueButton(IDOK);
  OnIssue(1, 1162);
  EXPECT_EQ(OpenCharts(), 1);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text, "ザラバチャートのデータはありません。");

  frame_->SendMessage(WM_COMMAND, 1165, 0);
  PumpPendingMessages();
  EXPECT_EQ(OpenCharts(), 0);
}

// A full ring whose last tick was cut short between its record (over the oldest) and the block's
// ends, as a kill leaves it: the next start's chart draws that tick as the newest point.
TEST_F(FrameIntradayChartTest, AFullRingCutShortBeforeItsEndsChartsTheLastTickAsTheNewest) {
  OpenFrame();
  for (int i = 0; i < 800; ++i) TickOn(0, 1 + i / 360, 9 + i % 360 / 60, i % 60, 100 + i);
  frame_->DestroyWindow();
  frame_ = nullptr;
  {
    std::fstream data(scratch_ + "data/Sysdt/KBREAL.DAT", std::ios::in | std::ios::out | std::ios::binary);
    data.seekp(20 + 4);  // issue 0's block, slot 1
    data << realbytes::Record(realbytes::Packed(2004, 3, 15, 10, 31), 999);
  }
  OpenFrame();
  RealBlock block{};
  ASSERT_EQ(g_realDataFile.ReadBlock(0, block), 0);
  EXPECT_EQ(block.first, 2);
  EXPECT_EQ(block.last, 1);
  OnIssue(0, 1162);
  ASSERT_EQ(OpenCharts(), 1);
  const RealChartPlot& plot = g_realDataFile.m_charts[0].frame->View()->m_plot;
  ASSERT_GT(plot.count, 1);
  EXPECT_EQ(plot.points[plot.count - 1].price, 999);
  EXPECT_EQ(plot.points[plot.count - 1].time.day, 15);
  EXPECT_EQ(plot.points[plot.count - 2].price, 100 + 799);
  // The next minute goes after it.
  Tick(0, 32, 1010);
  EXPECT_EQ(plot.points[plot.count - 1].price, 1010);
  EXPECT_EQ(plot.points[plot.count - 2].price, 999);
}

}  // namespace
