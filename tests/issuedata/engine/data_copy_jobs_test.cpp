/*
 * Runs the copy, restore and delete jobs of the data folders through DataJobWorker and checks the
 * files they leave, the boxes they show and the folders they flush. SetUp builds price and margin
 * trees, a dictionary of seven files and three issues with price files; "out" plays the disk that
 * is saved to or restored from. Each test sets a job's op, folder and issue or file list, queues
 * the answers in the order the boxes will come, and then runs the job. TearDown fails a test whose
 * queued answers were not all used.
 */
#include "issuedata/engine/data_copy_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/data_job_worker.h"
#include "libs/marginfile/marginfile.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

namespace fs = std::filesystem;

// A job whose copies meet a full disk the first fullDisks times.
class DiskJob : public RecordingJob {
 public:
  using RecordingJob::RecordingJob;
  // Takes the place of the real copy beneath CopyFileWithRetry. Failed tries are counted too, so
  // copies shows whether a copy was tried at all.
  DWORD CopyJobFile(const char* source, const char* target, bool writable) override {
    ++copies;
    if (fullDisks > 0) {
      --fullDisks;
      return ERROR_DISK_FULL;
    }
    return RecordingJob::CopyJobFile(source, target, writable);
  }
  int fullDisks = 0;
  int copies = 0;
};

// One 30-byte dictionary record of a code.
std::string DictionaryRecord(WORD code) {
  // The code goes into the first two bytes, low byte first. The length matters: a dictionary file
  // has to be a whole number of these 30-byte records.
  std::string record(30, ' ');
  record[0] = static_cast<char>(code & 0xFF);
  record[1] = static_cast<char>(code >> 8);
  record[29] = 0x08;
  return record;
}

// Sorted because directory_iterator gives no fixed order. Only the folder itself is listed, and
// subfolders count as names too.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DataCopyJobsTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    testhooks::Reset();
    AddIssues({{1001, 0, "平均株価"}, {7203, 0, "トヨタ自動車"}, {8001, 1, "伊藤忠"}});
    // These counts have to agree with the issues added above: two in market 0, one in market 1.
    theIssueTable.MarketIssueCount[0] = 2;
    theIssueTable.MarketIssueCount[1] = 1;
    // The trees have to exist before the price files are written into their subfolders.
    CreateDataFolderTree(Prices(), DATA_TREE_PRICE);
    CreateDataFolderTree(Margins(), DATA_TREE_MARGIN);
    // Six market files and Plsel.dat make the seven files of the system folder that later tests
    // count to find leftover temporaries.
    for (int market = 0; market < 6; ++market) {
      Write(System() + "MCode" + std::to_string(market) + ".dat", DictionaryRecord(static_cast<WORD>(1001 + market)));
    }
    Write(System() + "Plsel.dat", "plsel\n");
    for (const BrandId id : {kAverage, kToyota, kItochu}) WriteDailyBars(id, {Day(20040105, 100), Day(20040106, 101)});
    fs::create_directories(scratch_ + "out");
  }
  void TearDown() override {
    // An answer left over means that an expected box never came. This has to be checked before
    // Reset empties the queue.
    EXPECT_EQ(testhooks::PendingAnswers(), 0u);
    testhooks::Reset();
    BulkJobTest::TearDown();
  }

  std::string System() const { return theIssueTable.SystemFolder; }
  std::string Out() const { return scratch_ + "out/"; }
  std::string Margins() const { return theIssueTable.MarginFolder; }

  // The dates are stored in the order given, so a caller passes them ascending. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void WriteMarginWeeks(BrandId id, std::initializer_list<LONG> dates) {
    MarginFileBuffer buffer{};
    buffer.capacity = kMarginCapacity;
    for (LONG date : dates) buffer.records[buffer.count++] = MarginRecord{date, 100.0f, 200.0f, 0};
    ASSERT_EQ(MGQ_OpenAndWriteData(Margins().c_str(), id, &buffer), MGQ_OK);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const testhooks::Shown& shown : testhooks::ShownSoFar()) texts.push_back(shown.text);
    return texts;
  }

  static constexpr BrandId kAverage{1001, 0, 0};
  static constexpr BrandId kToyota{7203, 0, 0};
  static constexpr BrandId kItochu{8001, 1, 0};
};

