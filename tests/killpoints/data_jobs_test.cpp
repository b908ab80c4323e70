// The data jobs that write many price and margin files: killed anywhere, each file is the old or
// the new one, whatever the others are.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/engine/bda_data.h"
#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/margin_weekly_file.h"
#include "libs/daywheel/daywheel.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/price_file_batch.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/clock.h"
#include "platform/win/text.h"
#include "realtime/engine/bulk_download_conversion.h"
#include "realtime/engine/past_data_conversion.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/engine/unfinished_import.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "protocol/exchange_flags.h"
#include "tests/killpoints/kill_calls.h"
#include "tests/support/quiet_job.h"
#include "tests/killpoints/kill_harness.h"

namespace {

// Two issues of market 0 and one of market 2, so the jobs cross markets. Tests give them different
// bars, or none, to vary what a job finds.
constexpr BrandId kKyokuyo{1301, 0, 0};
constexpr BrandId kToyota{7203, 0, 0};
constexpr BrandId kTakeda{4502, 2, 0};

// The dictionary issues of the jobs, the two index entries first, with the folders in folder.
void UseIssues(const std::string& folder) {
  // folder must end in a slash, because paths are made here by plain concatenation. Existing
  // directories are left as they are, so the function can be called again on a folder that already
  // holds files, as the tests do before and after a kill.
  for (const char* sub : {"prices/DAYDT", "margins/DAYDT", "system"}) std::filesystem::create_directories(folder + sub);
  CopyToZeroField(theIssueTable.PriceFolder, folder + "prices/");
  CopyToZeroField(theIssueTable.MarginFolder, folder + "margins/");
  CopyToZeroField(theIssueTable.SystemFolder, folder + "system/");
  // The issue table is global to the process and may still hold slots from an earlier call. They
  // are freed and the counts set to zero first, or the five issues would be added a second time.
  for (int i = 0; i < kMaxIssues; ++i) {
    if (IssueEntryTable[i] != nullptr) FreeIssueSlot(static_cast<SHORT>(i));
  }
  theIssueTable.IssueCount = theIssueTable.CodedIssueCount = theIssueTable.UncodedIssueCount = 0;
  const struct {
    WORD code;
    BYTE market;
    const char* name;
  } issues[] = {{1001, 0, "日経平均"}, {1002, 0, "TOPIX"}, {1301, 0, "極洋"}, {4502, 2, "武田薬品工業"}, {7203, 0, "トヨタ"}};
  for (const auto& issue : issues) {
    IssueEntry& entry = *IssueEntryTable[theIssueTable.AddIssueSlot()];
    entry.code = issue.code;
    entry.flags = static_cast<BYTE>(issue.market | ISSUE_IN_DICTIONARY);
    CopyToZeroField(entry.name, issue.name);
  }
  // In table order, with the count of each market's run.
  theIssueTable.CountIssues();
}

// width counts bytes without the line end. resize also cuts, so a text longer than width would
// lose its tail.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text + "\r\n";
}

// A price file holding the bars of `days` weekdays from the Monday `monday` on, each day's close
// one more.
void PutDailyBars(BrandId id, LONG monday, int days) {
  // monday must really be a Monday: the loop counts weekdays from there and never checks the date
  // itself. PutDailyBars(id, 20261102, 3) writes 2, 3 and 4 November 2026 with closes 100, 101 and
  // 102.
  PBS_CreateEnptyFile(theIssueTable.PriceFolder, id);
  PriceBlock block{};
  int year = monday / 10000, month = monday / 100 % 100, day = monday % 100;
  for (int weekday = 0; block.count < days; weekday = (weekday + 1) % 7) {
    if (weekday < 5) {
      // Read before count goes up in the next statement, so the bar in slot 0 closes at 100.
      const LONG close = 100 + block.count;
      block.records[block.count++] = PriceRecord{date_ConvDate1(year, month, day), close - 1, close + 5, close - 5, close, 100.0f, 1.0f};
    }
    // Steps on weekends too, so that the date and weekday stay together; the fifth bar's Friday is
    // followed by Monday's.
    date_GetAddAndSubtractDate(DATE_STEP_DAY_UP, &year, &month, &day);
  }
  PBS_WriteBrandDataSel(theIssueTable.PriceFolder, id, &block, kDailyRingFirst);
  // The control record tells readers which slots are in use. Slots count from 1, so three bars are
  // 1 to 3, and the fields not set here stay zero.
  PriceFileControl control{};
  control.dayFirst = 1;
  control.dayLast = block.count;
  PBS_WriteBrandPoint(theIssueTable.PriceFolder, id, &control);
}

