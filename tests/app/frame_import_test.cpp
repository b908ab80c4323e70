// The after-close import driven through the main frame on a virtual clock: the save window's
// release or command 1716, the data jobs each under its dialog, the end step and its box, the end
// of an automatic start, the aborts, the margin week, the converter and command 1113.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/engine/bda_mgr.h"
#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/start_mode.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/clock.h"
#include "platform/win/safe_write.h"
#include "realtime/engine/quote_state.h"
#include "realtime/engine/unfinished_import.h"
#include "realtime/rcv_save_frame.h"
#include "resources/data_job_resources.h"
#include "tests/app/frame_downloads_fixture.h"
#include "platform/afx/common_controls.h"
#include "platform/afx/message_box.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/thread_mount.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/price_files.h"
#include "tests/support/recording_shell.h"

namespace {

constexpr BrandId kNikkei{1001, 0, 0};
constexpr BrandId kKyokuyo{1301, 0, 0};
constexpr char kSaveDone[] = "受信データの保存が終了しました。";

struct PowerOffCounter : RecordingShell {
  BOOL PowerOff() override {
    ++powerOffs;
    return TRUE;
  }
  int powerOffs = 0;
};

class FrameImportTest : public FrameDownloadsFixture {
 protected:
  // Counts the syncs of the price folder made on the window thread and those made while a data job
  // runs, until the watch is taken off (SetFileSystemSyncWatch({})).
  static void CountPriceFolderSyncs(int& onTheWindowThread, int& underAJob) {
    SetFileSystemSyncWatch([&onTheWindowThread, &underAJob, prices = std::string(theIssueTable.PriceFolder),
                            window = std::this_thread::get_id()](const std::string& path) {
      if (path.rfind(prices, 0) != 0) return;
      if (std::this_thread::get_id() == window) ++onTheWindowThread;
      if (g_pRunningDataJob != nullptr) ++underAJob;
    });
  }
  void SetUp() override {
    FrameDownloadsFixture::SetUp();
    // Friday 2027-01-08, after the close.
    ASSERT_TRUE(clock_.SetLocal(2027, 1, 8, 18, 0));
    SetShellService(&shell_);
  }
  void TearDown() override {
    companion_.Close();
    FrameDownloadsFixture::TearDown();
    SetShellService(nullptr);
    SysEnv::Receive::AutoQuery = 0;
    SysEnv::Receive::AutoDConv = 0;
    SysEnv::Common::ActiveDat = 0;
    g_bBlockApplied = 0;
    g_nStartMode = 4;
    g_nOpenDataEditors = 0;
    testhooks::Reset();
  }