TEST_F(DataCopyJobsTest, SavingAllPricesCopiesTheDictionaryAndEveryFileFlat) {
  RecordingJob job(JOB_SAVE_PRICES);
  // issueList stays empty. A count equal to CodedIssueCount is enough to select every issue.
  job.issueCount = theIssueTable.CodedIssueCount;  // all issues: the list is not looked at
  job.SetFolder(Out().c_str());
  EXPECT_EQ(DataJobWorker(job), 1u);
  // Three price files and the seven dictionary files.
  EXPECT_EQ(job.range, 3 + 7);
  // The copies lie side by side in the target: 7203 comes from the subfolder Dd70 but is saved
  // without it. The digit after Dd is the market, so 8001 of market 1 is Dd18001.
  EXPECT_EQ(Names(Out()), (std::vector<std::string>{"Dd01001", "Dd07203", "Dd18001", "MCode0.dat", "MCode1.dat",
                                                     "MCode2.dat", "MCode3.dat", "MCode4.dat", "MCode5.dat",
                                                     "Plsel.dat"}));
  EXPECT_EQ(Read(Out() + "Dd07203"), PriceFileBytes(kToyota));
  EXPECT_EQ(job.syncedFolders, std::vector<std::string>{Out()});
}

TEST_F(DataCopyJobsTest, AStoppedSaveNamesTheLastFileCopied) {
  RecordingJob job(JOB_SAVE_PRICES);
  job.issueCount = theIssueTable.CodedIssueCount;
  job.SetFolder(Out().c_str());
  // Seven steps go to the dictionary, so step 8 is Dd01001. That file is still copied, and the
  // closing message names it.
  job.cancelAtStep = 8;  // after the dictionary and the first price file's status line
  testhooks::QueueButton(IDYES);
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(DataJobWorker(job), 0u);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"株価データ保存を途中で終了します。よろしいですか？", "Dd01001までコピーしました。"}));
  EXPECT_EQ(job.syncedFolders.size(), 1u);  // synced although stopped
}

TEST_F(DataCopyJobsTest, AFullDiskAsksForANewDiskAndCancelEndsTheCopy) {
  DiskJob job(JOB_SAVE_DAILY_BULK);
  job.fullDisks = 1;
  testhooks::QueueButton(IDOK);
  // The last argument 1 lets the copy make missing folders on the target. The single full disk
  // costs one box, and the second try then succeeds.
  EXPECT_EQ(job.CopyFileWithRetry((System() + "Plsel.dat").c_str(), (Out() + "new/Plsel.dat").c_str(), 1), 1);
  EXPECT_EQ(job.beeps, 1);
  EXPECT_EQ(Read(Out() + "new/Plsel.dat"), "plsel\n");  // the folder was made on the new disk

  // Two full disks in a row: OK tries again and meets the second one, and Cancel then ends the
  // copy with 0.
  job.fullDisks = 2;
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDCANCEL);
  EXPECT_EQ(job.CopyFileWithRetry((System() + "Plsel.dat").c_str(), (Out() + "Plsel.dat").c_str(), 0), 0);
  EXPECT_EQ(Texts()[0], "ディスクの空き容量がなくなりました。新しいディスクと交換してください。");

  const int copies = job.copies;
  EXPECT_EQ(job.CopyFileWithRetry((System() + "missing").c_str(), (Out() + "x").c_str(), 0), 1);
  EXPECT_EQ(job.copies, copies);  // a missing source is no copy and no error
  testhooks::QueueButton(IDOK);
  // With 0 as the last argument the missing folder is not made, so the copy fails with error 3,
  // path not found. Such an error is reported once and not tried again.
  EXPECT_EQ(job.CopyFileWithRetry((System() + "Plsel.dat").c_str(), (Out() + "no/such/x").c_str(), 0), 0);
  EXPECT_EQ(Texts().back(),
            "ファイルのコピー中にエラーが発生しました。ファイルのコピーを終了します、\n\nエラーコード = 3");
}

