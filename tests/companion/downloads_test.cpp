// The companion's downloads as the main program drives them through the form's messages: the
// file loop and its stop, and the past-data threads with their progress text, their reports and
// their stops, on real threads against a service whose calls the test lets through one by one.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "companion/norrow_main.h"
#include "platform/vcl/label.h"
#include "platform/vcl/timer.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "protocol/field_text.h"
#include "tests/companion/norrow_form_fixture.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

// Dates a download thread may get past: a call for a date not let through waits (at most 30 s).
class Gate {
 public:
  void Open(std::int32_t date) {
    {
      std::lock_guard lock(mutex_);
      open_.insert(date);
    }
    changed_.notify_all();
  }
  // Every date from now on (a test that ends lets its threads finish).
  void OpenAll() {
    {
      std::lock_guard lock(mutex_);
      all_ = true;
    }
    changed_.notify_all();
  }
  void Pass(std::int32_t date) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(30), [&] { return all_ || open_.count(date) != 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::int32_t> open_;
  bool all_ = false;
};

// Monday 5 to Wednesday 7 January 2026, the three Fridays from the 9th (the weeks' last trading
// days, for the margin balances), and a weekend without trading.
constexpr std::int32_t kMon = 20260105, kTue = 20260106, kWed = 20260107;
constexpr std::int32_t kFri = 20260109, kThirdFri = 20260123;
constexpr std::int32_t kSat = 20260110, kSun = 20260111;
constexpr LPARAM kIssue1300 = 13000001;  // code 1300 on exchange flags 1

Posted Progress(WPARAM code, LPARAM value) { return {WM_NORROW_PROGRESS, code, value}; }
Posted Failed(WPARAM code, LPARAM value) { return {WM_NORROW_FAILED, code, value}; }

// The two bulk jobs side by side.
struct BulkJob {
  UINT start;
  std::int32_t first, last;  // a range of three dates of the job, from first
  LPARAM stop;
  WPARAM failed, failedProgress, done, ended;
  const char* stoppedText;  // command 20 while a thread runs
  const char* idleText;     // command 20 while none runs
  TTimer* TNorrowMain::*timer;
  TThread* TNorrowMain::*thread;
};
const BulkJob kBulkJobs[] = {
    {WM_NORROW_GET_DAILY_DATA, kMon, kWed, kNorrowJobDaily, kFailedDaily, kProgressDailyFailed, kProgressDailyDone,
     kProgressDailyEnded, "日々データ取得中断", "日々データ取得終了", &TNorrowMain::DayDataTimer,
     &TNorrowMain::dailyThread},
    {WM_NORROW_GET_MARGIN_DATA, kMon, kThirdFri, kNorrowJobMargin, kFailedMargin, kProgressMarginFailed, kProgressMarginDone,
     kProgressMarginEnded, "信用残データ取得中断", "信用残データ取得終了", &TNorrowMain::CreditDataTimer,
     &TNorrowMain::marginThread},
};

class Downloads : public NorrowMainTest {
 protected:
  void SetUp() override {
    MakeForm();
    service_.past = [this](const PastDataRequest&, std::int32_t date) {
      gate_.Pass(date);
      return failing_.count(date) ? 1 : 0;
    };
  }
  void TearDown() override {
    // The threads end before the gate and the main window go.
    gate_.OpenAll();
    Application->FreeForms();
  }
  void StoreRequest(std::int32_t kind) {
    PastDataRequest request{};
    request.kind = kind;
    CopyToZeroField(request.folder, "/data/TempDt");
    CopyToZeroField(request.account, "past");
    CopyToZeroField(request.accountPassword, "secret");
    CopyToZeroField(request.hostSet, "test");
    Answer(request, COPYKIND_PAST_DATA_REQUEST);
  }
  bool CallsReach(std::size_t n) {
    return ProcessUntilDone([&] { return service_.PastCalls().size() >= n; });
  }
  bool ReportsReach(std::size_t n) {
    return ProcessUntilDone([&] { return main_.reports.size() >= n; });
  }
  Cp932Text Text() const { return Cp932Text(form_->PastDataMessageLbl->Caption()); }

