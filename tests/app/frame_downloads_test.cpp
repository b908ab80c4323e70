// The frame's downloads against a scripted companion: the commands' questions and refusals, the
// requests each report leads to, the conversions of what arrived and the end of each download.
// The test plays the companion's part by posting its reports while the progress dialog runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "libs/pricebase/pricebase.h"
#include "platform/win/safe_write.h"
#include "tests/app/frame_downloads_fixture.h"
#include "tests/support/read_only_folder.h"

namespace {

class FrameDownloadsTest : public FrameDownloadsFixture {
 protected:
  void TearDown() override {
    companion_.Close();
    FrameDownloadsFixture::TearDown();
  }

  // The names of the files the companion was told to download, and the issues it was asked for.
  std::vector<std::string> OrderedFiles() {
    std::vector<std::string> names;
    for (const CompanionMessage& m : companion_.Received()) {
      if (m.message != WM_COPYDATA || m.wParam != COPYKIND_DOWNLOAD_ORDER) continue;
      FileDownloadOrder order{};
      std::memcpy(&order, m.bytes.data(), std::min(m.bytes.size(), sizeof order));
      names.emplace_back(order.names[0]);
    }
    return names;
  }
  std::vector<LPARAM> AskedIssues() {
    std::vector<LPARAM> issues;
    for (const CompanionMessage& m : companion_.Received()) {
      if (m.message == WM_NORROW_COMMAND && m.wParam == kNorrowPastData) issues.push_back(m.lParam);
    }
    return issues;
  }
  std::vector<std::pair<WPARAM, LPARAM>> AskedDates() {
    std::vector<std::pair<WPARAM, LPARAM>> dates;
    for (const CompanionMessage& m : companion_.Received()) {
      if (m.message == WM_NORROW_GET_DAILY_DATA || m.message == WM_NORROW_GET_MARGIN_DATA) dates.emplace_back(m.wParam, m.lParam);
    }
    return dates;
  }

  // The files waiting where downloads arrive (a writer's hidden temporaries left out).
  std::vector<std::string> ArrivedFiles() {
    std::vector<std::string> names;
    const std::string folder = scratch_ + "data/TempDt/file/";
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (!entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
    }
    return names;
  }

