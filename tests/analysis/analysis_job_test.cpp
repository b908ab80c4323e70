// The analysis calculation (job 112) run through the data-job dialog, as the calculation command
// runs it, on price files of a scratch folder.
#include <gtest/gtest.h>

#include <string>

#include "analysis/engine/bda_mgr.h"
#include "issuedata/data_job_dlg.h"
#include "platform/win/test_hooks.h"
#include "settings/calc_period.h"
#include "tests/analysis/engine/issue_fixture.h"
#include "tests/analysis/engine/price_ring.h"
#include "tests/issuedata/job_dialog_run.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr DWORD kDay = 20261210;

TEST(AnalysisJob, TheDataJobDialogRunsTheControllersCalculation) {
  VirtualClock clock;
  testhooks::Reset();
  ScratchFolder folder;
  const std::string root = folder.path() + "/";
  IssueFixture issues({{1301, 0, "日本水産"}, {1332, 0, "極洋"}}, root.c_str());
  PriceBlock bars{};
  for (int k = 0; k < 10; ++k) {
    const LONG close = 100 + 3 * k;
    bars.records[k] = {static_cast<LONG>(kDay - 9 + k), close - 1, close + 2, close - 3, close, 10.0f + k, 1.0f};
  }
  bars.count = 10;
  WriteRing(root, {1301, 0, 0}, bars, 1);  // 1332 has no price file
  CCalcPeriodSet{}.SetDefaults(&g_calcPeriodDay, 0);
  g_calcPeriodDay.RSI = 5;

  {
    CBDAMgr mgr(0, theIssueTable.CodedIssueCount, -1);
    ASSERT_EQ(mgr.mStartBDAnalyze(0, kDay), 2);
    CDataJobDlg job(JOB_ANALYSIS, CBDAMgr::CalcCaption(0));
    CString caption;
    QueueJobRun(clock, [&caption](CDialog& d) { d.GetWindowText(caption); });
    EXPECT_EQ(job.DoModal(), 1);
    EXPECT_STREQ(caption, "分析データの計算");
    EXPECT_EQ(mgr.data->loaded, 1u);
    EXPECT_EQ(g_BDAEntries[0]->close, 127);
    EXPECT_EQ(g_BDAEntries[0]->valid[14], 1);
    EXPECT_NEAR(g_BDAEntries[0]->Value(14), 100.0, 1e-3);  // only rises
    EXPECT_EQ(g_BDAEntries[1]->close, -1);
  }

  // Without a controller the job has no body and fails.
  CDataJobDlg job(JOB_ANALYSIS, CBDAMgr::CalcCaption(0));
  QueueJobRun(clock);
  EXPECT_EQ(job.DoModal(), 2);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

}  // namespace