TEST_F(DataCopyJobsTest, PricesComeBackDiskByDiskWithTheDictionaryAsOneSet) {
  const std::string disk = Out();
  // Differs from the price file SetUp wrote for 7203, so a close of 555 proves that the disk's
  // copy replaced it.
  Write(disk + "Dd07203", PriceImage({{1, Day(20040107, 555)}}, PriceFileControl{1, 1, 0, 0, 0, 0, 0}));
  // This name begins like a price file when case is ignored, and the next one has a market digit
  // outside 0 to 5. Neither may stop the restore.
  Write(disk + "DDread.me", "not a price file");
  Write(disk + "Dd69999", "market 6 does not exist");
  for (int market = 0; market < 6; ++market) {
    // The names on the disk differ in case from those of the system folder, which must not keep
    // them from being found.
    Write(disk + "MCode" + std::to_string(market) + ".Dat", DictionaryRecord(7203) + DictionaryRecord(8001));
  }
  Write(disk + "PlSel.Dat", "new plsel\n");

  RecordingJob job(JOB_RESTORE_PRICES);
  job.SetFolder(disk.c_str());
  testhooks::QueueButton(IDYES);  // take the disk's dictionary
  // The next disk: the dictionary is gone, another price file came.
  testhooks::QueueCallback([&](const testhooks::Shown&) {
    for (const std::string& name : Names(disk)) fs::remove(disk + name);
    Write(disk + "Dd18001", PriceImage({{1, Day(20040108, 777)}}, PriceFileControl{1, 1, 0, 0, 0, 0, 0}));
    return IDCANCEL;
  });
  testhooks::QueueButton(IDOK);  // no further disk
  testhooks::QueueButton(IDOK);  // the dictionary changed
  EXPECT_EQ(DataJobWorker(job), 1u);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_NE(texts[0].find("の銘柄辞書が存在します。銘柄辞書を更新しますか？"), std::string::npos);
  EXPECT_EQ(texts[3], "銘柄辞書が更新されました。プログラムを起動し直してください。");
  EXPECT_EQ(Ring(kToyota, kDailyRingFirst)[0].close, 555);
  // Comes from the second disk, which had no dictionary: the set taken from the first one stays in
  // force.
  EXPECT_EQ(Ring(kItochu, kDailyRingFirst)[0].close, 777);
  EXPECT_EQ(Read(System() + "MCode1.dat"), DictionaryRecord(7203) + DictionaryRecord(8001));
  EXPECT_EQ(Read(System() + "Plsel.dat"), "new plsel\n");
  EXPECT_FALSE(fs::exists(Prices() + std::string("Dd10/DDread.me")));
  EXPECT_EQ(Names(System()).size(), 7u);  // no temporaries left
}

// All files of a dictionary have to be checked before one is replaced. MCode0.dat on the disk is
// sound, but MCode1.dat has 31 bytes, so neither may be taken.
TEST_F(DataCopyJobsTest, ADamagedDictionaryOnTheDiskKeepsTheOldOneWhole) {
  const std::string disk = Out();
  Write(disk + "MCode0.dat", DictionaryRecord(7203));
  Write(disk + "MCode1.dat", DictionaryRecord(8001) + "x");  // not whole records
  const std::string before = Read(System() + "MCode0.dat");
  for (WORD op : {JOB_RESTORE_PRICES, JOB_LOAD_DICTIONARY}) {
    testhooks::Reset();
    RecordingJob job(op);
    job.SetFolder(disk.c_str());
    // Only the price restore asks whether to take the dictionary; the load job goes straight to
    // it, so an extra answer would be used by the wrong box.
    if (op == JOB_RESTORE_PRICES) testhooks::QueueButton(IDYES);
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(DataJobWorker(job), 0u) << op;
    EXPECT_NE(Texts().back().find("< ｴﾗｰ No. 13 >"), std::string::npos) << op;
    EXPECT_EQ(Read(System() + "MCode0.dat"), before) << op;
    EXPECT_EQ(Names(System()).size(), 7u) << op;
  }
}