  ScriptedCompanion companion_;
};

TEST_F(FrameDownloadsTest, DictionaryUpdateAsksWithNoAsDefaultAndFetchesTheSixFilesInOrder) {
  OpenLoggedIn();
  testhooks::QueueCallback([](const testhooks::Shown& box) {
    EXPECT_EQ(box.defaultButton, IDNO);
    EXPECT_EQ(box.caption, kProductTitle);
    return IDNO;
  });
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  EXPECT_TRUE(OrderedFiles().empty());

  std::vector<std::string> boxes;
  ArriveDictionary();
  testhooks::QueueButton(IDYES);
  WhileProgress([&](CDialog*) {
    for (int i = 1; i <= 6; ++i) Report(kProgressFileDone, i);
    // The check of the new dictionary runs as a data job, then the box says to start again.
    LetJobRun();
    ExpectBox(boxes);
  });
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  EXPECT_EQ(OrderedFiles(), (std::vector<std::string>{"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat",
                                                      "MCode5.dat", "UrlData.udb"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(0, 20), std::string("銘柄辞書ファイルの更新が完了しました。").substr(0, 20));
  EXPECT_FALSE(PastDataProgressDlg().IsOpen());
  EXPECT_EQ(g_pastDataFetch.running, 0);
}

TEST_F(FrameDownloadsTest, FailedDictionaryFileStopsTheUpdateUntilTheUserStopsIt) {
  OpenLoggedIn();
  ArriveDictionary();
  std::vector<std::string> boxes;
  testhooks::QueueButton(IDYES);
  WhileProgress([&](CDialog* progress) {
    Report(kProgressFileDone, 1);
    Report(kProgressFileFailed, 2);
    ExpectBox(boxes);
    PumpPendingMessages();
    EXPECT_TRUE(PastDataProgressDlg().IsOpen());
    ExpectBox(boxes);  // the stop's report
    progress->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FETCH_STOP, BN_CLICKED), 0);
  });
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  EXPECT_EQ(OrderedFiles(), (std::vector<std::string>{"MCode0.dat", "MCode1.dat"}));
  EXPECT_EQ(boxes, (std::vector<std::string>{"銘柄辞書のダウンロードでエラーが発生しました。", "中断しました。\n\n2/6 "}));
  EXPECT_EQ(ArrivedFiles(), std::vector<std::string>{});  // the next update asks for all six again
}

TEST_F(FrameDownloadsTest, SampleDataFetchesTheCodesBelow2000OfMarket0) {
  OpenLoggedIn();
  const std::string priceFile(kPriceFileSize, '\0');  // a file of empty rings
  for (const char* name : {"DD01001", "DD01002", "DD01301", "DD01332", "DD01333"}) Arrive(name, priceFile);
  std::vector<std::string> boxes;
  ExpectBox(boxes, IDYES);
  WhileProgress([&](CDialog*) {
    for (int i = 0; i < 5; ++i) Report(kProgressFileDone, 1);
    ExpectBox(boxes);
  });
  frame_->SendMessage(WM_COMMAND, 1130, 0);
  EXPECT_EQ(OrderedFiles(), (std::vector<std::string>{"DD01001", "DD01002", "DD01301", "DD01332", "DD01333"}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("取得する銘柄の数は5銘柄です。"), std::string::npos);
  EXPECT_EQ(boxes[1], "サンプルデータの取得が完了しました。");
  EXPECT_EQ(scratch_.Get("data/Dd10/Dd01333"), priceFile);
}

TEST_F(FrameDownloadsTest, SampleFilesThatDidNotComeOrAreNoPriceFilesAreNamedAndLeaveTheOldOnes) {
  OpenLoggedIn();
  const std::string priceFile(kPriceFileSize, '\0');
  std::filesystem::create_directories(scratch_ + "data/Dd10");
  scratch_.Put("data/Dd10/Dd01333", "the user's prices");
  Arrive("DD01001", priceFile);
  Arrive("DD01301", priceFile);
  Arrive("DD01332", priceFile);
  Arrive("DD01333", "<html><body>maintenance</body></html>");
  std::vector<std::string> boxes;
  ExpectBox(boxes, IDYES);
  WhileProgress([&](CDialog*) {
    Report(kProgressFileDone, 1);
    Report(kProgressFileFailed, 1);  // a file that did not come does not stop the samples
    for (int i = 0; i < 3; ++i) Report(kProgressFileDone, 1);
    ExpectBox(boxes);
  });
  frame_->SendMessage(WM_COMMAND, 1130, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1],
            "サンプルデータの取得に失敗したファイルがあります。\n"
            "\nDD01002  (ダウンロードできませんでした)"
            "\nDD01333  (株価データファイルの大きさが違います)"
            "\n\nこれらのファイルは更新されていません。");
  EXPECT_EQ(scratch_.Get("data/Dd10/Dd01333"), "the user's prices");
  EXPECT_EQ(scratch_.Get("data/Dd10/Dd01301"), priceFile);
}

TEST_F(FrameDownloadsTest, ASampleFileIsOnDiskBeforeItReplacesTheUsersAndItsRenameBeforeTheEnd) {
  OpenLoggedIn();
  const std::string priceFile(kPriceFileSize, '\0');
  const std::string bucket = scratch_ + "data/Dd10";
  std::filesystem::create_directories(bucket);
  scratch_.Put("data/Dd10/DD01001", "the user's prices");
  const char* samples[] = {"DD01001", "DD01002", "DD01301", "DD01332", "DD01333"};
  for (const char* name : samples) Arrive(name, priceFile);
  const std::string arrival = std::string(theIssueTable.PriceFolder) + "TempDt/file/";
  // At each flush: the folder of the path flushed, and how many samples are in place.
  std::vector<std::pair<std::string, int>> flushes;
  SetFileSystemSyncWatch([&](const std::string& path) {
    int placed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bucket)) placed += scratch_.Get("data/Dd10/" + entry.path().filename().string()) == priceFile;
    flushes.emplace_back(std::filesystem::path(path).parent_path().string(), placed);
  });
  std::vector<std::string> boxes;
  ExpectBox(boxes, IDYES);
  WhileProgress([&](CDialog*) {
    for (int i = 0; i < 5; ++i) Report(kProgressFileDone, 1);
    ExpectBox(boxes);
  });
  frame_->SendMessage(WM_COMMAND, 1130, 0);
  SetFileSystemSyncWatch({});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "サンプルデータの取得が完了しました。");
  // Each sample: its arrived data flushed while none more is in place, then its rename, in its folder.
  const auto flushed = [&](const std::string& folder, int placed) {
    return std::any_of(flushes.begin(), flushes.end(), [&](const auto& flush) {
      return std::filesystem::equivalent(flush.first, folder) && flush.second == placed;
    });
  };
  for (int placed = 0; placed < 5; ++placed) {
    EXPECT_TRUE(flushed(arrival, placed)) << "no flush of the arrived data before sample " << placed + 1 << " replaces";
    EXPECT_TRUE(flushed(bucket, placed + 1)) << "no flush of sample " << placed + 1 << "'s folder after its rename";
  }
}