// shift is added to all prices, so two calls for the same date give files of equal layout but
// different content. A test can then tell which of the two a job has left behind.
std::string DailyBulk(const char* date, int shift) {
  const auto price = [shift](int base) {
    // Room for seven right-aligned columns and the terminator; a longer number would be cut.
    char text[8];
    std::snprintf(text, sizeof text, "%7d", base + shift);
    return std::string(text);
  };
  return Padded(date, 62) + Padded("3,0", 62) +
         "1301,0,極洋        ," + price(250) + "," + price(260) + "," + price(248) + "," + price(255) + ",     12000\r\n" +
         "4502,2,武田薬品工業," + price(4300) + "," + price(4350) + "," + price(4280) + "," + price(4320) + ",  1234.125\r\n" +
         "7203,0,トヨタ      ," + price(5000) + "," + price(5100) + "," + price(4900) + "," + price(5050) + ",       100\r\n";
}

std::string MarginWeekly(const char* date, int shift) {
  const auto line = [shift](const char* issue, int base) {
    char text[64];
    // With shift 7 the line of 1301 holds 1207 and 607: half of the base is taken before shift is
    // added. A later week therefore differs from an earlier one in both figures.
    std::snprintf(text, sizeof text, "%s,%10d,%10d,000000", issue, base + shift, base / 2 + shift);
    return Padded(text, kMarginLineChars);
  };
  return Padded(date, kMarginLineChars) + Padded("3,0", kMarginLineChars) + line("1301,0,極洋        ", 1200) +
         line("4502,2,武田薬品工業", 10000) + line("7203,0,トヨタ      ", 800);
}

void DailyBulkJob(const std::string& folder) {
  UseIssues(folder);
  QuietJob job(JOB_IMPORT_DAILY_BULK, QuietJobSync::kSkip);
  job.AddFileName((folder + "prices/DAYDT/DS202612.01").c_str());
  ConvertDailyBulkFiles(job);
}

// Kyokuyo starts with three bars, Takeda with one and Toyota without a price file, so the job
// meets issues with and without earlier data.
TEST(DataJobKill, DailyBulkFilesIntoThePriceFiles) {
  killpoints::ExpectOldOrNewAtEveryKill({[](const std::string& folder) {
                                           UseIssues(folder);
                                           PutDailyBars(kKyokuyo, 20261102, 3);
                                           PutDailyBars(kTakeda, 20261102, 1);
                                           killpoints::PutFile(folder + "prices/DAYDT/DS202612.01", DailyBulk("20261201", 3));
                                         },
                                         DailyBulkJob});
}

// The Friday before the imported day, Tuesday 1 December 2026.
constexpr DWORD kMarginWeek = 20261127;

// The day's import as the after-close import runs it: marked unfinished before the first price
// file changes; the day into the price files; at the import's end the week's margin download
// into its weekly file and the margin files, the download removed once they hold it (a download
// still there is converted again); the mark removed last.
void ImportTheDay(const std::string& folder) {
  UseIssues(folder);
  // The date and the bulk file's path are all that the next start gets to finish the day from, so
  // that file must stay in place as long as the mark does.
  const UnfinishedImport day{20261201, folder + "prices/DAYDT/DS202612.01"};
  ASSERT_TRUE(MarkImportUnfinished(theIssueTable.SystemFolder, day));
  {
    // The batch has to exist before the job runs, and Commit comes after the job has reported
    // success. A failed ASSERT returns from this function at once, so neither the commit nor the
    // removal of the mark further down is then reached.
    PriceFileBatch batch;
    QuietJob job(JOB_IMPORT_DAILY_BULK, QuietJobSync::kSkip);
    job.AddFileName(day.dailyFile.c_str());
    ASSERT_EQ(DataJobWorker(job), 1u);
    ASSERT_EQ(batch.Commit(), 0);
  }
  // False when the import is repeated after a kill that came between the removal of the download
  // and that of the mark. The margin files already hold the week in that case, and only the mark
  // is left to clear.
  if (MarginDownloadPending(kMarginWeek)) {
    const BulkDownloadResult weekly = ConvertMarginDownload(kMarginWeek);
    ASSERT_EQ(weekly.status, BulkDownloadConversion::Done);
    QuietJob margin(JOB_CONVERT_MARGIN_WEEKLY, QuietJobSync::kSkip);
    margin.AddFileName(weekly.path.c_str());
    ASSERT_EQ(DataJobWorker(margin), 1u);
    // Must follow the margin job: while the margin files are unfinished, the download is what a
    // repeated import converts again.
    RemoveMarginDownload(kMarginWeek);
  }
  ClearUnfinishedImport(theIssueTable.SystemFolder);
}