TEST_F(DataCopyJobsTest, MarginFilesGoOutIntoYddatbakAndComeBackFromIt) {
  WriteMarginWeeks(kToyota, {20040109});
  RecordingJob save(JOB_SAVE_MARGINS);
  save.issueCount = 2;
  // The list holds positions in the issue table, not codes: 1 is 7203 and 2 is 8001.
  save.issueList = {1, 2};  // 8001 has no margin file: nothing to copy, no error
  save.SetFolder(Out().c_str());
  EXPECT_EQ(DataJobWorker(save), 1u);
  EXPECT_EQ(Names(Out() + "YDDATBAK"), std::vector<std::string>{"Yd07203"});

  const std::string original = Read(Margins() + "Yd70/Yd07203");
  fs::remove(Margins() + "Yd70/Yd07203");
  RecordingJob restore(JOB_RESTORE_MARGINS);
  // The save adds YDDATBAK below the folder it is given, but the restore reads the folder as it
  // stands, so it is named here in full.
  restore.SetFolder((Out() + "YDDATBAK/").c_str());
  testhooks::QueueButton(IDOK);  // no further disk
  EXPECT_EQ(DataJobWorker(restore), 1u);
  EXPECT_EQ(Read(Margins() + "Yd70/Yd07203"), original);
}

TEST_F(DataCopyJobsTest, DeletingFilesOfTheListTakesAMissingFileAsDeleted) {
  WriteMarginWeeks(kToyota, {20040109});
  RecordingJob prices(JOB_DELETE_PRICES);
  prices.issueCount = 2;
  prices.issueList = {1, 2};
  // Removed ahead of the job, so the delete meets a file that is already gone. It still counts as
  // done and the issue gets its status line.
  fs::remove(IssueFilePath(Prices(), IssueFileKind::Prices, kItochu));
  EXPECT_EQ(DataJobWorker(prices), 1u);
  EXPECT_FALSE(fs::exists(IssueFilePath(Prices(), IssueFileKind::Prices, kToyota)));
  EXPECT_TRUE(fs::exists(IssueFilePath(Prices(), IssueFileKind::Prices, kAverage)));
  EXPECT_EQ(prices.statusLines, (std::vector<std::string>{"東１  7203  トヨタ自動車", "東２  8001  伊藤忠"}));

  RecordingJob margins(JOB_DELETE_MARGINS);
  margins.issueCount = 2;
  margins.issueList = {1, 2};
  EXPECT_EQ(DataJobWorker(margins), 1u);
  EXPECT_FALSE(fs::exists(Margins() + "Yd70/Yd07203"));
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(DataCopyJobsTest, APeriodDeleteRemovesTheRangeFromTheRingsOfTheMask) {
  // Replaces the two bars of SetUp. Both ends of the period belong to it, so 6 and 7 January go
  // and 5 and 8 January stay.
  WriteDailyBars(kToyota, {Day(20040105, 1), Day(20040106, 2), Day(20040107, 3), Day(20040108, 4)});
  RecordingJob job(JOB_DELETE_PRICE_PERIOD);
  job.issueCount = 2;
  job.issueList = {1, 2};
  job.date1 = 20040106;
  job.date2 = 20040107;
  job.ringMask = RING_DAILY;
  EXPECT_EQ(DataJobWorker(job), 1u);
  const std::vector<PriceRecord> left = Ring(kToyota, kDailyRingFirst);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].date, 20040105);
  EXPECT_EQ(left[1].date, 20040108);
  // The bars left move together: the one of 8 January goes from slot 4 to slot 2, and the control
  // record follows.
  EXPECT_EQ(Control(kToyota).dayFirst, 1);
  EXPECT_EQ(Control(kToyota).dayLast, 2);

  RecordingJob all(JOB_DELETE_PRICE_PERIOD);
  all.issueCount = 1;
  all.issueList = {2};
  all.date1 = 20000101;
  all.date2 = 20991231;
  all.ringMask = RING_DAILY | RING_WEEKLY;
  EXPECT_EQ(DataJobWorker(all), 1u);
  EXPECT_TRUE(Ring(kItochu, kDailyRingFirst).empty());
  // A ring with no bars left has 0 for both its first and its last slot.
  EXPECT_EQ(Control(kItochu).dayFirst, 0);
  EXPECT_EQ(Control(kItochu).dayLast, 0);
}