TEST_F(FrameDownloadsTest, TheDictionaryUpdateFlushesTheOldFilesKeptAsideAndTheNewOnesBeforeItReplacesAny) {
  OpenLoggedIn();
  ArriveDictionary();
  const std::string arrival = std::string(theIssueTable.PriceFolder) + "TempDt/file/";
  const std::string system = theIssueTable.SystemFolder;
  const auto count = [](const std::string& folder, auto&& counted) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) n += counted(entry.path().filename().string());
    return n;
  };
  const auto isDictionary = [](std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.starts_with("mcode") || name == "urldata.udb";
  };
  const auto isKept = [](const std::string& name) { return name.find(".held") != std::string::npos; };
  const int old = count(system, isDictionary);
  // At each flush: the path flushed, how many of the six arrived files still wait, and how many old
  // ones are kept aside.
  std::vector<std::tuple<std::string, int, int>> flushes;
  SetFileSystemSyncWatch([&](const std::string& path) {
    flushes.emplace_back(path, count(arrival, isDictionary), count(system, isKept));
  });
  std::vector<std::string> boxes;
  testhooks::QueueButton(IDYES);
  WhileProgress([&](CDialog*) {
    for (int i = 1; i <= 6; ++i) Report(kProgressFileDone, i);
    LetJobRun();
    ExpectBox(boxes);
  });
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  SetFileSystemSyncWatch({});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(0, 20), std::string("銘柄辞書ファイルの更新が完了しました。").substr(0, 20));
  ASSERT_GT(old, 0);
  const auto flushed = [&](const std::string& folder, int waiting, int kept) {
    return std::any_of(flushes.begin(), flushes.end(), [&](const auto& flush) {
      return std::filesystem::equivalent(std::get<0>(flush), folder) && std::get<1>(flush) == waiting &&
             std::get<2>(flush) == kept;
    });
  };
  EXPECT_TRUE(flushed(arrival, 6, old)) << "the arrived files are not flushed before they replace any";
  EXPECT_TRUE(flushed(system, 6, old)) << "the old files kept aside are not flushed before any is replaced";
  EXPECT_TRUE(std::any_of(flushes.begin(), flushes.end(), [&](const auto& flush) {
    return std::filesystem::equivalent(std::get<0>(flush), system) && std::get<1>(flush) == 0;
  })) << "no flush of the dictionary's folder after its renames";
}