  // The frame with the day's quotes of every issue received (quote day 8) and 1301's file holding
  // days from Monday 30 November to Wednesday 30 December, weeks to the 25th and months to November:
  // the import of the 8th completes the week of the 1st before it, December and its own week.
  CVtr_Frame* OpenWithQuotes() {
    CVtr_Frame* f = OpenLoggedIn();
    theIssueTable.ManagedMarkets &= ~0x100u;
    SysEnv::Receive::AutoQuery = 0;
    SysEnv::Receive::AutoDConv = 0;
    g_nStartMode = 4;  // a normal start
    std::filesystem::create_directories(std::string(theIssueTable.PriceFolder) + "DAYDT");
    PriceBlock days{};
    days.records[days.count++] = PriceRecord{20261130, 500, 510, 490, 505, 1000.0f, 1.0f};
    for (int d = 1; d <= 30; ++d) {
      const int weekday = (d + 1) % 7;  // the 1st is a Tuesday
      if (weekday != 0 && weekday != 6) days.records[days.count++] = PriceRecord{20261200 + d, 500, 510, 490, 505, 1000.0f, 1.0f};
    }
    PriceBlock weeks{};
    for (LONG d : {20261204, 20261211, 20261218, 20261225}) weeks.records[weeks.count++] = PriceRecord{d, 500, 510, 490, 505, 5000.0f, 1.0f};
    PriceBlock months{};
    months.records[months.count++] = PriceRecord{20261130, 480, 520, 470, 500, 20000.0f, 1.0f};
    // The index's file too: the analysis takes its trading days from it.
    for (BrandId id : {kNikkei, kKyokuyo}) {
      WriteTestRing(theIssueTable.PriceFolder, id, days);
      WriteTestRing(theIssueTable.PriceFolder, id, weeks, kWeeklyRingFirst);
      WriteTestRing(theIssueTable.PriceFolder, id, months, kMonthlyRingFirst);
    }
    theIssueTable.QuoteDay = 8;
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) {
      IssueEntry& e = *IssueEntryTable[i];
      e.status |= ISSUE_HAS_QUOTE;
      e.quoteDay = 8;
      e.open = 600;
      e.high = 620;
      e.low = 590;
      e.current = 610;
      e.volume = 3000;
    }
    return f;
  }
  // Answers whatever the import shows, as a person who lets every job run would: each job's dialog
  // is served until it ends (the stop button pressed first for the op stopAt), each question is
  // answered Yes and each box OK, the download's progress dialog is closed at once.
  // atDownload runs inside the progress dialog instead of its end (it ends it some other way).
  void AnswerEverything(WORD stopAt = 0xFFFF, std::function<void()> atDownload = {}) {
    for (int i = 0; i < 40; ++i) {
      testhooks::QueueCallback([this, stopAt, atDownload](const testhooks::Shown& shown) {
        if (shown.kind != testhooks::Kind::MessageBox) {
          if (shown.dialogId == static_cast<int>(IDD_PAST_DATA_PROGRESS)) {
            seen_.push_back("download");
            atDownload ? atDownload() : PastDataProgressDlg().Finish();
            return 0;
          }
          auto* job = dynamic_cast<CDataJobDlg*>(CWnd::FromHandle(shown.window));
          if (job == nullptr) return IDCANCEL;
          seen_.push_back("job " + std::to_string(job->op));
          // Each job's dialog opens ready for its stop button.
          EXPECT_TRUE(job->IsWindowEnabled());
          CWnd* stop = job->GetDlgItem(IDC_JOB_STOP);
          EXPECT_TRUE(stop != nullptr && stop->IsWindowEnabled() && stop->IsWindowVisible());
          if (job->op == stopAt) {
            EXPECT_EQ(UnshownInSavedPicture(job, pictures_ + "import-job-dialog.png"), "");
          }
          if (job->op == JOB_ANALYSIS) analysisTitles_.push_back(Cp932ToUtf8(job->Title()));
          if (job->op == stopAt) job->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_JOB_STOP, BN_CLICKED), 0);
          Serve(job);
          jobEnds_.push_back(EndOf(*job));
          return 0;
        }
        seen_.push_back(shown.text);
        boxCaptions_.push_back(shown.caption);
        return shown.buttons == MB_YESNO || shown.buttons == MB_YESNOCANCEL ? IDYES : IDOK;
      });
    }
  }
  void Serve(CDialog* d) {
    const ULONGLONG deadline = RealTickCount64() + 60000;
    while (d->IsWindowVisible() && RealTickCount64() < deadline) {
      clock_.Advance(100);
      PumpPendingMessages();
    }
  }
  // How a job's dialog stood when its job had ended.
  struct JobEnd {
    WORD op;
    std::string status;  // UTF-8
    bool barFull;
    bool stopShown;
  };
  static JobEnd EndOf(CDataJobDlg& job) {
    CString status;
    job.GetDlgItemText(IDC_JOB_STATUS, status);
    int lower = 0, upper = 0;
    auto* bar = static_cast<CProgressCtrl*>(job.GetDlgItem(IDC_JOB_PROGRESS));
    bar->GetRange(lower, upper);
    return {job.op, Cp932ToUtf8(status.GetString()), upper > lower && bar->GetPos() == upper,
            (job.GetDlgItem(IDC_JOB_STOP)->GetStyle() & WS_VISIBLE) != 0};
  }
  // What was shown since the answers were queued, boxes by their text, as UTF-8.
  std::vector<std::string> Seen() const { return ToUtf8(seen_); }
  static std::vector<std::string> ToUtf8(const std::vector<std::string>& texts) {
    std::vector<std::string> converted;
    for (const std::string& t : texts) converted.push_back(Cp932ToUtf8(t));
    return converted;
  }
  static std::vector<std::string> Utf8(std::initializer_list<const char*> texts) {
    std::vector<std::string> converted;
    for (const char* t : texts) converted.push_back(Cp932ToUtf8(t));
    return converted;
  }
  // An automatic start of mode: the import released at once, every job let run. True when the
  // frame closed (and deleted itself).
  bool RunAutomaticStart(WORD mode) {
    const HWND frame = OpenWithQuotes()->m_hWnd;
    AnswerEverything();
    g_nStartMode = mode;
    g_pImportManager->StartImport();
    g_bBlockApplied = 1;
    clock_.Advance(1000);  // the release
    clock_.Advance(1000);  // the end step
    PumpPendingMessages();
    if (::IsWindow(frame)) return false;
    frame_ = nullptr;
    return true;
  }
  // The companion was told to stop polling before it was told to detach (the frame's own close
  // only detaches it).
  bool CompanionStoppedAndQuit() {
    bool stopped = false;
    for (const CompanionMessage& m : companion_.Received()) {
      stopped |= m.message == WM_NORROW_STOP_POLLING;
      if (m.message == WM_NORROW_COMMAND && m.wParam == kNorrowAttach && m.lParam == 1) return stopped;
    }
    return false;
  }

  std::string DailyFile() const { return std::string(theIssueTable.PriceFolder) + "DAYDT/DS202701.08"; }
  static std::vector<LONG> RingDates(int firstSlot) {
    PriceBlock block{};
    EXPECT_EQ(PBS_ReadBrandDataSel(theIssueTable.PriceFolder, kKyokuyo, &block, firstSlot), 0);
    std::vector<LONG> dates;
    for (int i = 0; i < block.count; ++i) dates.push_back(block.records[i].date);
    return dates;
  }

  VirtualClock clock_;
  PowerOffCounter shell_;
  ScriptedCompanion companion_;
  std::vector<std::string> seen_;
  std::vector<std::string> boxCaptions_;
  std::vector<std::string> analysisTitles_;
  std::vector<JobEnd> jobEnds_;
  PictureFolder pictures_;
};

