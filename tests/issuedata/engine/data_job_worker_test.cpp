/*
 * Runs DataJobWorker on a real worker thread and checks its exit code, the commands it posts to
 * the chart window and the boxes it shows. The fixture registers a window and names it as the one
 * to notify; each run is joined before anything is checked, so the queue and the job object are
 * read only after the worker has ended.
 */
#include "issuedata/engine/data_job_worker.h"

#include <gtest/gtest.h>

#include "platform/win/message_queue.h"
#include "platform/win/test_hooks.h"
#include "platform/win/thread.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

LRESULT IgnoreMessages(void*, HWND, UINT, WPARAM, LPARAM) { return 0; }

// The WM_COMMAND ids waiting for the window.
std::vector<WPARAM> PostedCommands(HWND window) {
  // Reading removes the commands, so a later call returns only what was posted since. That is how
  // two equal expectations in one test prove two separate posts.
  std::vector<WPARAM> ids;
  MSG msg{};
  while (PeekMessage(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(msg.wParam);
  return ids;
}

class DataJobWorkerTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    window_ = RegisterWindow(IgnoreMessages, nullptr);
    ASSERT_NE(window_, 0u);
    SetChartNotifyWindow(window_);
  }
  void TearDown() override {
    UnregisterWindow(window_);
    BulkJobTest::TearDown();
  }

  // Join returns the worker's exit code, 1 for done and 0 for failed. It also keeps the job,
  // captured by reference, alive for as long as the thread uses it.
  DWORD RunOnWorker(RunningDataJob& job) {
    WorkerThread worker;
    EXPECT_TRUE(worker.Start([&job](const std::atomic<bool>&) { return DataJobWorker(job); }));
    return worker.Join();
  }

  HWND window_ = 0;
};

TEST_F(DataJobWorkerTest, DailyConversionTellsTheChartWindowEvenWhenItFails) {
  const std::string path = std::string(Prices()) + "DAYDT/DS200401.06";
  // Each line is 62 bytes plus CR LF: 8 + 54 for the date line and 3 + 59 for the line after it.
  // "0,0" is followed by no price lines, and the job still counts as done.
  Write(path, "20040106" + std::string(54, ' ') + "\r\n" + "0,0" + std::string(59, ' ') + "\r\n");
  RecordingJob done(JOB_CONVERT_DAILY_BULK);
  done.AddFileName(path.c_str());
  EXPECT_EQ(RunOnWorker(done), 1u);
  EXPECT_EQ(PostedCommands(window_), (std::vector<WPARAM>{ID_RELOAD_CHARTS}));

  RecordingJob failed(JOB_CONVERT_DAILY_BULK);
  // No file was written under this name, so the job fails and its box takes the queued button. The
  // charts must be told to reload all the same.
  failed.AddFileName((path + "x").c_str());
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(RunOnWorker(failed), 0u);
  EXPECT_EQ(PostedCommands(window_), (std::vector<WPARAM>{ID_RELOAD_CHARTS}));
}

TEST_F(DataJobWorkerTest, AnIssueWhoseFileCannotBeWrittenIsNamedAtTheEndAndTheJobIsNotDone) {
  AddIssues({{1301, 0, "極洋"}, {2001, 0, "日本製粉"}});
  // 1301's bucket folder cannot be made: a file has its name. 2001 has a bucket of its own.
  Write(std::string(Prices()) + "Dd10", "not a folder");
  const std::string path = std::string(Prices()) + "DAYDT/DS200401.06";
  // The 2 matches the two price lines below, which are also 62 bytes long in CP932: a name fills
  // 12 bytes, so 極洋 (4 bytes) gets 8 blanks and 日本製粉 (8 bytes) gets 4.
  Write(path, "20040106" + std::string(54, ' ') + "\r\n" + "2,0" + std::string(59, ' ') + "\r\n" +
                  "1301,0,極洋        ,    250,    260,    248,    255,     12000\r\n" +
                  "2001,0,日本製粉    ,    410,    420,    405,    415,      3000\r\n");
  RecordingJob job(JOB_CONVERT_DAILY_BULK);
  job.AddFileName(path.c_str());
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(RunOnWorker(job), 0u);
  EXPECT_EQ(job.beeps, 1);
  const auto shown = testhooks::ShownSoFar();
  // One box covers the whole job, and it lists only the issues that could not be written.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("東１, 1301, 極洋"), std::string::npos) << shown[0].text;
  EXPECT_EQ(shown[0].text.find("2001"), std::string::npos) << "a written issue is named";
  EXPECT_EQ(shown[0].caption, RunningDataJob::GetJobName(JOB_CONVERT_DAILY_BULK));
  EXPECT_NE(PriceFileBytes(BrandId{2001, 0, 0}), "") << "the other issues are still converted";
}

TEST_F(DataJobWorkerTest, OtherJobsTellNobody) {
  // On an empty table these jobs have nothing to do and end as done.
  for (WORD op : {JOB_IMPORT_DAILY_BULK, JOB_REBUILD_WEEKS, JOB_NEWEST_MONTH}) {
    RecordingJob job(op);
    EXPECT_EQ(RunOnWorker(job), 1u) << op;
  }
  RecordingJob unknown(5);  // an op without a body ends as failed
  EXPECT_EQ(RunOnWorker(unknown), 0u);
  // Checked once after all four runs, so neither the three finished jobs nor the failed one may
  // have posted a command.
  EXPECT_TRUE(PostedCommands(window_).empty());
}

}  // namespace