TEST_F(FrameDownloadsTest, DictionaryFileThatIsNoDictionaryStopsTheUpdateNamedAndChangesNothing) {
  OpenLoggedIn();
  ArriveDictionary();
  Arrive("MCode1.dat", "<html><body>maintenance</body></html>");
  const std::string dictionary = scratch_.Get("data/Sysdt/mcode0.dat");
  std::vector<std::string> boxes;
  testhooks::QueueButton(IDYES);
  WhileProgress([&](CDialog* progress) {
    Report(kProgressFileDone, 1);
    Report(kProgressFileDone, 2);
    ExpectBox(boxes);
    PumpPendingMessages();
    ExpectBox(boxes);
    progress->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FETCH_STOP, BN_CLICKED), 0);
  });
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  EXPECT_EQ(OrderedFiles(), (std::vector<std::string>{"MCode0.dat", "MCode1.dat"}));
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "銘柄辞書のダウンロードでエラーが発生しました。\n\nMCode1.dat\n  (ファイルの大きさが銘柄の記録の長さに合いません)");
  EXPECT_EQ(scratch_.Get("data/Sysdt/mcode0.dat"), dictionary);
  EXPECT_EQ(ArrivedFiles(), std::vector<std::string>{});  // the refused file and those before it
}

// A run that ended on the way (the install killed, a download refused before this round) left
// files where downloads arrive: the start removes them and keeps the dictionary as it was.
TEST_F(FrameDownloadsTest, WhatALastRunLeftWhereDownloadsArriveGoesAtTheStart) {
  const std::string dictionary = scratch_.Get("data/Sysdt/mcode0.dat");
  std::filesystem::create_directories(scratch_ + "data/TempDt/file");
  for (const char* name : {"MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat", "UrlData.udb", "DD01001"}) {
    scratch_.Put(std::string("data/TempDt/file/") + name, "left by the last run");
  }
  scratch_.Put("data/TempDt/file/MCode0.dat", "<html><body>maintenance</body></html>");
  OpenLoggedIn();
  EXPECT_EQ(ArrivedFiles(), std::vector<std::string>{});
  EXPECT_EQ(scratch_.Get("data/Sysdt/mcode0.dat"), dictionary);
}

TEST_F(FrameDownloadsTest, PastDataOfIssuesInEachModeConvertsEveryReportAndTellsTheEnd) {
  struct Case {
    UINT command;
    const char* done;  // "" for none
  };
  const Case cases[] = {{1117, "過去の株価データの作成が完了しました。"}, {1118, ""}, {1119, "過去の信用残データの作成が完了しました。"}};
  OpenLoggedIn();
  for (const Case& c : cases) {
    testhooks::Reset();
    for (const char* kind : {"day", "week", "month"}) {
      PutDownload(std::string(kind) + "/1301_1.txt", "20261214,0,1,1,100,110,90,105,1000\r\n");
    }
    PutDownload("credit/1301_1.txt", "20261211,1000,2000\r\n");
    const std::size_t asked = AskedIssues().size();
    std::vector<std::string> boxes;
    ScopeOfAllIssues();
    WhileProgress([&](CDialog*) {
      Report(kProgressPastDataDone, IssueArgument(1001));
      Report(kProgressPastDataFailed, IssueArgument(1002));
      Report(kProgressPastDataDone, IssueArgument(1301));
      Report(kProgressPastDataDone, IssueArgument(1332));
      Report(kProgressPastDataDone, IssueArgument(1333));
      if (*c.done) ExpectBox(boxes);
    });
    frame_->SendMessage(WM_COMMAND, c.command, 0);
    EXPECT_EQ(AskedIssues().size() - asked, 5u) << c.command;
    EXPECT_EQ(boxes, *c.done ? std::vector<std::string>{c.done} : std::vector<std::string>{}) << c.command;
    PriceBlock block{};
    const bool prices = c.command != 1119;
    EXPECT_EQ(PBS_ReadBrandDataSel(theIssueTable.PriceFolder, BrandId{1301, 0, 0}, &block, kDailyRingFirst) == PBS_OK,
              prices) << c.command;
    EXPECT_EQ(std::filesystem::exists(std::string(theIssueTable.PriceFolder) + "TempDt/credit/1301_1.txt"),
              c.command == 1118) << c.command;
    std::filesystem::remove_all(std::string(theIssueTable.PriceFolder) + "TempDt");
    std::filesystem::remove_all(std::string(theIssueTable.PriceFolder) + "Dd10");
  }
}