TEST_F(FrameImportTest, Command1114And1716RunEveryJobInOrderAndEndWithTheBoxOfTheDay) {
  CVtr_Frame* f = OpenWithQuotes();
  AnswerEverything();
  f->SendMessage(WM_COMMAND, 1114, 0);
  EXPECT_EQ(g_nStartMode, 4);
  EXPECT_TRUE(g_pImportManager->ImportWaiting());
  EXPECT_EQ(g_pImportManager->PipelineState(), 1u);
  EXPECT_EQ(Cp932Text(g_pImportManager->StatusText()), Cp932Text("取り込みを開始しました。"));
  ASSERT_NE(g_pImportManager->m_pSaveWnd, nullptr);

  // No block was applied: only the user's request releases the save.
  f->SendMessage(WM_COMMAND, 1716, 0);
  clock_.Advance(1000);
  clock_.Advance(1000);  // the end step, after the jobs moved the clock
  EXPECT_EQ(g_pImportManager->m_pSaveWnd, nullptr);
  EXPECT_EQ(Seen(), Utf8({"受信データ保存を終了させます。なお、この作業による取込終了は中断とはなりません。\n\nよろしいですか？",
                          "job 36", "job 1", "job 3", "job 37", "job 1", kSaveDone}));
  EXPECT_EQ(Cp932Text(boxCaptions_.back()), Cp932Text("株価データ追加"));
  EXPECT_EQ(g_pImportManager->m_importState, 0u);
  EXPECT_EQ(g_pImportManager->PipelineState(), 0u);

  EXPECT_TRUE(std::filesystem::exists(DailyFile()));
  EXPECT_EQ(RingDates(kDailyRingFirst).back(), 20270108);
  const std::vector<LONG> weeks = RingDates(kWeeklyRingFirst);
  ASSERT_GE(weeks.size(), 2u);
  EXPECT_EQ(std::vector<LONG>(weeks.end() - 2, weeks.end()), (std::vector<LONG>{20270101, 20270108}));
  EXPECT_EQ(RingDates(kMonthlyRingFirst).back(), 20261231);
  EXPECT_EQ(shell_.powerOffs, 0);
  EXPECT_NE(f->m_hWnd, 0u);
}