  MainWindow main_;
  Gate gate_;
  std::set<std::int32_t> failing_;  // set before the thread starts
};

TEST_F(Downloads, RangeWithoutTradingDatesOnlyReportsTheFailurePair) {
  StoreRequest(1);
  for (const BulkJob& job : kBulkJobs) {
    main_.reports.clear();
    Post(job.start, kSat, kSun);
    PumpPendingMessages();
    EXPECT_EQ(main_.reports, (std::vector<Posted>{Failed(job.failed, -1), Progress(job.failedProgress, -1)}));
    EXPECT_EQ(form_->*job.thread, nullptr);
    EXPECT_FALSE((form_->*job.timer)->Enabled());
  }
  EXPECT_TRUE(service_.PastCalls().empty());
}

TEST_F(Downloads, StopAfterTheFirstOfThreeDatesEndsTheJobAfterThatDate) {
  StoreRequest(1);
  PictureFolder pictures;
  for (const BulkJob& job : kBulkJobs) {
    SCOPED_TRACE(job.start);
    const std::size_t calls = service_.PastCalls().size();
    main_.reports.clear();
    Post(job.start, job.first, job.last);
    ASSERT_TRUE(CallsReach(calls + 1));
    EXPECT_TRUE((form_->*job.timer)->Enabled());
    EXPECT_TRUE(form_->PastDataMessageLbl->Visible());
    if (job.start == WM_NORROW_GET_DAILY_DATA) {
      EXPECT_EQ(Text(), Cp932Text("日々データ取得中"));
      form_->Show();
      // The picture shows the job's text where its label stands.
      CWnd* window = CWnd::FromHandle(form_->Handle());
      EXPECT_EQ(UnshownInSavedPicture(window, pictures + "norrow-daily-data.png"), "");
      const SavedPicture picture(pictures + "norrow-daily-data.png");
      const CRect label = PlaceInPicture(picture, window, CWnd::FromHandle(form_->PastDataMessageLbl->Handle()));
      EXPECT_GT(OffGroundPixels(picture.Pixels(label)), 20u);
    }
    Post(WM_NORROW_COMMAND, kNorrowStopJob, job.stop);
    EXPECT_EQ(Text(), Cp932Text(job.stoppedText));
    const std::int32_t date = service_.PastCalls().back().date;
    gate_.Open(date);
    ASSERT_TRUE(ReportsReach(2));
    ASSERT_TRUE(ProcessUntilDone([&] { return form_->*job.thread == nullptr; }));
    EXPECT_EQ(date, job.start == WM_NORROW_GET_DAILY_DATA ? kMon : kFri);
    EXPECT_EQ(main_.reports, (std::vector<Posted>{Progress(job.done, date), Progress(job.ended, 1)}));
    EXPECT_EQ(service_.PastCalls().size(), calls + 1) << "the other dates are not fetched";
    EXPECT_FALSE(form_->PastDataMessageLbl->Visible());
    EXPECT_FALSE((form_->*job.timer)->Enabled());
  }
}

TEST_F(Downloads, StopWithoutARunningThreadOnlySaysTheJobHasEnded) {
  for (const BulkJob& job : kBulkJobs) {
    Post(WM_NORROW_COMMAND, kNorrowStopJob, job.stop);
    EXPECT_EQ(Text(), Cp932Text(job.idleText));
    EXPECT_TRUE(form_->PastDataMessageLbl->Visible());
  }
  Post(WM_NORROW_COMMAND, kNorrowStopJob, kNorrowJobOneIssue);
  EXPECT_TRUE(main_.reports.empty());
}

TEST_F(Downloads, NextDatesThreadStartsWhileTheLastOneFinishesAndTheStopReachesIt) {
  StoreRequest(1);
  failing_ = {kTue};
  Post(WM_NORROW_GET_DAILY_DATA, kMon, kMon);
  ASSERT_TRUE(CallsReach(1));
  TThread* first = form_->dailyThread;
  // The next request changes the stored request: the running thread keeps its own copy.
  StoreRequest(8);
  Post(WM_NORROW_GET_DAILY_DATA, kTue, kWed);
  ASSERT_TRUE(CallsReach(2));
  TThread* second = form_->dailyThread;
  EXPECT_NE(second, first);
  gate_.Open(kMon);
  ASSERT_TRUE(ReportsReach(2));
  EXPECT_EQ(main_.reports, (std::vector<Posted>{Progress(kProgressDailyDone, kMon), Progress(kProgressDailyEnded, 1)}));
  // Once the first one has ended wholly, the form still names the second.
  ASSERT_TRUE(ProcessUntilDone([&] { return first->Finished(); }));
  EXPECT_EQ(form_->dailyThread, second);
  Post(WM_NORROW_COMMAND, kNorrowStopJob, kNorrowJobDaily);
  gate_.Open(kTue);
  ASSERT_TRUE(ReportsReach(5));
  EXPECT_EQ(std::vector<Posted>(main_.reports.begin() + 2, main_.reports.end()),
            (std::vector<Posted>{Failed(kFailedDaily, kTue), Progress(kProgressDailyFailed, kTue),
                                 Progress(kProgressDailyEnded, 0)}));
  const std::vector<PastCall> calls = service_.PastCalls();
  ASSERT_EQ(calls.size(), 2u) << "the stopped thread leaves the Wednesday";
  EXPECT_EQ(calls[0].request.kind, 1);
  EXPECT_EQ(calls[1].request.kind, 8);
}

TEST_F(Downloads, OneIssueTakesItsCodeAndFlagsFromTheCommand) {
  Post(WM_NORROW_COMMAND, kNorrowPastData, kIssue1300);
  EXPECT_EQ(main_.reports, std::vector<Posted>{Progress(kProgressNoPastDataRequest, 0)});
  EXPECT_TRUE(service_.PastCalls().empty());

  StoreRequest(7);
  gate_.Open(0);
  struct Case {
    bool fails;
    std::vector<Posted> reports;
  } cases[] = {{false, {Progress(kProgressPastDataDone, kIssue1300)}},
               {true, {Failed(kFailedPastData, kIssue1300), Progress(kProgressPastDataFailed, kIssue1300)}}};
  for (const Case& c : cases) {
    main_.reports.clear();
    if (c.fails) failing_ = {0};
    Post(WM_NORROW_COMMAND, kNorrowPastData, kIssue1300);
    ASSERT_TRUE(ReportsReach(c.reports.size()));
    ASSERT_TRUE(ProcessUntilDone([&] { return form_->pastStockThread == nullptr; }));
    EXPECT_EQ(main_.reports, c.reports);
    EXPECT_FALSE(form_->PastDataMessageLbl->Visible());
  }
  const PastDataRequest seen = service_.PastCalls().back().request;
  EXPECT_EQ(seen.kind, 7);
  EXPECT_EQ(seen.code, 1300);
  EXPECT_EQ(seen.exchangeFlags, 1);
  EXPECT_EQ(FieldText(seen.folder), "/data/TempDt");
  EXPECT_EQ(FieldText(seen.account), "past");
  EXPECT_EQ(FieldText(seen.hostSet), "") << "the host set is not passed on";
}

TEST_F(Downloads, WithoutTheMainWindowAThreadShowsItsTextAndLeavesTheFormsFlags) {
  main_.Close();
  StoreRequest(7);
  failing_ = {0};
  gate_.Open(0);
  Post(WM_NORROW_COMMAND, kNorrowAttach, 0);
  testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "Zuduzude", .button = IDOK});
  Post(WM_NORROW_COMMAND, kNorrowPastData, kIssue1300);
  ASSERT_TRUE(ProcessUntilDone([&] { return !testhooks::ShownSoFar().empty() && form_->pastStockThread == nullptr; }));
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar()[0].text),
            Cp932Text("指定の取引所コード[1]、証券コード[1300]の過去データが取得できませんでした"));
  EXPECT_TRUE(form_->Core().State().startedByMain);
  EXPECT_FALSE(form_->Core().State().stopping);
}