TEST_F(FrameDownloadsTest, InterruptionAnsweredNoResumesTheSameIssueAndYesEndsWithTheReportOut) {
  OpenLoggedIn();
  std::vector<std::string> boxes;
  ScopeOfAllIssues();
  WhileProgress([&](CDialog*) {
    Report(kProgressPastDataDone, IssueArgument(1001));
    PumpPendingMessages();
    ExpectBox(boxes, IDNO);
    ExpectBox(boxes);  // "再開します"
    frame_->SendMessage(WM_COMMAND, 1133, 0);
    EXPECT_EQ(g_pastDataFetch.running, 1);
    ExpectBox(boxes, IDYES);
    ExpectBox(boxes);  // where it stopped
    frame_->SendMessage(WM_COMMAND, 1133, 0);
    EXPECT_TRUE(PastDataProgressDlg().IsOpen());
    Report(kProgressPastDataDone, IssueArgument(1002));
  });
  frame_->SendMessage(WM_COMMAND, 1117, 0);
  // 1001, 1002, 1002 again; nothing after the report that was out.
  EXPECT_EQ(AskedIssues(), (std::vector<LPARAM>{IssueArgument(1001), IssueArgument(1002), IssueArgument(1002)}));
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1], "再開します");
  EXPECT_EQ(boxes[3].substr(0, std::strlen("下記の付近で中断しました。\n2/5 0 1002 ")), "下記の付近で中断しました。\n2/5 0 1002 ");
  EXPECT_FALSE(PastDataProgressDlg().IsOpen());

  // Without a download under way the command does nothing.
  frame_->SendMessage(WM_COMMAND, 1133, 0);
  EXPECT_EQ(boxes.size(), 4u);
}

TEST_F(FrameDownloadsTest, MissingDailyDataConvertsTheDatesThatCameAndSkipsTheHoliday) {
  OpenLoggedIn();
  PutDownload("daily/20261214.txt", "1301,1,0,0,0,3000,3050,2990,3020,12345\r\n");
  PutDownload("daily/20261216.txt", "1301,1,0,0,0,3100,3150,3090,3120,12345\r\n");
  SetDates(PAST_DATA_DAILY_DATES, {20261214, 20261215, 20261216});
  std::vector<std::string> boxes;
  WhileProgress([&](CDialog*) {
    Report(kProgressDailyDone, 20261214);
    Report(kProgressDailyFailed, 20261215);
    Report(kProgressDailyDone, 20261216);
    ExpectBox(boxes);
    // The conversion of the two files runs as a data job.
    LetJobRun();
    ExpectBox(boxes);
  });
  PastDataProgressDlg().Run(frame_);
  EXPECT_EQ(AskedDates(), (std::vector<std::pair<WPARAM, LPARAM>>{{20261215, 20261215}, {20261216, 20261216}}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "2日分の株価日々データを取得しました。\n\n株価データへ変換します。");
  EXPECT_EQ((std::vector<DWORD>(g_pastDataFetch.dates, g_pastDataFetch.dates + 3)),
            (std::vector<DWORD>{20261214, 0, 20261216}));
  PriceBlock block{};
  ASSERT_EQ(PBS_ReadBrandDataSel(theIssueTable.PriceFolder, BrandId{1301, 0, 0}, &block, kDailyRingFirst), PBS_OK);
  ASSERT_EQ(block.count, 2);
  EXPECT_EQ(block.records[1].close, 3120);
}

TEST_F(FrameDownloadsTest, OnlyHolidaysEndWithTheBoxThatNothingWasFound) {
  OpenLoggedIn();
  SetDates(PAST_DATA_DAILY_DATES, {20261219, 20261220});
  std::vector<std::string> boxes;
  WhileProgress([&](CDialog*) {
    Report(kProgressDailyFailed, 20261219);
    Report(kProgressDailyFailed, 20261220);
    ExpectBox(boxes);
  });
  PastDataProgressDlg().Run(frame_);
  EXPECT_EQ(boxes, std::vector<std::string>{"株価日々データが見つかりませんでした。\n\n休日かどうかご確認ください。"});
}

TEST_F(FrameDownloadsTest, MarginDatesTellTheirResultOnlyAfterTheCommand) {
  OpenLoggedIn();
  // Started elsewhere (the import's end): no box.
  SetDates(PAST_DATA_MARGIN_DATES, {20261211});
  WhileProgress([&](CDialog*) { Report(kProgressMarginFailed, 20261211); });
  PastDataProgressDlg().Run(frame_);
  EXPECT_TRUE(testhooks::ShownSoFar().size() == 1u);

  // From the command, once.
  frame_->m_bMissingDataCommand = 1;
  SetDates(PAST_DATA_MARGIN_DATES, {20261211});
  std::vector<std::string> boxes;
  WhileProgress([&](CDialog*) {
    Report(kProgressMarginFailed, 20261211);
    ExpectBox(boxes);
  });
  PastDataProgressDlg().Run(frame_);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(0, std::strlen("信用残週データが見つかりませんでした。")), "信用残週データが見つかりませんでした。");
  EXPECT_EQ(frame_->m_bMissingDataCommand, 0u);
}