// The price files the jobs kept are written on the worker of the job that ends the batch (the
// newest week's, after the import), under its dialog: its status line says so, its bar goes over
// every file and no stop button stands. The window thread syncs none of them.
TEST_F(FrameImportTest, TheKeptPriceFilesAreWrittenUnderTheDialogOfTheLastJob) {
  OpenWithQuotes();
  int syncsOnTheWindowThread = 0, syncsUnderAJob = 0;
  CountPriceFolderSyncs(syncsOnTheWindowThread, syncsUnderAJob);
  AnswerEverything();
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 1);
  clock_.Advance(1000);
  clock_.Advance(1000);  // the end step
  SetFileSystemSyncWatch({});
  ASSERT_EQ(Seen(), Utf8({"job 36", "job 1", "job 3", "job 37", "job 1", kSaveDone}));
  EXPECT_EQ(syncsOnTheWindowThread, 0);
  EXPECT_GE(syncsUnderAJob, 2);  // before the renames and after them
  ASSERT_EQ(jobEnds_.size(), 5u);
  const JobEnd& last = jobEnds_.back();
  EXPECT_EQ(last.op, JOB_NEWEST_WEEK);
  EXPECT_EQ(last.status, Cp932ToUtf8(kBatchCommitStatus));
  EXPECT_TRUE(last.barFull);
  EXPECT_FALSE(last.stopShown);
  for (std::size_t i = 0; i + 1 < jobEnds_.size(); ++i) {
    EXPECT_NE(jobEnds_[i].status, last.status) << "job " << jobEnds_[i].op;
    EXPECT_TRUE(jobEnds_[i].stopShown) << "job " << jobEnds_[i].op;
  }
  EXPECT_EQ(RingDates(kDailyRingFirst).back(), 20270108);
}

// A job of the import that ends without completing writes the price files kept so far on its own
// worker, under its dialog, before the end box: the window thread syncs none of them. One case for
// each job of the import that may end so.
class FrameImportStopTest : public FrameImportTest, public testing::WithParamInterface<WORD> {};

TEST_P(FrameImportStopTest, AJobThatDoesNotCompleteWritesTheKeptFilesUnderItsDialog) {
  OpenWithQuotes();
  int syncsOnTheWindowThread = 0, syncsUnderAJob = 0;
  CountPriceFolderSyncs(syncsOnTheWindowThread, syncsUnderAJob);
  AnswerEverything(GetParam());
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 1);
  clock_.Advance(1000);
  clock_.Advance(1000);  // the end step
  SetFileSystemSyncWatch({});
  ASSERT_FALSE(Seen().empty());
  EXPECT_NE(Seen().back().find(Cp932ToUtf8("が完了しなかったため")), std::string::npos) << Seen().back();
  EXPECT_EQ(syncsOnTheWindowThread, 0);
  EXPECT_GE(syncsUnderAJob, 1);
}

INSTANTIATE_TEST_SUITE_P(Jobs, FrameImportStopTest, testing::Values(JOB_NEWEST_WEEK, JOB_NEWEST_MONTH, JOB_IMPORT_DAILY_BULK),
                         [](const testing::TestParamInfo<WORD>& info) {
                           return std::string(info.param == JOB_NEWEST_WEEK    ? "TheWeekBeforeTheDay"
                                              : info.param == JOB_NEWEST_MONTH ? "TheMonth"
                                                                               : "TheDay");
                         });

constexpr char kImportStopped[] =
    "受信データの保存を途中で終了しました。\n\n「株価日々データ→株価データ変換」が完了しなかったため、"
    "株価データへの取り込みは完了していません。";

TEST_F(FrameImportTest, AJobStoppedInItsDialogEndsWithABoxSayingSoAndNoAutomaticEnd) {
  OpenWithQuotes();
  AnswerEverything(JOB_IMPORT_DAILY_BULK);
  g_nStartMode = 1;
  g_pImportManager->StartImport();
  g_bBlockApplied = 1;
  clock_.Advance(1000);  // the save window's release
  clock_.Advance(1000);
  // The stopped job's own question, then the end box with the program's title, which names the
  // job that did not complete; nothing runs after the stopped job.
  EXPECT_EQ(Seen(), Utf8({"job 36", "job 1", "job 3", "job 37", "株価日々データ→株価データ変換を終了します。よろしいですか？",
                          kImportStopped}));
  EXPECT_EQ(Cp932Text(boxCaptions_.back()), Cp932Text(AfxGetAppTitle().GetString()));
  EXPECT_EQ(g_nStartMode, 4);
  EXPECT_EQ(shell_.powerOffs, 0);
  EXPECT_NE(frame_->m_hWnd, 0u);
}

