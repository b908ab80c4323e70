// The job dialog with jobs of the tests' own: the worker's calls and boxes carried out on the
// dialog's thread, the stop request, and the result.
#include "issuedata/data_job_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/controls.h"
#include "platform/afx/freed_memory.h"
#include "platform/afx/message_pump.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "resources/data_job_resources.h"
#include "tests/issuedata/job_dialog_run.h"
#include "tests/support/x_input.h"

namespace {

// A job dialog whose body is the test's, run on the worker thread.
class FakeJobDlg : public CDataJobDlg {
 public:
  FakeJobDlg(WORD op, std::function<DWORD(FakeJobDlg&)> body)
      : CDataJobDlg(op, "テスト用の題名"), body_(std::move(body)) {}
  std::atomic<bool> started{false};

  void PressStop() {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_JOB_STOP, BN_CLICKED), GetDlgItem(IDC_JOB_STOP)->m_hWnd);
  }
  // Enter, Escape and the close box.
  void PressKeys() {
    SendMessage(WM_COMMAND, IDOK, 0);
    SendMessage(WM_COMMAND, IDCANCEL, 0);
    SendMessage(WM_CLOSE);
  }

 protected:
  DWORD RunJob() override {
    started = true;
    return body_(*this);
  }

 private:
  std::function<DWORD(FakeJobDlg&)> body_;
};

TEST(DataJobDlgTest, WorkersCallsReachTheDialogAndACompletedJobEndsWithOne) {
  VirtualClock clock;
  FakeJobDlg dlg(JOB_CONVERT_DAILY_BULK, [](FakeJobDlg& job) -> DWORD {
    EXPECT_EQ(g_pRunningDataJob, &job);
    job.SetProgressRange(4);
    job.SetStatusText("DS200401.05");
    job.SetStatusText("DS200401.06");
    // The box is shown by the dialog's thread; its answer comes back here.
    return job.ShowMessageBox("途中経過", "確認", MB_OKCANCEL) == IDOK ? 1 : 0;
  });
  QueueJobRun(clock);
  CString status;
  CString title;
  CString caption;
  int pos = -1;
  testhooks::QueueCallback([&](const testhooks::Shown& box) {
    EXPECT_EQ(box.kind, testhooks::Kind::MessageBox);
    EXPECT_EQ(box.caption, "確認");
    dlg.GetDlgItemText(IDC_JOB_STATUS, status);
    dlg.GetDlgItemText(IDC_JOB_TITLE, title);
    dlg.GetWindowText(caption);
    pos = static_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_JOB_PROGRESS))->GetPos();
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_STREQ(status, "DS200401.06");
  EXPECT_STREQ(title, "テスト用の題名");
  EXPECT_STREQ(caption, "株価日々データ→株価データ変換");
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(g_pRunningDataJob, nullptr);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

TEST(DataJobDlgTest, TheHeapIsTrimmedAfterTheWorkerFreedWhatTheJobHeld) {
  // Set by the job's body on its worker when what it held is freed.
  static std::atomic<bool> freed{false};
  int trimsAfterTheFree = 0;
  SetHeapTrimWatch([&] { trimsAfterTheFree += freed ? 1 : 0; });
  for (const DWORD exitCode : {DWORD{1}, DWORD{0}}) {  // completed, failed
    SCOPED_TRACE(exitCode);
    freed = false;
    trimsAfterTheFree = 0;
    VirtualClock clock;
    {
      FakeJobDlg dlg(JOB_CONVERT_DAILY_BULK, [exitCode](FakeJobDlg&) -> DWORD {
        struct Held {
          ~Held() { freed = true; }
        };
        const auto images = std::make_unique<Held>();
        return exitCode;
      });
      QueueJobRun(clock);
      EXPECT_EQ(dlg.DoModal(), exitCode == 1 ? 1 : 2);
    }
    EXPECT_GT(trimsAfterTheFree, 0);
  }
  SetHeapTrimWatch(nullptr);
}

// A job dialog that notes each new status line the screen shows, with the clock's time.
class WatchedJobDlg : public FakeJobDlg {
 public:
  WatchedJobDlg(WORD op, VirtualClock& clock, std::function<DWORD(FakeJobDlg&)> body)
      : FakeJobDlg(op, std::move(body)), clock_(clock) {}
  struct Shown {
    ULONGLONG ms;
    int step;
  };
  std::vector<Shown> shown;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = FakeJobDlg::WindowProc(message, wParam, lParam);
    CString status;
    if (m_hWnd != 0 && GetDlgItem(IDC_JOB_STATUS) != nullptr) GetDlgItemText(IDC_JOB_STATUS, status);
    const int step = std::atoi(status);
    if (step > 0 && (shown.empty() || shown.back().step != step)) shown.push_back({clock_.TickMs(), step});
    return result;
  }

 private:
  VirtualClock& clock_;
};