TEST_F(FrameDownloadsTest, ReportsOfNoOpenDownloadOrPastTheLastItemChangeNothing) {
  OpenLoggedIn();
  SetDates(PAST_DATA_DAILY_DATES, {20261214});
  // No progress dialog: nothing happens.
  frame_->SendMessage(WM_NORROW_PROGRESS, kProgressDailyFailed, 20261214);
  EXPECT_EQ(g_pastDataFetch.position, 0);
  EXPECT_EQ(g_pastDataFetch.dates[0], 20261214u);
  // Past the last date: the date list is not written beyond its end.
  g_pastDataFetch.position = 1;
  g_pastDataFetch.dates[1] = 20261215;
  WhileProgress([&](CDialog*) {
    frame_->SendMessage(WM_NORROW_PROGRESS, kProgressDailyFailed, 20261215);
    frame_->SendMessage(WM_NORROW_PROGRESS, kProgressFileDone, 1);  // not a download of files
    EXPECT_EQ(g_pastDataFetch.position, 1);
    EXPECT_EQ(g_pastDataFetch.dates[1], 20261215u);
    PastDataProgressDlg().Finish();
  });
  PastDataProgressDlg().Run(frame_);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);
}

TEST_F(FrameDownloadsTest, RefusalsBeforeAnyRequest) {
  OpenLoggedIn();
  g_bLoggedInOnce = 0;
  for (UINT command : {1117u, 1118u, 1119u, 1131u, 1132u}) {
    std::vector<std::string> boxes;
    ExpectBox(boxes);
    frame_->SendMessage(WM_COMMAND, command, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"ログインしていないのでデータを取得できません。"}) << command;
  }
  g_bLoggedInOnce = 1;
  theIssueTable.ManagedMarkets &= ~0x100u;
  std::vector<std::string> boxes;
  ExpectBox(boxes);
  ExpectBox(boxes);
  frame_->SendMessage(WM_COMMAND, 1119, 0);
  frame_->SendMessage(WM_COMMAND, 1132, 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"信用残データを管理しない設定になっています。\n取得する場合は設定を変更してください。",
                                             "信用残データを管理しない設定になっています。\n\n取得する場合は設定を変更してください。"}));

  // Without the companion nothing is asked for and no progress dialog opens.
  companion_.Close();
  boxes.clear();
  const std::size_t shown = testhooks::ShownSoFar().size();
  testhooks::QueueButton(IDYES);
  ExpectBox(boxes);
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"zuduzudeが起動していません\nTesvaneを再起動してください"});
  EXPECT_EQ(testhooks::ShownSoFar().size(), shown + 2);
}