TEST_F(FrameImportTest, AnImportLeftUnfinishedIsFinishedAtTheNextStartWhateverTheHour) {
  OpenWithQuotes();
  const std::string mark = std::string(theIssueTable.SystemFolder) + "ImportRun.dat";
  AnswerEverything(JOB_IMPORT_DAILY_BULK);
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 1);
  clock_.Advance(1000);
  clock_.Advance(1000);  // the end step
  ASSERT_EQ(Seen().back(), Cp932ToUtf8(kImportStopped));
  ASSERT_TRUE(std::filesystem::exists(DailyFile()));
  EXPECT_NE(RingDates(kDailyRingFirst).back(), 20270108);
  EXPECT_TRUE(std::filesystem::exists(mark));

  // The next start, long after the import's five minutes: the day is finished from its bulk file,
  // named as the disk spells it (the folder tree's "DayDt").
  frame_->DestroyWindow();
  PumpPendingMessages();
  const std::string prices = theIssueTable.PriceFolder;
  std::filesystem::rename(prices + "DAYDT", prices + "DayDt");
  ASSERT_TRUE(clock_.SetLocal(2027, 1, 8, 21, 10));
  testhooks::Reset();
  OpenLoggedIn();
  seen_.clear();
  AnswerEverything();
  clock_.Advance(1000);
  clock_.Advance(1000);
  const std::vector<std::string> seen = Seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), Cp932ToUtf8("2027年1月8日の受信データの保存が途中で終了しています。\n\n株価日々データ " + prices +
                                      "DayDt/DS202701.08 から株価データへの取り込みを完了しますか？"));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("job 36")), 0) << "the day's quotes are not taken again";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("job 37")), 1);
  EXPECT_EQ(seen.back(), Cp932ToUtf8(kSaveDone));
  EXPECT_EQ(RingDates(kDailyRingFirst).back(), 20270108);
  EXPECT_FALSE(std::filesystem::exists(mark));
}

// The folder of the day's bulk file full before the save: the save says it did not finish, and
// so does the next start, the disk still full.
// The day is marked only once its bulk file is on disk: a mark made before it would name a file
// the next start cannot find, and the day would be lost with the mark.
TEST_F(FrameImportTest, ADayWhoseBulkFileCannotBeMadeIsToldAtTheSaveAndLeavesNoMarkForTheNextStart) {
  OpenWithQuotes();
  ThreadMount full(ThreadMount::kFull, std::string(theIssueTable.PriceFolder) + "DAYDT");
  if (!full.ready()) GTEST_SKIP() << "no right to mount here";
  AnswerEverything();
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 1);
  clock_.Advance(1000);
  clock_.Advance(1000);  // the end step
  ASSERT_FALSE(Seen().empty());
  EXPECT_EQ(Seen().back(), Cp932ToUtf8("受信データの保存を途中で終了しました。\n\n「株価日々データ作成」が完了しなかったため、"
                                       "株価データへの取り込みは完了していません。"));

  frame_->DestroyWindow();
  PumpPendingMessages();
  ASSERT_TRUE(clock_.SetLocal(2027, 1, 8, 18, 10));
  testhooks::Reset();
  OpenLoggedIn();
  seen_.clear();
  AnswerEverything();
  clock_.Advance(1000);
  clock_.Advance(1000);
  EXPECT_EQ(Seen(), std::vector<std::string>{}) << "the start tells of a day marked without its bulk file";
}

// The system folder full: the save stops before any price file changes and says which file and why.
TEST_F(FrameImportTest, AMarkThatCannotBeWrittenStopsTheSaveNamingTheFileAndWhy) {
  OpenWithQuotes();
  const std::string system = theIssueTable.SystemFolder;
  ThreadMount full(ThreadMount::kFull, system);
  if (!full.ready()) GTEST_SKIP() << "no right to mount here";
  AnswerEverything();
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 1);
  clock_.Advance(1000);
  clock_.Advance(1000);  // the end step
  // The day's bulk file is made first; the mark that follows it fails before any price file changes.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"job 36", Cp932ToUtf8(
                        "受信データの保存を中止しました。\n\n取り込みの記録をシステムフォルダに書き込めないため、株価データは"
                        "変更していません。\n\n" + system + "ImportRun.dat\nディスクに空きスペースがありません。(ENOSPC, 28)")}));
}