TEST(DataJobDlgTest, ProgressReachesTheScreenAtAPaceOfTimeAndEndsAsItLastStood) {
  VirtualClock clock;
  // A step each millisecond of the clock, which only the job moves while it runs.
  constexpr int kSteps = 3025;
  WatchedJobDlg dlg(JOB_ANALYSIS, clock, [&](FakeJobDlg& job) -> DWORD {
    job.SetProgressRange(kSteps);
    for (int i = 1; i <= kSteps; ++i) {
      clock.Skip(1);
      job.SetStatusText(std::to_string(i).c_str());
    }
    return 1;
  });
  int pos = -1;
  QueueJobRun(
      clock,
      [&](CDialog& d) {
        clock.Advance(100);  // the first poll starts the worker; the clock is the job's from here on
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (d.IsWindowVisible() && std::chrono::steady_clock::now() < limit) {
          WaitForQueue(10);
          PumpPendingMessages();
        }
      },
      [&](CDialog& d) { pos = static_cast<CProgressCtrl*>(d.GetDlgItem(IDC_JOB_PROGRESS))->GetPos(); });
  EXPECT_EQ(dlg.DoModal(), 1);
  // Each 50 ms of the job a hand-over shows the step it stands at, none sooner; the end shows the
  // last step whenever it comes.
  ASSERT_FALSE(dlg.shown.empty());
  EXPECT_EQ(dlg.shown.back().step, kSteps);
  EXPECT_EQ(pos, kSteps);
  EXPECT_EQ(dlg.shown.front().step, 50);
  for (std::size_t i = 1; i < dlg.shown.size(); ++i) {
    const ULONGLONG gap = dlg.shown[i].ms - dlg.shown[i - 1].ms;
    const std::string steps = std::to_string(dlg.shown[i - 1].step) + " to " + std::to_string(dlg.shown[i].step);
    EXPECT_LE(gap, 51u) << steps;
    if (i + 1 < dlg.shown.size()) {
      EXPECT_GE(gap, 50u) << steps;
    }
  }
}

TEST(DataJobDlgTest, TheDialogEndsWhenTheJobEndsWithoutWaitingForItsNextPoll) {
  VirtualClock clock;
  FakeJobDlg dlg(JOB_ANALYSIS, [](FakeJobDlg&) -> DWORD { return 1; });
  bool endedBeforeAPoll = false;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CWnd* d = CWnd::FromHandle(shown.window);
    clock.Advance(100);  // the first poll starts the worker; the clock stands from here on
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (d->IsWindowVisible() && std::chrono::steady_clock::now() < limit) {
      PumpPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    endedBeforeAPoll = !d->IsWindowVisible();
    if (!endedBeforeAPoll) {
      EXPECT_TRUE(RunUntil(clock, [d] { return !d->IsWindowVisible(); }));
    }
    return 0;
  });
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_TRUE(endedBeforeAPoll);
}