TEST_F(FrameDownloadsTest, UnwritablePriceFolderStopsTheDownloadWithAMessage) {
  OpenLoggedIn();
  PutDownload("day/1301_1.txt", "20261214,0,1,1,100,110,90,105,1000\r\n");
  std::filesystem::create_directories(std::string(theIssueTable.PriceFolder) + "Dd10");
  g_pastDataFetch.kind = PAST_DATA_DAILY_PRICES;
  g_pastDataFetch.position = 0;
  g_pastDataFetch.running = 1;
  g_pastDataFetch.issueCount = 3;
  for (DWORD i = 0; i < 3; ++i) g_pastDataFetch.issues[i] = i + 2;
  std::vector<std::string> boxes;
  WhileProgress([&](CDialog*) {
    const ReadOnlyFolder locked(std::string(theIssueTable.PriceFolder) + "Dd10");
    ExpectBox(boxes);
    frame_->SendMessage(WM_NORROW_PROGRESS, kProgressPastDataDone, IssueArgument(1301));
  });
  PastDataProgressDlg().Run(frame_);
  // The box names the file and why it could not be written.
  EXPECT_EQ(boxes, std::vector<std::string>{"株価データの書き込みに失敗しました。データフォルダを確認してください。\n\n" +
                                            std::string(theIssueTable.PriceFolder) + "Dd10/Dd01301\n" +
                                            "指定したファイルは、読み出し専用です。(EACCES, 13)"});
  EXPECT_EQ(g_pastDataFetch.running, 0);
  EXPECT_TRUE(AskedIssues().empty());
  EXPECT_TRUE(std::filesystem::exists(std::string(theIssueTable.PriceFolder) + "TempDt/day/1301_1.txt"));
}

// A companion that ends, or stays silent, with a request out ends the download: the box says which
// download did not finish and why, and what the request was to bring stays as it was.
TEST_F(FrameDownloadsTest, ADownloadWhoseCompanionEndsOrFallsSilentEndsAndSaysSo) {
  VirtualClock clock;
  OpenLoggedIn();
  const std::string priceFile(kPriceFileSize, '\0');
  for (const char* name : {"DD01001", "DD01002"}) Arrive(name, priceFile);
  std::vector<std::string> boxes;
  ExpectBox(boxes, IDYES);
  WhileProgress([&](CDialog*) {
    Report(kProgressFileDone, 1);
    PumpPendingMessages();
    companion_.Close();
    ExpectBox(boxes);
    clock.Advance(1000);
  });
  frame_->SendMessage(WM_COMMAND, 1130, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "サンプルデータ取得を完了できませんでした。\n\nZuduzudeが終了したため、2/5 で中断しました。\n\n"
                      "2/5 以降のデータは更新されていません。");
  EXPECT_EQ(scratch_.Get("data/Dd10/Dd01001"), priceFile);
  EXPECT_FALSE(scratch_.Has("data/Dd10/Dd01002"));
  EXPECT_FALSE(PastDataProgressDlg().IsOpen());

  ScriptedCompanion silent;
  boxes.clear();
  ScopeOfAllIssues();
  WhileProgress([&](CDialog*) {
    clock.Advance(kRequestAnswerLimitMs - 1000);
    EXPECT_TRUE(PastDataProgressDlg().IsOpen());
    ExpectBox(boxes);
    clock.Advance(1000);
  });
  frame_->SendMessage(WM_COMMAND, 1117, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"過去の株価データ取得(全足データ)を完了できませんでした。\n\n"
                                            "Zuduzudeから応答がないため、1/5 で中断しました。\n\n1/5 以降のデータは更新されていません。"});
  EXPECT_EQ(g_pastDataFetch.running, 0);
  silent.Close();
}