TEST_F(DataCopyJobsTest, AMarginPeriodDeleteSkipsAnIssueWithoutFile) {
  WriteMarginWeeks(kToyota, {20040109, 20040116, 20040123});
  RecordingJob job(JOB_DELETE_MARGIN_PERIOD);
  job.issueCount = 2;
  // The issue without a file comes first, so the test fails if the job ends there instead of going
  // on to 7203.
  job.issueList = {2, 1};  // 8001 first, without a margin file
  job.date1 = 20040110;
  job.date2 = 20040120;
  EXPECT_EQ(DataJobWorker(job), 1u);
  MarginFileBuffer buffer{};
  ASSERT_EQ(MGQ_OpenAndReadData(Margins().c_str(), kToyota, &buffer), MGQ_OK);
  ASSERT_EQ(buffer.count, 2);
  EXPECT_EQ(buffer.records[1].date, 20040123);
  EXPECT_EQ(buffer.source, 29);
  // The file holds its count twice, and both have to follow the deletion from 3 to 2.
  EXPECT_EQ(buffer.countCopy, 2);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

// The market is part of a file's name, so the file of 7203 has to be renamed from Dd07203 to
// Dd17203 or it would no longer be found. Its subfolder Dd70 stays, as that depends on the code.
TEST_F(DataCopyJobsTest, ALoadedDictionaryMovesTheFilesOfIssuesThatChangedMarket) {
  WriteMarginWeeks(kToyota, {20040109});
  const std::string disk = Out();
  Write(disk + "MCode0.Dat", DictionaryRecord(1001));
  Write(disk + "MCode1.Dat", DictionaryRecord(7203) + DictionaryRecord(8001));  // 7203 went to 東証２部
  RecordingJob job(JOB_LOAD_DICTIONARY);
  job.SetFolder(disk.c_str());
  EXPECT_EQ(DataJobWorker(job), 1u);
  EXPECT_TRUE(fs::exists(Prices() + std::string("Dd70/Dd17203")));
  EXPECT_FALSE(fs::exists(IssueFilePath(Prices(), IssueFileKind::Prices, kToyota)));
  EXPECT_TRUE(fs::exists(Margins() + "Yd70/Yd17203"));
  EXPECT_TRUE(fs::exists(IssueFilePath(Prices(), IssueFileKind::Prices, kItochu)));  // 8001 stayed
  EXPECT_EQ(job.range, 3);  // the market check's range: the issues of markets 0-3 and 5
}

// The order guards against a crash: the new contents are flushed first, then renamed over the old
// files, then the renames are flushed. Renaming before the first flush could leave a name pointing
// to data that never reached the disk.
TEST_F(DataCopyJobsTest, ALoadedDictionaryIsOnDiskBeforeItReplacesTheOldOne) {
  const std::string disk = Out();
  Write(disk + "MCode0.Dat", DictionaryRecord(1001));
  Write(disk + "MCode1.Dat", DictionaryRecord(7203));
  // At each flush of the dictionary's folder: how many copies wait beside the old files.
  std::vector<int> copiesAtFlushes;
  // Called at each folder flush. Flushes of other folders are passed over, as the job may flush
  // those too.
  SetFileSystemSyncWatch([&](const std::string& path) {
    if (!fs::equivalent(path, System())) return;
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(System())) {
      const std::string name = entry.path().filename().string();
      copies += name[0] == '.' && entry.path().extension() == ".tmp";  // a safe write's temporary
    }
    copiesAtFlushes.push_back(copies);
  });
  RecordingJob job(JOB_LOAD_DICTIONARY);
  job.SetFolder(disk.c_str());
  EXPECT_EQ(DataJobWorker(job), 1u);
  // The watch holds copiesAtFlushes by reference, so it has to be taken off before this function
  // ends.
  SetFileSystemSyncWatch({});
  // Two files were loaded, so both temporaries are there at the first flush, and none is left at
  // the second.
  EXPECT_EQ(copiesAtFlushes, (std::vector<int>{2, 0})) << "the copies flushed before their renames, the renames after";
  EXPECT_EQ(Read(System() + "MCode1.dat"), DictionaryRecord(7203));
}