TEST(DataJobKill, AnImportKilledMidwayIsFinishedByTheNextStart) {
  std::string root = (std::filesystem::temp_directory_path() / "tesvane-import-kill-XXXXXX").string();
  // mkdtemp writes the final name over the six X's, so it needs the string's own buffer.
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  // old keeps the starting state for the whole test, and work is made anew from it for each kill.
  const std::string old = root + "/old/", work = root + "/work/";
  std::filesystem::create_directories(old);
  UseIssues(old);
  PutDailyBars(kKyokuyo, 20261102, 3);
  PutDailyBars(kToyota, 20261102, 2);
  PutDailyBars(kTakeda, 20261102, 1);
  killpoints::PutFile(old + "prices/DAYDT/DS202612.01", DailyBulk("20261201", 3));
  // Margin files with one earlier week, so that the import changes existing files here. Takeda
  // gets none.
  for (const BrandId id : {kKyokuyo, kToyota}) {
    MarginFileBuffer margins{};
    margins.capacity = 190;
    margins.unitFlags = MARGIN_UNIT_THOUSANDS;
    margins.records[0] = {20261120, 10, 20, 0};
    margins.count = 1;
    ASSERT_EQ(MGQ_OpenAndWriteData(theIssueTable.MarginFolder, id, &margins), MGQ_OK);
  }
  killpoints::PutFile(old + "prices/TempDt/creditly/20261127.txt", "1301,1,123456,7890\r\n7203,1,5000,6000\r\n");
  const killpoints::FileTree before = killpoints::ReadTree(old);
  killpoints::CopyFresh(old, work);
  // With 0 as the kill point the child runs to its end, and the result is the number of calls at
  // which it can be killed. A killed child gives -1 instead, which the loop below insists on. This
  // complete run also supplies the tree that a finished import must equal.
  const long calls = killpoints::RunInChild([&] { ImportTheDay(work); }, 0, 0);
  const killpoints::FileTree after = killpoints::ReadTree(work);
  ASSERT_GT(calls, 0);
  // A download still there would mean that the margin half of the import had not run, and the
  // kills would not cover it.
  ASSERT_EQ(after.count("prices/TempDt/creditly/20261127.txt"), 0u);

  killpoints::ForEachKillPoint(calls, killpoints::kEveryCall, [&](const killpoints::KillPoint& point) {
    killpoints::CopyFresh(old, work);
    ASSERT_EQ(killpoints::RunInChild([&] { ImportTheDay(work); }, point.killAt, point.tear), -1);
    // The next start: a marked import is finished from its bulk file, whatever the hour.
    UseIssues(work);
    UnfinishedImport unfinished;
    const bool marked = FindUnfinishedImport(theIssueTable.SystemFolder, unfinished);
    const killpoints::FileTree killed = killpoints::ReadTree(work);
    // A kill before the mark was written must have left the tree untouched; from then on the mark
    // must be there until the import is complete.
    EXPECT_TRUE(marked || killed == before) << "the kill left some price files new and no mark";
    if (marked) {
      EXPECT_EQ(unfinished.day, 20261201);
      // Runs the whole import again over files of which some are already new. The result must
      // equal the uninterrupted run byte for byte, so importing a day twice must not add its bar
      // twice.
      ImportTheDay(work);
    }
    // Compares the whole tree, so a mark or a temporary file left behind fails the test as well.
    EXPECT_EQ(killpoints::ReadTree(work), marked ? after : before);
  });
  std::filesystem::remove_all(root);
}

// Declared ahead for SaveTheDay; the definition stands further down with the bar jobs.
void QuoteTheDay();

// The after-close save as the window runs it: the day's bulk file made from the quotes, then the
// day marked and imported.
void SaveTheDay(const std::string& folder) {
  UseIssues(folder);
  // The order matters: UseIssues makes new table entries, the quotes go into them, and the
  // snapshot for the job is taken last. A snapshot taken earlier would lack the quotes.
  QuoteTheDay();
  QuietJob daily(JOB_MAKE_DAILY_BULK, QuietJobSync::kSkip);
  daily.issueSnapshot = IssueSnapshot::TakeFromTable();
  ASSERT_EQ(DataJobWorker(daily), 1u);
  // After the job, Folder() holds the path of the file it wrote. It must be the very file that
  // ImportTheDay names in its mark.
  ASSERT_EQ(std::string(daily.Folder()), folder + "prices/DAYDT/DS202612.01");
  ImportTheDay(folder);
}

