// The downloads with both programs: the main frame in this process, the real companion beside
// this test program, the data service's stand-in and the loopback file server as the download
// host, all in folders of their own. The dialogs are answered as a person would; the companion's
// reports come from its own process.
#include <gtest/gtest.h>

#include <filesystem>

#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"
#include "libs/quotepull/quotepull.h"
#include "settings/sys_env.h"
#include "tests/app/frame_downloads_fixture.h"
#include "tests/support/cp932_printer.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

class DownloadsEndToEnd : public FrameDownloadsFixture {
 protected:
  void SetUp() override {
    FrameDownloadsFixture::SetUp();
    ASSERT_EQ(SetQuotepullServiceFolder(service_.path()), ERROR_SUCCESS);
    service_.Put("accounts.txt", "demo,secret\n");
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    if (g_pNorrowLink != nullptr) g_pNorrowLink->TerminateCompanion();
    server_.Stop();
    FrameDownloadsFixture::TearDown();
  }

  // The frame, and the companion started beside this program.
  void OpenWithCompanion() {
    OpenLoggedIn();
    g_strPastDataId = "demo";
    g_strPastDataPassword = "secret";
    SysEnv::Receive::DownloadHost = server_.Host();
    g_pNorrowLink->Launch({});  // attaches once the window is there, through the messages served below
    const ULONGLONG deadline = RealTickCount64() + 10000;
    while (!CompanionWindowThere() && RealTickCount64() < deadline) PumpPendingMessages();
    ASSERT_TRUE(CompanionWindowThere());
  }
  static bool CompanionWindowThere() { return FindWindow(kNorrowWindowClass, kNorrowWindowTitle) != 0; }

  std::string Price(const std::string& name) const { return scratch_.Get("data/" + name); }
  std::vector<PriceRecord> DailyBars(WORD code) const {
    PriceBlock block{};
    if (PBS_ReadBrandDataSel(theIssueTable.PriceFolder, BrandId{code, 0, 0}, &block, kDailyRingFirst) != PBS_OK) return {};
    return std::vector<PriceRecord>(block.records, block.records + block.count);
  }

  ScratchFolder service_;
  ScratchFolder served_;
  LoopbackFileServer server_{served_.path()};
  ScopedEnv configEnv_{"TESVANE_CONFIG_DIR", scratch_.path()};
};

TEST_F(DownloadsEndToEnd, DictionaryUpdateFetchesOverHttpAndIsCheckedByTheDataJob) {
  std::filesystem::create_directories(served_ + "data/issue");
  const std::string dictionary = scratch_.Get("data/Sysdt/mcode0.dat");
  for (const char* name : {"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat", "UrlData.udb"}) {
    served_.Put(std::string("data/issue/") + name,
                std::string(name) == "MCode0.dat" ? dictionary : std::string(name) == "UrlData.udb" ? "UrlData 1\n" : "");
  }
  OpenWithCompanion();
  testhooks::QueueButton(IDYES);
  const std::vector<std::string> boxes = AnswerDownload(1134, 3);
  ASSERT_EQ(boxes.size(), 2u);
  const std::string done = "銘柄辞書ファイルの更新が完了しました。";
  EXPECT_EQ(boxes[1].substr(0, done.size()), done);
  EXPECT_EQ(server_.Requests().size(), 6u);
  // Each file went over the one of its name in whatever letter case it had.
  EXPECT_EQ(scratch_.Get("data/Sysdt/mcode0.dat"), dictionary);
  EXPECT_FALSE(scratch_.Has("data/Sysdt/MCode0.dat"));
  EXPECT_TRUE(scratch_.Has("data/Sysdt/UrlData.udb"));
}

// The companion killed while the third file comes: the update ends with a box that says it did not
// happen, and the dictionary is the old one.
TEST_F(DownloadsEndToEnd, DictionaryUpdateWhoseCompanionIsKilledEndsWithTheOldFiles) {
  std::filesystem::create_directories(served_ + "data/issue");
  const std::string dictionary = scratch_.Get("data/Sysdt/mcode0.dat");
  for (const char* name : {"MCode1.dat", "MCode3.dat", "MCode5.dat", "UrlData.udb"}) served_.Put(std::string("data/issue/") + name, "");
  served_.Put("data/issue/MCode0.dat", dictionary);
  // The third file never comes whole: the companion is killed while it waits for the rest.
  served_.Put("data/issue/MCode2.dat", dictionary);
  server_.Stall("/data/issue/MCode2.dat", 100);
  OpenWithCompanion();
  testhooks::QueueButton(IDYES);
  const std::vector<std::string> boxes = AnswerDownload(1134, 2, [&](CDialog*) {
    ServeUntil([&] { return server_.Requests().size() >= 3; });
    g_pNorrowLink->TerminateCompanion();
  });
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "銘柄辞書更新を完了できませんでした。\n\nZuduzudeが終了したため、3/6 で中断しました。\n\n"
                      "銘柄辞書ファイルは更新されていません。");
  EXPECT_FALSE(PastDataProgressDlg().IsOpen());
  EXPECT_EQ(scratch_.Get("data/Sysdt/mcode0.dat"), dictionary);
  EXPECT_FALSE(scratch_.Has("data/Sysdt/UrlData.udb"));
}