TEST_F(FrameImportTest, PriceFilesThatCannotBeWrittenAreNamedAndTheImportEndsAsNotFinished) {
  OpenWithQuotes();
  // The bucket folder of the issues' price files is a plain file.
  const std::string bucket = std::string(theIssueTable.PriceFolder) + "Dd10";
  std::filesystem::remove_all(bucket);
  std::ofstream(bucket) << "not a folder";
  AnswerEverything();
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 1);
  clock_.Advance(1000);
  clock_.Advance(1000);  // the end step
  const std::vector<std::string> seen = Seen();
  ASSERT_FALSE(seen.empty());
  // The end box says the import did not finish and names the files it could not write.
  const std::string failed = Cp932ToUtf8(
      "受信データの保存を途中で終了しました。\n\n株価データファイルを書き込めなかったため、株価データへの取り込みは"
      "完了していません。\n");
  EXPECT_EQ(seen.back().find(failed), 0u) << seen.back();
  EXPECT_NE(seen.back().find("Dd10/Dd01301"), std::string::npos) << seen.back();
  EXPECT_TRUE(std::filesystem::exists(std::string(theIssueTable.SystemFolder) + "ImportRun.dat"));
}

TEST_F(FrameImportTest, AnAutomaticStartOfMode1OnlyClosesTheProgram) {
  EXPECT_TRUE(RunAutomaticStart(1));
  EXPECT_EQ(shell_.powerOffs, 0);
  EXPECT_FALSE(CompanionStoppedAndQuit());
  EXPECT_EQ(Seen(), Utf8({"job 36", "job 1", "job 3", "job 37", "job 1"}));  // no box
}

TEST_F(FrameImportTest, AnAutomaticStartOfMode2SavesStopsQuitsAndPowersOffOnce) {
  g_bReceiving = 1;
  EXPECT_TRUE(RunAutomaticStart(2));
  EXPECT_EQ(shell_.powerOffs, 1);
  EXPECT_TRUE(CompanionStoppedAndQuit());
  EXPECT_EQ(g_bReceiving, 0u);
  EXPECT_EQ(Seen(), Utf8({"job 36", "job 1", "job 3", "job 37", "job 1"}));
}

TEST_F(FrameImportTest, TheAnalysisCalculatesTheWeeksAndTheMonthThatWereConvertedOnce) {
  OpenWithQuotes();
  SysEnv::Receive::AutoQuery = 1;
  SysEnv::Common::ActiveDat = 0;
  AnswerEverything();
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 1);
  clock_.Advance(1000);
  // Two weekly runs and a monthly one: the weekly and the monthly data, then the query's daily
  // calculation.
  ASSERT_EQ(analysisTitles_.size(), 3u);
  EXPECT_NE(analysisTitles_[0].find(Cp932ToUtf8("週足")), std::string::npos) << analysisTitles_[0];
  EXPECT_NE(analysisTitles_[1].find(Cp932ToUtf8("月足")), std::string::npos) << analysisTitles_[1];
  EXPECT_NE(analysisTitles_[2].find(Cp932ToUtf8("日足")), std::string::npos) << analysisTitles_[2];
  // The user confirmed the save: the plain box.
  EXPECT_EQ(Seen().back(), Cp932ToUtf8(kSaveDone));
}

TEST_F(FrameImportTest, AFailedAnalysisInAnAutomaticStartStopsSilently) {
  const HWND frame = OpenWithQuotes()->m_hWnd;
  SysEnv::Receive::AutoQuery = 1;
  AnswerEverything(JOB_ANALYSIS);
  g_nStartMode = 2;
  g_pImportManager->StartImport();
  g_bBlockApplied = 1;
  clock_.Advance(1000);
  clock_.Advance(3000);
  const std::vector<std::string> seen = Seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("job 112")), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Cp932ToUtf8(kSaveDone)), 0);
  EXPECT_TRUE(::IsWindow(frame));
  EXPECT_EQ(shell_.powerOffs, 0);
  EXPECT_EQ(g_pImportManager->PipelineState(), 0u);
}