// A companion that takes the order and does not answer (stopped, or its main thread in a transfer)
// keeps no window waiting: the progress dialog is up and served while the order is held, and the
// job ends within the limit and says why.
TEST_F(FrameDownloadsTest, ACompanionThatHoldsTheOrderLeavesTheWindowServedAndTheJobEndsWithinTheLimit) {
  VirtualClock clock;
  OpenLoggedIn();
  companion_.HoldCopyData();
  std::vector<std::string> boxes;
  testhooks::QueueButton(IDYES);
  bool heldWhileServed = false;
  WhileProgress([&](CDialog*) {
    heldWhileServed = companion_.WaitUntilHeld();
    PumpPendingMessages();
    clock.Advance(kRequestAnswerLimitMs - 1000);
    EXPECT_TRUE(PastDataProgressDlg().IsOpen());
    ExpectBox(boxes);
    clock.Advance(1000);
  });
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  EXPECT_TRUE(heldWhileServed) << "the progress dialog came only once the companion answered";
  companion_.Release();
  EXPECT_FALSE(companion_.WaitedOut()) << "the window thread waited for the companion's answer";
  EXPECT_EQ(boxes, std::vector<std::string>{"銘柄辞書更新を完了できませんでした。\n\nZuduzudeから応答がないため、1/6 で中断しました。\n\n"
                                            "銘柄辞書ファイルは更新されていません。"});
  EXPECT_EQ(OrderedFiles(), std::vector<std::string>{"MCode0.dat"});
}

// A slow line is no silence: while the companion's part-file grows, the limit runs from its last
// byte and the dialog shows what has come; a transfer that stops growing ends within the limit.
// A companion that another has replaced while its window stays (hung) has lost the request too,
// and its part-file goes once it has ended.
TEST_F(FrameDownloadsTest, ATransferThatStillBringsBytesIsNoSilenceAndAReplacedCompanionLosesTheRequest) {
  VirtualClock clock;
  OpenLoggedIn();
  const std::string part = "." "DD01001.999999.0000abcd.tmp";  // no process has that id
  std::vector<std::string> boxes;
  std::string shown;
  ExpectBox(boxes, IDYES);
  WhileProgress([&](CDialog* dialog) {
    for (int i = 1; i <= 3; ++i) {
      Arrive(part, std::string(100 * i, 'x'));
      clock.Advance(kRequestAnswerLimitMs - 1000);
      ASSERT_TRUE(PastDataProgressDlg().IsOpen()) << "a transfer that brought a byte " << i;
    }
    CString status;
    dialog->GetDlgItemText(IDC_FETCH_STATUS, status);
    shown = status.GetString();
    // The last byte was seen at the first look after it came.
    ExpectBox(boxes);
    clock.Advance(2000);
  });
  frame_->SendMessage(WM_COMMAND, 1130, 0);
  EXPECT_EQ(shown, "1/5  300 バイト受信");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "サンプルデータ取得を完了できませんでした。\n\nZuduzudeから応答がないため、1/5 で中断しました。\n\n"
                      "1/5 以降のデータは更新されていません。");

  boxes.clear();
  ExpectBox(boxes, IDYES);
  WhileProgress([&](CDialog*) {
    // The asked companion hangs with its window kept; the one found now is another.
    RemoveWindowRecord(companion_.hwnd());
    ScriptedCompanion replacement;
    ExpectBox(boxes);
    clock.Advance(1000);
    replacement.Close();
  });
  frame_->SendMessage(WM_COMMAND, 1130, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "サンプルデータ取得を完了できませんでした。\n\nZuduzudeが終了したため、1/5 で中断しました。\n\n"
                      "1/5 以降のデータは更新されていません。");
  EXPECT_FALSE(std::filesystem::exists(scratch_ + "data/TempDt/file/" + part)) << "the dead writer's part-file";
}

}  // namespace
