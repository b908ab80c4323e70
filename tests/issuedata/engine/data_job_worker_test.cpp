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

  DWORD RunOnWorker(RunningDataJob& job) {
    WorkerThread worker;
    EXPECT_TRUE(worker.Start([&job](const std::atomic<bool>&) { return DataJobWorker(job); }));
    return worker.Join();
  }

  HWND window_ = 0;
};

TEST_F(DataJobWorkerTest, DailyConversionTellsTheChartWindowEvenWhenItFails) {
  const std::string path = std::string(Prices()) + "DAYDT/DS200401.06";
  Write(path, "20040106" + std::string(54, ' ') + "\r\n" + "0,0" + std::string(59, ' ') + "\r\n");
  RecordingJob done(JOB_CONVERT_DAILY_BULK);
  done.AddFileName(path.c_str());
  EXPECT_EQ(RunOnWorker(done), 1u);
  EXPECT_EQ(PostedCommands(window_), (std::vector<WPARAM>{kPriceDataChangedCommand}));

  RecordingJob failed(JOB_CONVERT_DAILY_BULK);
  failed.AddFileName((path + "x").c_str());
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(RunOnWorker(failed), 0u);
  EXPECT_EQ(PostedCommands(window_), (std::vector<WPARAM>{kPriceDataChangedCommand}));
}

TEST_F(DataJobWorkerTest, OtherJobsTellNobody) {
  // On an empty table these jobs have nothing to do and end as done.
  for (WORD op : {JOB_IMPORT_DAILY_BULK, JOB_REBUILD_WEEKS, JOB_NEWEST_MONTH}) {
    RecordingJob job(op);
    EXPECT_EQ(RunOnWorker(job), 1u) << op;
  }
  RecordingJob unknown(5);  // an op without a body ends as failed
  EXPECT_EQ(RunOnWorker(unknown), 0u);
  EXPECT_TRUE(PostedCommands(window_).empty());
}

}  // namespace