TEST_F(FrameImportTest, TheSaveWaitsWhileAnEditorIsOpenAndStartsWhenItCloses) {
  OpenWithQuotes();
  AnswerEverything();
  g_pImportManager->StartImport();
  g_nOpenDataEditors = 1;
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 0);
  clock_.Advance(3500);
  EXPECT_TRUE(Seen().empty());
  g_nOpenDataEditors = 0;
  clock_.Advance(1000);
  clock_.Advance(1000);
  EXPECT_EQ(Seen(), Utf8({"job 36", "job 1", "job 3", "job 37", "job 1", kSaveDone}));
}

TEST_F(FrameImportTest, TheMarginWeekIsFetchedOnlyWhenManagedAndNotOnDisk) {
  struct Case {
    bool managed, onDisk, fetched;
  };
  OpenWithQuotes();
  const std::string week = std::string(theIssueTable.MarginFolder) + "DayDt/Ys202701.01";  // Friday 1 January
  std::filesystem::create_directories(std::string(theIssueTable.MarginFolder) + "DayDt");
  int asksBefore = 0;
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.managed << c.onDisk);
    theIssueTable.ManagedMarkets = c.managed ? theIssueTable.ManagedMarkets | 0x100 : theIssueTable.ManagedMarkets & ~0x100u;
    if (c.onDisk) scratch_.Put(std::filesystem::relative(week, scratch_.path()).string(), "");
    seen_.clear();
    testhooks::Reset();
    AnswerEverything();
    g_pImportManager->StartImport();
    g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 0);
    clock_.Advance(1000);
    const std::vector<std::string> seen = Seen();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("download")), c.fetched ? 1 : 0);
    int asks = 0;
    for (const CompanionMessage& m : companion_.Received()) {
      asks += m.message == WM_NORROW_GET_MARGIN_DATA && m.wParam == 20270101 && m.lParam == 20270101;
    }
    EXPECT_EQ(asks - asksBefore, c.fetched ? 1 : 0);
    asksBefore = asks;
    EXPECT_EQ(seen.back(), Cp932ToUtf8(kSaveDone));
  }
}

// The companion ends while the margin week is asked for: the import says it did not finish and why,
// and its mark stays for the next start.
TEST_F(FrameImportTest, AMarginWeekWhoseCompanionEndsLeavesTheImportUnfinished) {
  OpenWithQuotes();
  theIssueTable.ManagedMarkets |= 0x100;
  std::filesystem::create_directories(std::string(theIssueTable.MarginFolder) + "DayDt");
  AnswerEverything(0xFFFF, [this] {
    companion_.Close();
    clock_.Advance(1000);
    // Its last report, sent just before it ended, comes after the end was seen: it would finish
    // the download as a plain one (and ends it, should the end not have been seen).
    frame_->SendMessage(WM_NORROW_PROGRESS, kProgressMarginFailed, 20270101);
  });
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 0);
  clock_.Advance(1000);
  const std::vector<std::string> seen = Seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), Cp932ToUtf8("補充用信用残データ取得を完了できませんでした。\n\nZuduzudeが終了したため、1/1 で中断"
                                     "しました。\n\n1/1 以降のデータは更新されていません。"));
  UnfinishedImport left{};
  EXPECT_TRUE(FindUnfinishedImport(theIssueTable.SystemFolder, left));
}

// A week whose balances no record holds, left from an earlier run or arriving now, is refused
// and said: the import ends saying the week was not saved, its file is not written as zeros, and
// its mark stays for the next start.
TEST_F(FrameImportTest, AMarginWeekWithBalancesNoRecordHoldsIsRefusedAndTheImportSaysSo) {
  OpenWithQuotes();
  theIssueTable.ManagedMarkets |= 0x100;
  const std::string week = std::string(theIssueTable.MarginFolder) + "DayDt/Ys202701.01";
  std::filesystem::create_directories(std::string(theIssueTable.MarginFolder) + "DayDt");
  const std::string download = std::string(theIssueTable.PriceFolder) + "TempDt/creditly/20270101.txt";
  std::filesystem::create_directories(std::filesystem::path(download).parent_path());
  const auto putDownload = [&] { std::ofstream(download, std::ios::binary) << "1301,1,-503000,-243000\r\n"; };
  for (bool arriving : {false, true}) {
    SCOPED_TRACE(arriving ? "arriving" : "left from an earlier run");
    seen_.clear();
    testhooks::Reset();
    std::filesystem::remove(download);
    if (!arriving) putDownload();
    AnswerEverything(0xFFFF, [&] {
      putDownload();
      frame_->SendMessage(WM_NORROW_PROGRESS, kProgressMarginDone, 20270101);
    });
    g_pImportManager->StartImport();
    g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 0);
    clock_.Advance(1000);
    const std::vector<std::string> seen = Seen();
    ASSERT_FALSE(seen.empty());
    const std::string refusal = Cp932ToUtf8("信用残週データに、記録できない数値があるため、取り込みませんでした。");
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [&](const std::string& s) { return s.rfind(refusal, 0) == 0; }), 1);
    EXPECT_NE(seen.back(), Cp932ToUtf8(kSaveDone));
    EXPECT_FALSE(std::filesystem::exists(week));
    UnfinishedImport left{};
    EXPECT_TRUE(FindUnfinishedImport(theIssueTable.SystemFolder, left));
  }
}

