// The companion's life on the main frame, with reception on and a scripted companion, on the
// virtual clock: a companion whose transfer goes on growing (a part-file, or past data arriving
// file by file) is at work, so neither the reception's watchdog nor a download's limit ends it,
// however long that takes; the watchdog ends it once the growth stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/vtr_frame.h"
#include "libs/pricebase/price_records.h"
#include "platform/win/text.h"
#include "tests/app/frame_downloads_fixture.h"

namespace {

constexpr ULONGLONG kWatchdogMs = 150000;
constexpr ULONGLONG kGrowthStepMs = 100000;  // between two looks of the test at the transfer
constexpr int kGrowthSteps = 4;              // 400 s in all: past the watchdog's 150 s and the limit's 120 s

class FrameCompanionLifeTest : public FrameDownloadsFixture {
 protected:
  void TearDown() override {
    companion_.Close();
    FrameDownloadsFixture::TearDown();
  }
  // The frame receiving through a logged-in link.
  void OpenReceiving() {
    OpenLoggedIn();
    g_pNorrowLink->SetLoggedIn(1);
    frame_->OnStartReceive();
    ASSERT_EQ(g_bReceiving, 1u);
  }
  // How often the companion has been told that the main program is attached: once per start.
  int Attaches() {
    int n = 0;
    for (const CompanionMessage& m : companion_.Received()) n += m.message == WM_NORROW_COMMAND && m.wParam == kNorrowAttach && m.lParam == 0;
    return n;
  }
  // Writes what the transfer has brought by step (1, 2, ...) into the download folder's path.
  void Bring(const std::string& path, int step) {
    const std::filesystem::path file = std::string(theIssueTable.PriceFolder) + "TempDt/" + path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < step; ++i) out << "20261214,0,1,1,100,110,90,105,1000\r\n";
  }
  // The steps of a transfer: what each brings, then the time to the next.
  void Transfer(const std::vector<std::string>& paths) {
    for (int step = 1; step <= kGrowthSteps; ++step) {
      Bring(paths[std::min<std::size_t>(step - 1, paths.size() - 1)], step);
      clock_.Advance(kGrowthStepMs);
    }
  }

  // A data job's dialog, when it comes, runs its job to the end: its first tick on the virtual
  // clock starts the worker, whose end it is told by a message.
  void LetJobRunOnTheClock() {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .callback = [this](const testhooks::Shown& shown) {
                              clock_.Advance(100);
                              ServeUntilEnded(DialogOf(shown));
                              return 0;
                            }});
  }

  VirtualClock clock_;
  ScriptedCompanion companion_;
};

