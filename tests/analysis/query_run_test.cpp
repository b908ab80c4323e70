// A query run's steps on computed data: the search with its zero-hit box, the data file of
// another bar kind loaded first, the ranking, and what the pane is asked to do.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "analysis/engine/bda_mgr.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "settings/calc_period.h"
#include "tests/analysis/engine/issue_fixture.h"
#include "tests/analysis/engine/price_ring.h"
#include "tests/analysis/recording_pane.h"
#include "tests/support/scratch_folder.h"

namespace {

// Eight bars with dates step apart and closes rising by one from base: with base 300 from
// 20261201, the bar of 20261208 closes at 307. The dates are added as plain numbers, so the eight
// must stay within one month.
PriceBlock DatedBars(LONG firstDate, LONG step, LONG base) {
  PriceBlock bars{};
  for (int k = 0; k < 8; ++k) bars.records[k] = {firstDate + step * k, base, base + 5, base - 5, base + k, 100.0f, 1.0f};
  bars.count = 8;
  return bars;
}

// The fixture writes daily and weekly prices for three issues into a scratch folder and computes
// both kinds. At the start of a test the daily results are in memory and the weekly ones in their
// file, so a test can tell from the values which of the two a run used.
class QueryRunTest : public testing::Test {
 protected:
  // Members are initialised in the order of their declaration: root_ needs folder_, and issues_
  // needs root_, so those three must keep their order.
  QueryRunTest()
      : root_(folder_.path() + "/"), issues_({{1301, 0, "日本水産"}, {1332, 0, "極洋"}, {2002, 0, "日清製粉"}}, root_.c_str()) {}

  void SetUp() override {
    testhooks::Reset();
    mkdir((root_ + "Sysdt").c_str(), 0755);
    const LONG bases[] = {300, 500, 700};
    const WORD codes[] = {1301, 1332, 2002};
    for (int i = 0; i < 3; ++i) {
      WriteRing(root_, {codes[i], 0, 0}, DatedBars(20261201, 1, bases[i]), 1);
      // The weekly bases are doubled, so a close shows its kind: the first issue has 307 daily on
      // 20261208 and 604 weekly on 20261105.
      WriteRing(root_, {codes[i], 0, 0}, DatedBars(20261101, 1, bases[i] * 2), 191);
    }
    CCalcPeriodSet{}.SetDefaults(&g_calcPeriodDay, 0);
    CCalcPeriodSet{}.SetDefaults(&g_calcPeriodWeek, 1);
    mgr_ = std::make_unique<CBDAMgr>(0, theIssueTable.CodedIssueCount, -1);
    mgr_->pane = pane_ = new RecordingPane;
    mgr_->query->Reset();
    // The weekly results on disk, the daily ones in memory.
    Compute(1, 20261105);
    // Must come before the daily Compute, which leaves its own results in mgr_->data.
    ASSERT_EQ(mgr_->data->SaveAnaData(1), 0);
    Compute(0, 20261208);
  }
  // An answer still queued means that a box the test expected was not shown.
  void TearDown() override { EXPECT_EQ(testhooks::PendingAnswers(), 0u); }

  void Compute(SHORT kind, DWORD date) {
    ASSERT_EQ(mgr_->mStartBDAnalyze(kind, date), 3);
    ASSERT_EQ(mgr_->AnalyzeIssues(), 3);
  }
  // Counts whatever was shown, of any kind, since the Reset in SetUp.
  size_t Boxes() const { return testhooks::ShownSoFar().size(); }

  ScratchFolder folder_;
  std::string root_;
  IssueFixture issues_;
  std::unique_ptr<CBDAMgr> mgr_;
  RecordingPane* pane_ = nullptr;  // owned by the controller
};

TEST_F(QueryRunTest, ASearchKeepingNothingSaysSoOnlyWhenAsked) {
  mgr_->query->search[0].SetItem(1, 0, 0);  // no close is 0
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(mgr_->RunQuery(2, 0, 0, 1), 1u);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].text, "検索銘柄数0");
  EXPECT_EQ(theIssueTable.CurrentGroupCount, 0);
  EXPECT_EQ(mgr_->searchApplied, 1u);
  EXPECT_EQ(pane_->rowCounts.back(), 0);

  // The first search left the group empty, so its three issues are put back. No answer is queued
  // this time, as the last argument 0 asks for no box.
  theIssueTable.CurrentGroupCount = 3;
  EXPECT_EQ(mgr_->RunQuery(2, 0, 0, 0), 1u);
  EXPECT_EQ(Boxes(), 1u);
}

TEST_F(QueryRunTest, AnotherKindsDataFileIsLoadedFirstAndTheSameKindUsesMemory) {
  // The range below, 10000 to 20000, holds this value but none of the computed closes 307, 507 and
  // 707. Row 0 is therefore found only if the run searches memory without loading the daily file.
  g_BDAEntries[0]->close = 12345;  // only in memory
  mgr_->query->search[0].SetItem(1, 20000, 10000);
  mgr_->RunQuery(2, 0, 0, 0);
  EXPECT_EQ(IssueFixture::Rows(), std::vector<int>{0});

  theIssueTable.CurrentGroupCount = 3;
  // The weekly run reads search[1], and only 1004 lies within 1000 to 1100, which leaves row 1.
  mgr_->query->search[1].SetItem(1, 1100, 1000);  // weekly closes 604, 1004, 1404
  mgr_->RunQuery(2, 1, 0, 0);
  EXPECT_EQ(mgr_->data->barKind, 1);
  EXPECT_EQ(mgr_->data->analysisDate, 20261105u);
  EXPECT_EQ(IssueFixture::Rows(), std::vector<int>{1});
  EXPECT_EQ(g_BDAEntries[1]->close, 1004);
}

TEST_F(QueryRunTest, RankingAndColouringFollowTheQuery) {
  mgr_->query->rankItem = 1;
  mgr_->query->rankOrder = 1;
  // One run does both steps, ranking and colouring. Order 1 puts the largest close first: 707,
  // 507, 307, hence rows 2, 1, 0.
  mgr_->RunQuery(8 | 4, 0, 0, 0);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(mgr_->sortItem, 1u);
  EXPECT_EQ(mgr_->sortOrder, 1);
  EXPECT_TRUE(mgr_->HighLowColorOn());
  EXPECT_EQ(pane_->colourSetUps, 1);
  EXPECT_EQ(pane_->columnSetUps, 1);
  // The colouring is turned off by its toggle, and the hits go with it.
  g_BDAEntries[0]->highHit[3] = 1;
  mgr_->ToggleHighLowColor();
  EXPECT_FALSE(mgr_->HighLowColorOn());
  EXPECT_EQ(g_BDAEntries[0]->highHit[3], 0);
}

TEST_F(QueryRunTest, TheFramesBarKindLoadsTheKindsFileOnce) {
  mgr_->query->barKind = 0;
  g_BDAEntries[0]->close = 12345;
  // The daily kind is already in memory, so the changed close survives; the switch to weekly below
  // replaces it with 604 from the file.
  mgr_->SetBarKind(0);
  EXPECT_EQ(g_BDAEntries[0]->close, 12345);
  mgr_->SetBarKind(1);
  EXPECT_EQ(mgr_->query->barKind, 1);
  EXPECT_EQ(mgr_->data->barKind, 1);
  EXPECT_EQ(g_BDAEntries[0]->close, 604);
}

}  // namespace