TEST_F(FrameImportTest, AConverterThatEndsWithoutItsReportLetsTheEndStepGoOn) {
  OpenWithQuotes();
  // A converter that ends a moment after its start without telling anyone.
  const std::string own = scratch_ + "own/";
  std::filesystem::create_directories(own);
  scratch_.Put("own/Rowmill", "#!/bin/sh\nsleep 1\n");
  ::chmod((own + "Rowmill").c_str(), 0755);
  std::snprintf(theIssueTable.OwnFolder, sizeof theIssueTable.OwnFolder, "%s", own.c_str());
  SysEnv::Receive::AutoDConv = 1;
  AnswerEverything();
  g_pImportManager->StartImport();
  g_pImportManager->SendMessage(WM_RCV_SAVE_REQUEST, 1, 0);
  clock_.Advance(1000);
  EXPECT_EQ(Seen().back(), "job 1");  // waiting for the converter
  const ULONGLONG deadline = RealTickCount64() + 20000;
  while (Seen().back() == "job 1" && RealTickCount64() < deadline) {
    clock_.Advance(1000);
    usleep(100000);
  }
  EXPECT_EQ(Seen().back(), Cp932ToUtf8(kSaveDone));
  EXPECT_EQ(Cp932Text(g_pImportManager->StatusText()), Cp932Text("変換アプリケーションが終了を知らせずに終わりました。"));
}

TEST_F(FrameImportTest, Command1113WritesTheDailyFileAfterItsQuestions) {
  OpenWithQuotes();
  // No quote day: nothing to write.
  theIssueTable.QuoteDay = 0;
  for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) IssueEntryTable[i]->status &= ~ISSUE_HAS_QUOTE;
  std::vector<std::string> texts;
  ExpectBox(texts);
  frame_->SendMessage(WM_COMMAND, 1113, 0);
  EXPECT_EQ(ToUtf8(texts), Utf8({"データの日付が一定ではないので、株価日々データを作成できません。"}));
  EXPECT_FALSE(std::filesystem::exists(DailyFile()));

  theIssueTable.QuoteDay = 8;
  for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) IssueEntryTable[i]->status |= ISSUE_HAS_QUOTE;
  scratch_.Put(std::filesystem::relative(DailyFile(), scratch_.path()).string(), "old");
  // An existing file kept: No.
  texts.clear();
  ExpectBox(texts, IDNO);
  ExpectBox(texts);
  frame_->SendMessage(WM_COMMAND, 1113, 0);
  EXPECT_EQ(ToUtf8(texts), Utf8({"株価日々データファイルを上書きしてもよろしいですか？", "株価日々データの作成を中断しました。"}));
  EXPECT_EQ(scratch_.Get(std::filesystem::relative(DailyFile(), scratch_.path()).string()), "old");
  // Yes: the job writes it.
  texts.clear();
  ExpectBox(texts, IDYES);
  testhooks::QueueCallback([this](const testhooks::Shown& shown) {
    Serve(DialogOf(shown));
    return 0;
  });
  ExpectBox(texts);
  frame_->SendMessage(WM_COMMAND, 1113, 0);
  EXPECT_EQ(ToUtf8(texts), Utf8({"株価日々データファイルを上書きしてもよろしいですか？", "株価日々データの作成が終了しました。"}));
  EXPECT_NE(scratch_.Get(std::filesystem::relative(DailyFile(), scratch_.path()).string()), "old");
  EXPECT_EQ(g_pImportManager->m_importState, 0u);
}

}  // namespace