// Each download, as its command or its caller starts it: the files it brings as the companion
// writes them, and the reports that end it.
TEST_F(FrameCompanionLifeTest, ATransferThatGoesOnGrowingPastTheWatchdogAndTheLimitFinishes) {
  const std::string part = "file/." "DD01001.999999.0000abcd.tmp";
  struct Road {
    const char* name;
    std::vector<std::string> brings;
    // Starts the download, with the progress dialog's answer queued after its question's; returns
    // once the download has ended.
    std::function<void(const std::function<void()>& queueProgress)> start;
    std::function<void()> finish;
  };
  std::vector<std::string> boxes;
  const std::vector<Road> roads = {
      {"sample data", {part},
       [&](const std::function<void()>& queueProgress) {
         ExpectBox(boxes, IDYES);
         queueProgress();
         frame_->SendMessage(WM_COMMAND, 1130, 0);
       },
       [&] {
         Arrive("DD01001", std::string(kPriceFileSize, '\0'));
         for (int i = 1; i <= 5; ++i) Report(kProgressFileDone, i);
         ExpectBox(boxes);
       }},
      {"dictionary update", {"file/." "MCode0.dat.999999.0000abcd.tmp"},
       [&](const std::function<void()>& queueProgress) {
         testhooks::QueueButton(IDYES);
         queueProgress();
         frame_->SendMessage(WM_COMMAND, 1134, 0);
       },
       [&] {
         ArriveDictionary();
         for (int i = 1; i <= 6; ++i) Report(kProgressFileDone, i);
         LetJobRunOnTheClock();
         ExpectBox(boxes);
       }},
      // Past data of an issue comes into day/, week/ and month/, each file whole in its turn.
      {"past data of one issue",
       {"day/." "1301_1.txt.999999.0000abcd.tmp", "day/1301_1.txt", "week/1301_1.txt", "month/1301_1.txt"},
       [&](const std::function<void()>& queueProgress) {
         ScopeOfAllIssues();
         queueProgress();
         frame_->SendMessage(WM_COMMAND, 1117, 0);
       },
       [&] {
         for (WORD code : {1001, 1002, 1301, 1332, 1333}) Report(kProgressPastDataDone, IssueArgument(code));
         ExpectBox(boxes);
       }},
      // The import's margin week, asked and waited for as the import does.
      {"the import's margin week", {"creditly/." "20261211.txt.999999.0000abcd.tmp"},
       [&](const std::function<void()>& queueProgress) {
         SetDates(PAST_DATA_MARGIN_DATES, {20261211});
         ASSERT_EQ(g_pNorrowLink->RequestBulkPastData(20261211, 20261211), 0);
         queueProgress();
         EXPECT_NE(PastDataProgressDlg().Run(frame_, false), IDABORT);
       },
       [&] { Report(kProgressMarginFailed, 20261211); }},
  };
  OpenReceiving();
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    boxes.clear();
    const int attaches = Attaches();
    bool openThroughout = true;
    road.start([&] {
      WhileProgress([&](CDialog*) {
        Transfer(road.brings);
        openThroughout = PastDataProgressDlg().IsOpen() && g_pastDataFetch.running == 1;
        road.finish();
      });
    });
    EXPECT_TRUE(openThroughout) << "the download was ended while its transfer grew";
    for (const std::string& box : boxes) EXPECT_EQ(box.find("Zuduzude"), std::string::npos) << Cp932ToUtf8(box);
    EXPECT_FALSE(PastDataProgressDlg().IsOpen());
    EXPECT_EQ(g_pastDataFetch.running, 0);
    EXPECT_EQ(Attaches(), attaches) << "the watchdog ended the companion and started it again";
    std::filesystem::remove_all(std::string(theIssueTable.PriceFolder) + "TempDt");
  }
}

// A companion that reports on what it was asked is at work too: past data of issues that the
// service has not, each refused after 100 s, keeps the watchdog waiting till the last.
TEST_F(FrameCompanionLifeTest, ReportsOnWhatWasAskedKeepTheWatchdogWaiting) {
  OpenReceiving();
  const int attaches = Attaches();
  std::vector<std::string> boxes;
  ScopeOfAllIssues();
  WhileProgress([&](CDialog*) {
    for (WORD code : {1001, 1002, 1301, 1332, 1333}) {
      clock_.Advance(kGrowthStepMs);
      if (code == 1333) ExpectBox(boxes);
      Report(kProgressPastDataFailed, IssueArgument(code));
      PumpPendingMessages();
    }
  });
  frame_->SendMessage(WM_COMMAND, 1117, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"過去の株価データの作成が完了しました。"});
  EXPECT_EQ(Attaches(), attaches) << "the watchdog ended a companion that reported";
}

// With no download's dialog looking, the watchdog looks itself: the transfer keeps it waiting, and
// once the growth stops it ends the companion 150 s after the last byte (and the start-up chain
// finds or starts one again).
TEST_F(FrameCompanionLifeTest, TheWatchdogWaitsWhileATransferGrowsAndEndsTheCompanionOnceItStops) {
  OpenReceiving();
  const int attaches = Attaches();
  Transfer({"file/." "DD01001.999999.0000abcd.tmp"});
  EXPECT_EQ(Attaches(), attaches) << "the watchdog ended a companion at work";
  // The last byte came one step before the end of the transfer; the watchdog saw it within 1 s.
  clock_.Advance(kWatchdogMs - kGrowthStepMs - 2000);
  EXPECT_EQ(Attaches(), attaches) << "ended before 150 s had passed since the last byte";
  clock_.Advance(4000);
  // The start-up chain finds the companion again.
  EXPECT_EQ(Attaches(), attaches + 1) << "not ended 150 s after the last byte";
}

}  // namespace