TEST_F(DataCopyJobsTest, BulkFilesGoOutAndComeBack) {
  for (const std::string& folder : {std::string(Prices()), Margins()}) {
    Write(folder + "DAYDT/DS200401.05", "day 5\r\n");
    Write(folder + "DAYDT/DS200401.06", "day 6\r\n");
  }
  for (WORD op : {JOB_SAVE_DAILY_BULK, JOB_SAVE_MARGIN_WEEKLY}) {
    // Emptied for each op, so the files of the first save cannot pass for those of the second.
    fs::remove_all(Out());
    fs::create_directories(Out());
    RecordingJob save(op);
    save.AddFileName("DS200401.05");
    save.AddFileName("DS200401.06");
    save.SetFolder(Out().c_str());
    EXPECT_EQ(DataJobWorker(save), 1u) << op;
    EXPECT_EQ(Names(Out()), (std::vector<std::string>{"DS200401.05", "DS200401.06"})) << op;
  }
  Write(Out() + "DS200401.06", "day 6 again\r\n");
  for (WORD op : {JOB_LOAD_DAILY_BULK, JOB_RESTORE_MARGIN_WEEKLY}) {
    RecordingJob load(op);
    load.AddFileName("DS200401.06");
    // A file named in the list has to be there. This differs from CopyFileWithRetry, which takes a
    // missing source as nothing to do.
    load.AddFileName("DS200401.07");  // not there: the job says so and ends
    load.SetFolder(Out().c_str());
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(DataJobWorker(load), 0u) << op;
    const std::string root = op == JOB_LOAD_DAILY_BULK ? Prices() : Margins();
    // The file ahead of the missing one stays loaded, over the older copy, although the job
    // returns 0.
    EXPECT_EQ(Read(root + "DAYDT/DS200401.06"), "day 6 again\r\n") << op;
  }
  EXPECT_EQ(Texts().back(), "ファイルエラーが発生しました。途中で終了します。");
}

TEST_F(DataCopyJobsTest, TheWholeTreeAndTheDictionaryCopyIntoTheJobsFolder) {
  fs::create_directories(Prices() + std::string("SysDt"));
  Write(Prices() + std::string("SysDt/Groups.mgr"), "g");
  Write(Prices() + std::string("DAYDT/DS200401.05"), "d");
  RecordingJob tree(JOB_COPY_PRICE_TREE);
  tree.SetFolder(Out().c_str());
  EXPECT_EQ(DataJobWorker(tree), 1u);
  // Unlike the save of prices, the tree copy keeps the subfolders, so 7203 is found under Dd70
  // again.
  EXPECT_EQ(Read(Out() + "Dd70/Dd07203"), PriceFileBytes(kToyota));
  EXPECT_EQ(Read(Out() + "SysDt/Groups.mgr"), "g");
  EXPECT_EQ(Read(Out() + "DayDt/DS200401.05"), "d");

  fs::create_directories(Out() + "dict");
  RecordingJob dictionary(JOB_SAVE_DICTIONARY);
  dictionary.SetFolder((Out() + "dict/").c_str());
  EXPECT_EQ(DataJobWorker(dictionary), 1u);
  EXPECT_EQ(Names(Out() + "dict").size(), 7u);
}

}  // namespace