TEST_F(Downloads, ClosingTheFormStopsAndWaitsForItsThreads) {
  StoreRequest(1);
  Post(WM_NORROW_GET_DAILY_DATA, kMon, kWed);
  Post(WM_NORROW_GET_MARGIN_DATA, kMon, kThirdFri);
  ASSERT_TRUE(CallsReach(2));
  // The threads wait in their first call, so they are there until the gates open: once both are
  // asked to end.
  TThread* const daily = form_->dailyThread;
  TThread* const margin = form_->marginThread;
  ASSERT_TRUE(daily != nullptr && margin != nullptr);
  std::thread later([this, daily, margin] {
    while (!daily->Terminated() || !margin->Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gate_.Open(kMon);
    gate_.Open(kFri);
  });
  TCloseAction action = TCloseAction::caNone;
  form_->FormClose(action);
  later.join();
  EXPECT_EQ(form_->dailyThread, nullptr);
  EXPECT_EQ(form_->marginThread, nullptr);
  EXPECT_EQ(service_.PastCalls().size(), 2u) << "each stopped after its current date";
}

TEST_F(Downloads, FileLoopStopsAfterTheFileDuringWhichTheStopCame) {
  ScratchFolder site;
  ScratchFolder local;
  std::filesystem::create_directories(site + "data/issue");
  for (const char* name : {"mcode1.dat", "mcode2.dat"}) site.Put(std::string("data/issue/") + name, name);
  LoopbackFileServer server(site.path());
  ASSERT_TRUE(server.Start());
  Answer(*DownloadOrder(server.Host(), "/data/issue", local.path(), {"mcode1.dat", "mcode2.dat"}),
         COPYKIND_DOWNLOAD_ORDER);
  // Both wait in the queue: the stop is taken while the first file is fetched.
  PostMessage(form_->Handle(), WM_NORROW_COMMAND, kNorrowDownloadFiles, 0);
  PostMessage(form_->Handle(), WM_NORROW_COMMAND, kNorrowStopJob, kNorrowJobFiles);
  ASSERT_TRUE(ReportsReach(2));
  EXPECT_EQ(main_.reports, (std::vector<Posted>{Progress(kProgressFileDone, 1), Progress(kProgressFilesEnded, 0)}));
  EXPECT_EQ(local.Get("mcode1.dat"), "mcode1.dat");
  EXPECT_FALSE(local.Has("mcode2.dat"));
}

}  // namespace