TEST(DataJobDlgTest, StopButtonEnterEscapeAndCloseOnlyAskTheJobToStop) {
  VirtualClock clock;
  int questions = 0;
  FakeJobDlg dlg(JOB_SAVE_PRICES, [&](FakeJobDlg& job) -> DWORD {
    // A checkpoint per item; the stop request is taken only there.
    for (;;) {
      while (!job.CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++questions;
      if (job.ConfirmCancel(RunningDataJob::GetJobName(job.op), "保存", -1) == 0) return 0;
    }
  });
  bool openAfterKeys = false;
  QueueJobRun(clock, [&](CDialog& d) {
    // The worker starts at the dialog's first poll.
    EXPECT_TRUE(RunUntil(clock, [&] { return dlg.started.load(); }));
    dlg.PressKeys();
    openAfterKeys = d.IsWindowVisible() && d.IsModalRunning();
  });
  const std::string question = "株価データ保存を終了します。よろしいですか？";
  testhooks::QueueCallback([&](const testhooks::Shown& box) {
    EXPECT_EQ(box.text, question);
    EXPECT_EQ(box.caption, kDataJobAppTitle);
    dlg.PressStop();  // asked again after going on
    return IDNO;
  });
  testhooks::QueueButton(IDYES);
  EXPECT_EQ(dlg.DoModal(), 2);
  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(questions, 2);
}

TEST(DataJobDlgTest, AJobThatFailsOrHasNoBodyEndsWithTwo) {
  VirtualClock clock;
  FakeJobDlg failing(JOB_DELETE_PRICES, [](FakeJobDlg& job) -> DWORD {
    job.SetProgressRange(10);
    job.StepProgress();
    return 0;  // part of the work was done
  });
  QueueJobRun(clock);
  EXPECT_EQ(failing.DoModal(), 2);
  // The real worker: an op that has a caption only.
  CDataJobDlg none(JOB_MAKE_MARGIN_WEEKLY, "");
  QueueJobRun(clock);
  EXPECT_EQ(none.DoModal(), 2);
  EXPECT_EQ(g_pRunningDataJob, nullptr);
}

TEST(DataJobDlgTest, TheDailyBulkJobWorksOnACopyOfTheIssueTable) {
  VirtualClock clock;
  for (WORD code : {7203, 6758}) IssueEntryTable[theIssueTable.AddIssueSlot()]->code = code;
  FakeJobDlg dlg(JOB_MAKE_DAILY_BULK, [](FakeJobDlg& job) -> DWORD {
    EXPECT_EQ(job.issueSnapshot.entries.size(), 2u);
    job.issueSnapshot.entries[1].status |= ISSUE_QUOTED_TODAY;
    // The live table is not touched while the job runs.
    EXPECT_EQ(IssueEntryTable[1]->status & ISSUE_QUOTED_TODAY, 0);
    return 0;
  });
  QueueJobRun(clock);
  EXPECT_EQ(dlg.DoModal(), 2);
  EXPECT_EQ(IssueEntryTable[0]->status & ISSUE_QUOTED_TODAY, 0);
  EXPECT_NE(IssueEntryTable[1]->status & ISSUE_QUOTED_TODAY, 0);
  for (int i = 0; i < 2; ++i) FreeIssueSlot(static_cast<SHORT>(i));
  theIssueTable.IssueCount = 0;
}

// A job dialog that tells where its stop button is on the screen, asked from the job's thread.
class PlacedJobDlg : public FakeJobDlg {
 public:
  using FakeJobDlg::FakeJobDlg;
  static constexpr UINT WM_PLACE_STOP = WM_APP + 0x1f0;
  // Asks the dialog's thread for the stop button's centre (SendMessage waits for the answer).
  void PlaceStop() { SendMessage(WM_PLACE_STOP); }
  std::atomic<int> stopX{0}, stopY{0};
  std::atomic<bool> placed{false};

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnPlaceStop(WPARAM, LPARAM) {
    CRect r;
    GetDlgItem(IDC_JOB_STOP)->GetWindowRect(&r);
    stopX = r.CenterPoint().x;
    stopY = r.CenterPoint().y;
    placed = true;
    return 0;
  }
};

BEGIN_MESSAGE_MAP(PlacedJobDlg, FakeJobDlg)
ON_MESSAGE(WM_PLACE_STOP, OnPlaceStop)
END_MESSAGE_MAP()

// On X: a person's click on the stop button and Enter only ask the job to stop; the job's
// question is answered with the box's own keys, No going on and Yes stopping.
TEST(DataJobDlgOnX, RealClickOnStopAndEnterAskTheJobToStop) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  int questions = 0;
  PlacedJobDlg dlg(JOB_SAVE_PRICES, [&](FakeJobDlg& job) -> DWORD {
    static_cast<PlacedJobDlg&>(job).PlaceStop();
    for (;;) {
      while (!job.CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ++questions;
      if (job.ConfirmCancel(RunningDataJob::GetJobName(job.op), "保存", -1) == 0) return 0;
    }
  });
  const std::string caption = Cp932ToUtf8(RunningDataJob::GetJobName(JOB_SAVE_PRICES));
  const std::string question = Cp932ToUtf8(kDataJobAppTitle);
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption));
    ASSERT_TRUE(x.WaitUntil([&] { return dlg.placed.load(); }));
    ASSERT_TRUE(dlg.placed);
    x.Click(dlg.stopX, dlg.stopY);
    ASSERT_TRUE(x.WaitForFocus(question));
    x.Key("Right");  // to No
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(question));
    ASSERT_TRUE(x.WaitForFocus(caption));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(question));
    x.Key("Return");  // Yes
  });
  EXPECT_EQ(dlg.DoModal(), 2);
  driver.Join();
  EXPECT_EQ(questions, 2);
}

}  // namespace