// Killed at any call from the first of the day's bulk file on: a mark always names a bulk file the
// next start finishes the day from, and without a mark no price file changed.
TEST(DataJobKill, ASaveKilledAnywhereLeavesNoMarkWithoutItsDayFile) {
  std::string root = (std::filesystem::temp_directory_path() / "tesvane-save-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const std::string old = root + "/old/", work = root + "/work/";
  std::filesystem::create_directories(old);
  // Sets the day to 1 December 2026, 17:00, in agreement with the quotes of day 1 and the file
  // name DS202612.01. It has to live until the last repeated import.
  VirtualClock clock;
  clock.SetLocal(2026, 12, 1, 17, 0);
  UseIssues(old);
  PutDailyBars(kKyokuyo, 20261102, 3);
  PutDailyBars(kToyota, 20261102, 2);
  const std::string dayFile = "prices/DAYDT/DS202612.01";
  // The price files (the bulk file's job also writes the day's error history beside them).
  const auto pricesOf = [](const killpoints::FileTree& tree) {
    killpoints::FileTree prices;
    for (const auto& [path, bytes] : tree) {
      if (path.starts_with("prices/Dd")) prices.emplace(path, bytes);
    }
    return prices;
  };
  const killpoints::FileTree before = killpoints::ReadTree(old);
  killpoints::CopyFresh(old, work);
  const long calls = killpoints::RunInChild([&] { SaveTheDay(work); }, 0, 0);
  const killpoints::FileTree after = killpoints::ReadTree(work);
  ASSERT_GT(calls, 0);
  ASSERT_EQ(after.count(dayFile), 1u);
  // If a complete save left the price files as they were, the comparisons below would hold without
  // proving anything.
  ASSERT_NE(pricesOf(after), pricesOf(before));

  // Counts the kills that left a mark; with none, the branch that finishes the day would never
  // have been tested.
  int marks = 0;
  killpoints::ForEachKillPoint(calls, killpoints::kEveryCall, [&](const killpoints::KillPoint& point) {
    killpoints::CopyFresh(old, work);
    ASSERT_EQ(killpoints::RunInChild([&] { SaveTheDay(work); }, point.killAt, point.tear), -1);
    UseIssues(work);
    UnfinishedImport unfinished;
    const killpoints::FileTree killed = killpoints::ReadTree(work);
    if (FindUnfinishedImport(theIssueTable.SystemFolder, unfinished)) {
      ++marks;
      ASSERT_EQ(killed.count(dayFile), 1u) << "the mark names a bulk file that is not there";
      // The mark is written after the bulk file is complete, so the file found with it must be the
      // final one and not merely exist.
      EXPECT_EQ(killed.at(dayFile), after.at(dayFile));
      // Only the import is repeated, not the making of the bulk file: the quotes were in the
      // killed process's memory, and the file stands in for them.
      ImportTheDay(work);
      EXPECT_EQ(killpoints::ReadTree(work), after);
    } else {
      EXPECT_EQ(pricesOf(killed), pricesOf(before)) << "price files changed with no mark";
      // Without a mark the day file may be absent or complete, since a kill can fall between its
      // making and the mark.
      EXPECT_TRUE(killed.count(dayFile) == 0 || killed.at(dayFile) == after.at(dayFile)) << "a torn bulk file";
    }
  });
  EXPECT_GT(marks, 0);
  std::filesystem::remove_all(root);
}

// The preparation converts the week of 9 January, so margin files already exist when the killed
// job adds 16 January. The second week's figures are 7 higher.
TEST(DataJobKill, MarginWeeklyFilesIntoTheMarginFiles) {
  killpoints::ExpectOldOrNewAtEveryKill({[](const std::string& folder) {
                                           UseIssues(folder);
                                           killpoints::PutFile(folder + "margins/DAYDT/Ys200401.09", MarginWeekly("20040109", 0));
                                           killpoints::PutFile(folder + "margins/DAYDT/Ys200401.16", MarginWeekly("20040116", 7));
                                           QuietJob job(JOB_CONVERT_MARGIN_WEEKLY, QuietJobSync::kSkip);
                                           job.AddFileName((folder + "margins/DAYDT/Ys200401.09").c_str());
                                           ConvertMarginWeeklyFiles(job);
                                         },
                                         [](const std::string& folder) {
                                           UseIssues(folder);
                                           QuietJob job(JOB_CONVERT_MARGIN_WEEKLY, QuietJobSync::kSkip);
                                           job.AddFileName((folder + "margins/DAYDT/Ys200401.16").c_str());
                                           ConvertMarginWeeklyFiles(job);
                                         }});
}

TEST(DataJobKill, DailyAndMarginDownloadsIntoTheirBulkFiles) {
  // Writes both downloads, with shift changing the figures of 1301 alone. The 2500000000 of 4502
  // is more than a signed 32-bit number holds.
  const auto downloads = [](const std::string& folder, int shift) {
    killpoints::PutFile(folder + "prices/TempDt/daily/20261214.txt",
                        "1301,1,0,0,0," + std::to_string(3000 + shift) + ",3050,2990,3020,12345\r\n"
                        "4502,12,0,0,0,4200,4300,4100,4250,2500000000\r\n");
    killpoints::PutFile(folder + "prices/TempDt/creditly/20261211.txt",
                        "1301,1," + std::to_string(123456 + shift) + ",7890\r\n4502,12,2500000000,5000\r\n");
  };
  const auto convert = [] {
    ConvertDailyDownload(20261214);
    ConvertMarginDownload(20261211);
  };
  // The first downloads are converted during preparation and then overwritten with changed ones:
  // 3000 becomes 3009 and 123456 becomes 123465. The killed conversion thus replaces bulk files
  // that exist, and old and new can be told apart.
  killpoints::ExpectOldOrNewAtEveryKill({[downloads, convert](const std::string& folder) {
                                           UseIssues(folder);
                                           downloads(folder, 0);
                                           convert();
                                           downloads(folder, 9);
                                         },
                                         [convert](const std::string& folder) {
                                           UseIssues(folder);
                                           convert();
                                         }});
}

// Bar lines of a download, newest first: date, split flag, ratio, open, high, low, close, volume.
std::string DownloadLines(LONG newest, int n, LONG close) {
  std::string text;
  // Dates go down as plain numbers, weekends included, so newest must have at least n days of its
  // month behind it. For 20261228 and 12 lines the last date is 20261217.
  for (LONG date = newest; n-- > 0; --date) {
    text += std::to_string(date) + ",0,1,1," + std::to_string(close) + "," + std::to_string(close + 10) + "," +
            std::to_string(close - 10) + "," + std::to_string(close) + ",12345\r\n";
  }
  return text;
}

TEST(DataJobKill, PastDataDownloadsIntoThePriceAndMarginFiles) {
  killpoints::ExpectOldOrNewAtEveryKill(
      {[](const std::string& folder) {
         UseIssues(folder);
         // Kyokuyo has five daily bars before its download is converted and Toyota has none, while
         // both get the same download files.
         PutDailyBars(kKyokuyo, 20261102, 5);
         for (const char* issue : {"1301_1", "7203_1"}) {
           const std::string downloads = folder + "prices/TempDt/";
           killpoints::PutFile(downloads + "day/" + issue + ".txt", DownloadLines(20261228, 12, 300));
           killpoints::PutFile(downloads + "week/" + issue + ".txt", DownloadLines(20261225, 3, 310));
           killpoints::PutFile(downloads + "month/" + issue + ".txt", DownloadLines(20261128, 2, 320));
           killpoints::PutFile(downloads + "credit/" + issue + ".txt", "20261225,1234500,67000\r\n20261218,1000,2000\r\n");
         }
       },
       [](const std::string& folder) {
         UseIssues(folder);
         for (WORD code : {1301, 7203}) ConvertIssueDownloads(PAST_DATA_PRICES, static_cast<LONG>(PackIssueArgument(code, 1)));
       }});
}


// Whether every rename of a trace of file-changing calls comes after a sync (syncfs, fsync) of
// what was written before it: else a power cut may leave a renamed file without its data.
bool RenamesFollowSyncedData(const std::string& trace) {
  // One flag covers all files, so a write to any file after the last sync makes the next rename
  // fail. "wsr" passes, while "wr" and "wsrwr" do not. A trace without a rename passes too, so
  // callers must check for one themselves.
  bool unsynced = false;
  for (char call : trace) {
    if (call == 'w') unsynced = true;
    if (call == 'f' || call == 's') unsynced = false;
    if (call == 'r' && unsynced) return false;
  }
  return true;
}

// A data-menu job of op over the issues of folder, as the menu starts it: the day and week files
// named, the folder to copy out to or in from (out/), every coded issue, the bars of December.
void RunMenuJob(WORD op, const std::string& folder) {
  UseIssues(folder);
  QuietJob job(op, QuietJobSync::kSkip);
  const bool weeks = op == JOB_SAVE_MARGIN_WEEKLY || op == JOB_CONVERT_MARGIN_WEEKLY;
  // The conversion of a day file is given a full path; the other jobs get a bare name. The
  // temporary string behind c_str() lives until the AddFileName call is over, so the pointer holds
  // for that call.
  job.AddFileName(op == JOB_CONVERT_DAILY_BULK ? (folder + "prices/DAYDT/DS202612.01").c_str()
                  : weeks                      ? "Ys200401.16"
                                               : "DS202612.01");
  job.SetFolder((folder + "out/").c_str());
  job.issueCount = theIssueTable.CodedIssueCount;
  // The list holds table indices, not issue codes; UseIssues must have filled the table before.
  for (int i = 0; i < theIssueTable.CodedIssueCount; ++i) job.issueList.push_back(static_cast<WORD>(i));
  // The period spans the November days on which MenuJobFiles puts its bars, so the job that
  // deletes a period has something to delete.
  job.date1 = 20261101;
  job.date2 = 20261130;
  job.ringMask = RING_DAILY;
  EXPECT_EQ(DataJobWorker(job), 1u) << RunningDataJob::GetJobName(op);
}

// The old files of the data-menu jobs: bars, a day file and a week file, and copies of them in out/.
void MenuJobFiles(const std::string& folder) {
  UseIssues(folder);
  PutDailyBars(kKyokuyo, 20261102, 3);
  PutDailyBars(kToyota, 20261102, 2);
  killpoints::PutFile(folder + "prices/DAYDT/DS202612.01", DailyBulk("20261201", 3));
  killpoints::PutFile(folder + "margins/DAYDT/Ys200401.16", MarginWeekly("20040116", 7));
  // Same day as the file in DAYDT but with shift 5 instead of 3, so loading it visibly changes
  // that file and saving visibly changes this copy.
  killpoints::PutFile(folder + "out/DS202612.01", DailyBulk("20261201", 5));
  // A copy of full size filled with zeros: restoring it replaces Kyokuyo's bars, and saving prices
  // replaces the copy.
  killpoints::PutFile(folder + "out/Dd01301", std::string(kPriceFileSize, '\0'));
}

// The commits that replace price, margin, bulk, analysis and intraday index files, each traced
// whole in a child; and every data-menu job that writes several files.
TEST(DataJobPowerCut, PutsNoFileInPlaceBeforeItsDataIsOnDisk) {
  const struct {
    const char* name;
    // Plain function pointers, so a lambda in this table cannot capture anything; all it needs
    // comes from folder.
    void (*prepare)(const std::string& folder);
    void (*write)(const std::string& folder);
  } cases[] = {
      {"日々→株価データ変換", MenuJobFiles, [](const std::string& f) { RunMenuJob(JOB_CONVERT_DAILY_BULK, f); }},
      {"株価日々データ保存", MenuJobFiles, [](const std::string& f) { RunMenuJob(JOB_SAVE_DAILY_BULK, f); }},
      {"株価日々データ復帰", MenuJobFiles, [](const std::string& f) { RunMenuJob(JOB_LOAD_DAILY_BULK, f); }},
      {"信用残週データ保存", MenuJobFiles, [](const std::string& f) { RunMenuJob(JOB_SAVE_MARGIN_WEEKLY, f); }},
      {"株価データ保存", MenuJobFiles, [](const std::string& f) { RunMenuJob(JOB_SAVE_PRICES, f); }},
      {"株価データ復帰", MenuJobFiles, [](const std::string& f) { RunMenuJob(JOB_RESTORE_PRICES, f); }},
      {"株価データ期間指定削除", MenuJobFiles, [](const std::string& f) { RunMenuJob(JOB_DELETE_PRICE_PERIOD, f); }},
      {"the day's import",
       [](const std::string& folder) {
         UseIssues(folder);
         PutDailyBars(kKyokuyo, 20261102, 3);
         PutDailyBars(kToyota, 20261102, 2);
         killpoints::PutFile(folder + "prices/DAYDT/DS202612.01", DailyBulk("20261201", 3));
       },
       ImportTheDay},
      {"a day's download",
       [](const std::string& folder) {
         UseIssues(folder);
         killpoints::PutFile(folder + "prices/TempDt/daily/20261214.txt", "1301,1,0,0,0,3000,3050,2990,3020,12345\r\n");
       },
       [](const std::string& folder) {
         UseIssues(folder);
         ConvertDailyDownload(20261214);
       }},
      {"the day's bulk file",
       [](const std::string& folder) {
         UseIssues(folder);
         PutDailyBars(kToyota, 20261102, 5);
       },
       [](const std::string& folder) {
         UseIssues(folder);
         // Set in the writing step itself, because the bulk file's day comes from the clock while
         // the job runs.
         VirtualClock clock;
         clock.SetLocal(2026, 12, 1, 17, 0);
         QuoteTheDay();
         QuietJob job(JOB_MAKE_DAILY_BULK, QuietJobSync::kSkip);
         job.issueSnapshot = IssueSnapshot::TakeFromTable();
         EXPECT_EQ(DataJobWorker(job), 1u);
       }},
      {"the week's margin data",
       [](const std::string& folder) {
         UseIssues(folder);
         killpoints::PutFile(folder + "margins/DAYDT/Ys200401.16", MarginWeekly("20040116", 7));
       },
       [](const std::string& folder) {
         UseIssues(folder);
         QuietJob job(JOB_CONVERT_MARGIN_WEEKLY, QuietJobSync::kSkip);
         job.AddFileName((folder + "margins/DAYDT/Ys200401.16").c_str());
         ConvertMarginWeeklyFiles(job);
       }},
      {"the analysis",
       [](const std::string& folder) {
         UseIssues(folder);
         std::filesystem::create_directories(folder + "prices/Sysdt");
       },
       [](const std::string& folder) {
         UseIssues(folder);
         EXPECT_EQ(std::make_unique<CBDAData>(static_cast<SHORT>(theIssueTable.IssueCount), 0)->SaveAnaData(0), 0);
       }},
      {"the intraday index",
       [](const std::string& folder) { UseIssues(folder); },
       [](const std::string& folder) {
         UseIssues(folder);
         EXPECT_EQ(CRealDataFile().WriteHeaderFile(theIssueTable.SystemFolder, theIssueTable.IssueCount, 0), 0);
       }},
      {"an issue's past data",
       [](const std::string& folder) {
         UseIssues(folder);
         PutDailyBars(kKyokuyo, 20261102, 5);
         killpoints::PutFile(folder + "prices/TempDt/day/1301_1.txt", DownloadLines(20261228, 12, 300));
         killpoints::PutFile(folder + "prices/TempDt/credit/1301_1.txt", "20261225,1234500,67000\r\n");
       },
       [](const std::string& folder) {
         UseIssues(folder);
         ConvertIssueDownloads(PAST_DATA_PRICES, static_cast<LONG>(PackIssueArgument(1301, 1)));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string root = (std::filesystem::temp_directory_path() / "tesvane-power-cut-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    const std::string folder = root + "/";
    c.prepare(folder);
    const killpoints::FileTree before = killpoints::ReadTree(folder);
    // The trace is read inside the child, where the calls were made. It must contain a rename, or
    // the order check would pass on a job that put no file in place. A result above 0 means that
    // the child ran to its end and changed files.
    EXPECT_GT(killpoints::RunInChild(
                  [&] {
                    c.write(folder);
                    const std::string trace = kill_calls_trace();
                    EXPECT_NE(trace.find('r'), std::string::npos) << trace;
                    EXPECT_TRUE(RenamesFollowSyncedData(trace)) << trace;
                  },
                  0, 0),
              0);
    // Guards against a case that writes nothing new, whose trace would say little.
    EXPECT_NE(killpoints::ReadTree(folder), before);
    std::filesystem::remove_all(root);
  }
}

// The jobs over every issue's bars, each run on its own or, as the after-close import runs them,
// back to back in one price-file batch.
struct BarJobCase {
  // Becomes part of the test's name, so it must be unique in the list and made of letters, digits
  // or underscores.
  const char* name;
  void (*prepare)(const std::string& folder);
  // Run in this order; a job that imports the day's bulk file has to come after the one that makes
  // it.
  std::vector<WORD> ops;
  bool inOneBatch;
};

// Daily bars that end in a running week and month.
void DailyBarsOfThreeMonths(const std::string& folder) {
  UseIssues(folder);
  // 66 weekdays are thirteen weeks and one day, from 31 August to 30 November 2026, so the last
  // week has a single bar. Toyota's 50 are ten whole weeks, which end in the middle of a month.
  PutDailyBars(kKyokuyo, 20260831, 66);  // to Monday 30 November
  PutDailyBars(kToyota, 20260907, 50);  // to Friday 13 November
  PutDailyBars(kTakeda, 20261102, 21);  // November's bar would begin before the ring
}

// The quotes of Tuesday 1 December as they came in; Takeda had none, for the error history.
void QuoteTheDay() {
  // Writes into the entries of the table as it stands, so it has to follow UseIssues, which
  // replaces them. The index entries are skipped like Takeda and keep no quote.
  theIssueTable.QuoteDay = 1;
  for (int i = 0; i < theIssueTable.IssueCount; ++i) {
    IssueEntry& issue = *IssueEntryTable[i];
    if (issue.code != kKyokuyo.code && issue.code != kToyota.code) continue;
    issue.open = 300;
    issue.high = 320;
    issue.low = 290;
    issue.current = 310;
    issue.volume = 4500;
    issue.quoteDay = 1;
    issue.status = ISSUE_HAS_QUOTE;
  }
}

// The market's pseudo-issues and its issues with daily, weekly and monthly bars.
void MarketBars(const std::string& folder) {
  DailyBarsOfThreeMonths(folder);
  // The two index entries get the same 66 weekdays as Kyokuyo, so their days match those of an
  // ordinary issue.
  for (const BrandId& id : {BrandId{1001, 0, 0}, BrandId{1002, 0, 0}}) PutDailyBars(id, 20260831, 66);
  // Weeks first, then months, both built from the daily bars, which must be in place by then.
  for (const bool monthly : {false, true}) {
    QuietJob job(monthly ? JOB_REBUILD_MONTHS : JOB_REBUILD_WEEKS, QuietJobSync::kSkip);
    ASSERT_EQ(RebuildPeriodBars(job, monthly), 1);
  }
}

void RunBarJobs(const BarJobCase& c, const std::string& folder) {
  UseIssues(folder);
  // Optional because most cases run without a batch. It is declared outside the loop so that one
  // batch spans all the jobs of a case.
  std::optional<PriceFileBatch> batch;
  if (c.inOneBatch) batch.emplace();
  std::string dayFile;
  for (const WORD op : c.ops) {
    QuietJob job(op, QuietJobSync::kSkip);
    if (op == JOB_MAKE_DAILY_BULK) {
      // Quotes are set before the snapshot is taken, so that the job sees them.
      QuoteTheDay();
      job.issueSnapshot = IssueSnapshot::TakeFromTable();
    }
    if (op == JOB_IMPORT_DAILY_BULK) job.AddFileName(dayFile.c_str());
    EXPECT_EQ(DataJobWorker(job), 1u) << RunningDataJob::GetJobName(op);
    // The path of the file just made is handed to the import job later in the list, which would
    // otherwise get an empty name.
    if (op == JOB_MAKE_DAILY_BULK) dayFile = job.Folder();
  }
  // One commit after the last job, so a kill before it tests the files of all the batched jobs
  // together.
  if (batch) {
    EXPECT_EQ(batch->Commit(), 0);
  }
}

const BarJobCase kBarJobs[] = {
    {"WeeklyBarsRebuilt", DailyBarsOfThreeMonths, {JOB_REBUILD_WEEKS}, false},
    {"MonthlyBarsRebuilt", DailyBarsOfThreeMonths, {JOB_REBUILD_MONTHS}, false},
    // The after-close import: the day's bulk file from the quotes, then its bar jobs in one batch.
    {"DayFileThenNewestMonthDayAndWeekInOneBatch", DailyBarsOfThreeMonths,
     {JOB_MAKE_DAILY_BULK, JOB_NEWEST_MONTH, JOB_IMPORT_DAILY_BULK, JOB_NEWEST_WEEK}, true},
    {"MarketVolume", MarketBars, {JOB_MARKET_VOLUME}, false},
};

// The case's name in the test's parameter, rather than its bytes.
void PrintTo(const BarJobCase& c, std::ostream* out) { *out << c.name; }

class BarJobKill : public testing::TestWithParam<BarJobCase> {
 protected:
  // The clock agrees with QuoteTheDay, which enters quotes for day 1; with another date the day
  // file would not match them.
  void SetUp() override { clock_.SetLocal(2026, 12, 1, 17, 0); }
  VirtualClock clock_;  // the day of the quotes
};

TEST_P(BarJobKill, LeavesEachPriceFileOldOrNew) {
  const BarJobCase& c = GetParam();
  // c refers to the test's parameter, which outlives the call, so capturing it by reference is
  // sound.
  killpoints::ExpectOldOrNewAtEveryKill({c.prepare, [&c](const std::string& folder) { RunBarJobs(c, folder); }});
}

INSTANTIATE_TEST_SUITE_P(Jobs, BarJobKill, testing::ValuesIn(kBarJobs),
                         [](const testing::TestParamInfo<BarJobCase>& info) { return info.param.name; });

// The data-menu jobs that write several files, each killed anywhere: each file old or new.
struct MenuJobCase {
  const char* name;
  WORD op;
};

// GoogleTest finds this function through the type's namespace, so it has to stay in the same one
// as MenuJobCase.
void PrintTo(const MenuJobCase& c, std::ostream* out) { *out << c.name; }

class MenuJobKill : public testing::TestWithParam<MenuJobCase> {};

TEST_P(MenuJobKill, LeavesEachFileOldOrNew) {
  const WORD op = GetParam().op;
  // The same starting files serve all these jobs; op decides which of them are read and which are
  // replaced.
  killpoints::ExpectOldOrNewAtEveryKill({MenuJobFiles, [op](const std::string& folder) { RunMenuJob(op, folder); }});
}

// The conversion of a margin week is not listed, as MarginWeeklyFilesIntoTheMarginFiles above
// already kills it at its calls.
INSTANTIATE_TEST_SUITE_P(Jobs, MenuJobKill,
                         testing::Values(MenuJobCase{"ConvertDailyBulk", JOB_CONVERT_DAILY_BULK},
                                         MenuJobCase{"SaveDailyBulk", JOB_SAVE_DAILY_BULK},
                                         MenuJobCase{"LoadDailyBulk", JOB_LOAD_DAILY_BULK},
                                         MenuJobCase{"SaveMarginWeekly", JOB_SAVE_MARGIN_WEEKLY},
                                         MenuJobCase{"SavePrices", JOB_SAVE_PRICES},
                                         MenuJobCase{"RestorePrices", JOB_RESTORE_PRICES},
                                         MenuJobCase{"DeletePricePeriod", JOB_DELETE_PRICE_PERIOD}),
                         [](const testing::TestParamInfo<MenuJobCase>& info) { return info.param.name; });

}  // namespace