TEST_F(DownloadsEndToEnd, SampleDataFetchesTheFilesThereAreAndGoesOnPastTheMissingOnes) {
  std::filesystem::create_directories(served_ + "data/sample");
  served_.Put("data/sample/DD01301", std::string(kPriceFileSize, '\0'));
  OpenWithCompanion();
  testhooks::QueueButton(IDYES);
  const std::vector<std::string> boxes = AnswerDownload(1130, 2);
  ASSERT_EQ(boxes.size(), 2u);
  // The files that did not come are named: the fetch did not succeed.
  EXPECT_EQ(boxes[1].find("サンプルデータの取得に失敗したファイルがあります。"), 0u) << boxes[1];
  EXPECT_NE(boxes[1].find("DD01002  (ダウンロードできませんでした)"), std::string::npos) << boxes[1];
  EXPECT_EQ(boxes[1].find("DD01301"), std::string::npos) << boxes[1];
  EXPECT_EQ(server_.Requests().size(), 5u);
  EXPECT_EQ(Price("Dd10/Dd01301").size(), kPriceFileSize);
}

// A server that answers every file with 200 and a notice page, or with a body a hundred times the
// file's: nothing of the user's is replaced, and the boxes say which file failed and why.
TEST_F(DownloadsEndToEnd, AnswersThatAreNoFilesOfTheirKindReplaceNothing) {
  const std::string dictionary = scratch_.Get("data/Sysdt/mcode0.dat");
  std::filesystem::create_directories(scratch_ + "data/Dd10");
  scratch_.Put("data/Dd10/Dd01301", "the user's prices");
  const std::string page = "<html><body>maintenance</body></html>";
  std::string hundredTimes;
  for (int i = 0; i < 100; ++i) hundredTimes += dictionary;
  const struct {
    std::string answer;
    const char* why;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 37\r\nConnection: close\r\n\r\n" + page,
       "(ファイルの大きさが銘柄の記録の長さに合いません)"},
      {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(hundredTimes.size()) + "\r\nConnection: close\r\n\r\n" +
           hundredTimes,
       "(同じ銘柄コードが2つあります)"},
  };
  OpenWithCompanion();
  for (const auto& c : cases) {
    server_.AnswerEveryRequest(c.answer);
    // The update stops at the file, with its box; the progress dialog stays until the user stops it.
    testhooks::QueueButton(IDYES);
    std::vector<std::string> boxes = AnswerDownload(1134, 3, [&](CDialog* progress) {
      ServeUntil([&] { return DownloadBoxes().size() == 2; });
      progress->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FETCH_STOP, BN_CLICKED), 0);
    });
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1], std::string("銘柄辞書のダウンロードでエラーが発生しました。\n\nMCode0.dat\n  ") + c.why);
    EXPECT_EQ(boxes[2].rfind("中断しました。", 0), 0u) << boxes[2];
    EXPECT_EQ(scratch_.Get("data/Sysdt/mcode0.dat"), dictionary);

    testhooks::QueueButton(IDYES);
    boxes = AnswerDownload(1130, 2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("DD01301  (株価データファイルの大きさが違います)"), std::string::npos) << boxes[1];
    EXPECT_EQ(scratch_.Get("data/Dd10/Dd01301"), "the user's prices");
  }
}

TEST_F(DownloadsEndToEnd, PastDataOfAllIssuesComesFromTheServiceIntoThePriceAndMarginFiles) {
  std::filesystem::create_directories(service_ + "history");
  std::filesystem::create_directories(service_ + "margin");
  service_.Put("history/1301_1.txt", "20261210,300,310,295,305,12000\n20261211,305,320,300,318,15000\n");
  service_.Put("margin/1301_1.txt", "20261211,120000,80000\n");
  OpenWithCompanion();
  ScopeOfAllIssues();
  EXPECT_EQ(AnswerDownload(1117, 2), std::vector<std::string>{"過去の株価データの作成が完了しました。"});
  const std::vector<PriceRecord> bars = DailyBars(1301);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[1].close, 318);
  EXPECT_FLOAT_EQ(bars[1].volume, 15.0f);
  MarginFileBuffer margin{};
  ASSERT_EQ(MGQ_OpenAndReadData(theIssueTable.MarginFolder, BrandId{1301, 0, 0}, &margin), MGQ_OK);
  ASSERT_EQ(margin.count, 1);
  EXPECT_FLOAT_EQ(margin.records[0].sell, 120.0f);
}

TEST_F(DownloadsEndToEnd, MissingDaysWithAHolidayConvertTheTwoThatCame) {
  std::filesystem::create_directories(service_ + "history");
  service_.Put("history/1301_1.txt", "20261214,300,310,295,305,12000\n20261216,305,320,300,318,15000\n");
  OpenWithCompanion();
  SetDates(PAST_DATA_DAILY_DATES, {20261214, 20261215, 20261216});
  std::vector<std::string> boxes;
  // The first date is asked for once the progress dialog stands, so no report can come before
  // the boxes' answers are queued.
  WhileProgress([&](CDialog*) {
    ExpectBox(boxes);
    LetJobRun();
    ExpectBox(boxes);
    g_pNorrowLink->RequestBulkPastData(20261214, 20261214);
  });
  PastDataProgressDlg().Run(frame_);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "2日分の株価日々データを取得しました。\n\n株価データへ変換します。");
  EXPECT_EQ((std::vector<DWORD>(g_pastDataFetch.dates, g_pastDataFetch.dates + 3)), (std::vector<DWORD>{20261214, 0, 20261216}));
  const std::vector<PriceRecord> bars = DailyBars(1301);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].date, 20261214);
  EXPECT_EQ(bars[1].close, 318);

  // Only holidays: nothing found.
  boxes.clear();
  SetDates(PAST_DATA_DAILY_DATES, {20261219, 20261220});
  WhileProgress([&](CDialog*) {
    ExpectBox(boxes);
    g_pNorrowLink->RequestBulkPastData(20261219, 20261219);
  });
  PastDataProgressDlg().Run(frame_);
  EXPECT_EQ(boxes, std::vector<std::string>{"株価日々データが見つかりませんでした。\n\n休日かどうかご確認ください。"});
}

}  // namespace
