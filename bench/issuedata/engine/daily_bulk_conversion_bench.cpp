// The after-close import of one day: the newest monthly bar, a daily bulk file of 4,000 issues into
// their daily bars and the newest weekly bar, in the order the import runs them, each job writing
// its files or all of them in one batch of price-file writes, on the disk and in memory. The batch
// is timed in turns with locking, looking at and reading every price file once and rewriting it
// safely with plain system calls, with the batch's durability: every temporary written, one sync
// of the file system, the renames over the files and a second sync, so that a power cut leaves
// each file old or new.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
#include "tests/support/quiet_job.h"
#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/daily_bulk_file.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/price_file_batch.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/calendar.h"

namespace {

constexpr int kIssues = 4000;
constexpr int kDailyBars = 120;

struct Setup {
  BenchFolder scratch;
  std::string priceFolder;
  std::string bulkPath;  // the day's bulk file
  std::vector<std::string> priceFiles;

  explicit Setup(BenchPlace place) : scratch(place), priceFolder(scratch.path() + "prices/") {}
  void Use() const { std::snprintf(theIssueTable.PriceFolder, 256, "%s", priceFolder.c_str()); }
};

// Weekday dates from Monday 5 January 2004.
std::vector<LONG> Weekdays(int n) {
  std::vector<LONG> dates;
  for (std::int64_t day = DayNumberOf(2004, 1, 5); static_cast<int>(dates.size()) < n; ++day) {
    const int weekday = WeekdayOfDayNumber(day);
    if (weekday >= 1 && weekday <= 5) dates.push_back(DateOfDayNumber(day));
  }
  return dates;
}

// 4,000 issues of three markets, each with 120 daily bars and no weekly or monthly bars yet,
// and the bulk file of the next weekday; the issues' slots in the table.
const std::vector<int>& IssueSlots() {
  static const std::vector<int> slots = [] {
    std::vector<int> made;
    for (int i = 0; i < kIssues; ++i) {
      const int index = theIssueTable.AddIssueSlot();
      IssueEntry& entry = *IssueEntryTable[index];
      entry.code = static_cast<WORD>(1300 + i);
      entry.flags = static_cast<BYTE>(i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 5);
      std::snprintf(entry.name, sizeof entry.name, "銘柄%04d", i);
      ++theIssueTable.CodedIssueCount;
      made.push_back(index);
    }
    return made;
  }();
  return slots;
}

void LayDown(Setup& s) {
  const std::vector<int>& slots = IssueSlots();
  std::filesystem::create_directories(s.priceFolder + "DAYDT");
  const std::vector<LONG> dates = Weekdays(kDailyBars + 1);
  std::string bulk = FormatDailyBulkHeader(dates.back(), kIssues, 0);
  for (int i = 0; i < kIssues; ++i) {
    const IssueEntry& entry = *IssueEntryTable[slots[i]];
    const BrandId id{entry.code, entry.Market(), 0};
    std::vector<char> image(kPriceFileSize, 0);
    for (int b = 0; b < kDailyBars; ++b) {
      const LONG close = 500 + (i + b * 7) % 300;
      const PriceRecord bar{dates[b], close - 2, close + 5, close - 5, close, 1000.0f + b, 1.0f};
      std::memcpy(&image[static_cast<std::size_t>(b) * kPriceSlotSize], &bar, sizeof bar);
    }
    const PriceFileControl control{1, kDailyBars, 0, 0, 0, 0, 0};
    std::memcpy(&image[(kControlSlot - 1) * kPriceSlotSize], &control, sizeof control);
    std::filesystem::create_directories(IssueBucketFolder(s.priceFolder.c_str(), IssueFileKind::Prices, id));
    const std::string path = IssueFilePath(s.priceFolder.c_str(), IssueFileKind::Prices, id);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(image.data(), 1, image.size(), file);
    std::fclose(file);
    s.priceFiles.push_back(path);
    DailyBulkLine line{entry.code, entry.Market(), {}, 600, 610, 590, 605, 2500.5};
    std::snprintf(line.name, sizeof line.name, "%s", entry.name);
    char text[kBulkLineBytes];
    FormatDailyBulkLine(line, text);
    bulk.append(text, sizeof text);
  }
  s.bulkPath = s.priceFolder + "DAYDT/DS200406.22";
  std::FILE* file = std::fopen(s.bulkPath.c_str(), "wb");
  std::fwrite(bulk.data(), 1, bulk.size(), file);
  std::fclose(file);
}

const Setup& SetupOn(BenchPlace place) {
  static Setup disk(BenchPlace::Disk), ram(BenchPlace::Ram);
  Setup& s = place == BenchPlace::Disk ? disk : ram;
  if (s.priceFiles.empty()) LayDown(s);
  s.Use();
  return s;
}

// The monthly bar, the day's import and the weekly bar, as jobs run back to back.
void RunPriceFileSteps(const Setup& setup) {
  QuietJob month(JOB_NEWEST_MONTH);
  benchmark::DoNotOptimize(BuildNewestPeriodBar(month, true));
  QuietJob day(JOB_IMPORT_DAILY_BULK);
  day.AddFileName(setup.bulkPath.c_str());
  benchmark::DoNotOptimize(ConvertDailyBulkFiles(day));
  QuietJob week(JOB_NEWEST_WEEK);
  benchmark::DoNotOptimize(BuildNewestPeriodBar(week, false));
}

void BM_ImportDayWeekMonth(benchmark::State& state, BenchPlace place) {
  const Setup& setup = SetupOn(place);
  for (auto _ : state) RunPriceFileSteps(setup);
  state.SetItemsProcessed(state.iterations() * kIssues);
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_ImportDayWeekMonth, ->Unit(benchmark::kMillisecond)->UseRealTime());

void BM_ImportDayOnly(benchmark::State& state, BenchPlace place) {
  const Setup& setup = SetupOn(place);
  for (auto _ : state) {
    QuietJob day(JOB_IMPORT_DAILY_BULK);
    day.AddFileName(setup.bulkPath.c_str());
    benchmark::DoNotOptimize(ConvertDailyBulkFiles(day));
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_ImportDayOnly, ->Unit(benchmark::kMillisecond)->UseRealTime());

// Every price file locked, looked at and read whole, as the batch's write lock does, and written
// whole to a temporary beside it, one sync, every temporary renamed over its file, a second sync
// and the locks let go.
void ReadAndRewritePlain(const Setup& setup) {
  std::vector<char> image(kPriceFileSize);
  std::vector<int> locked;
  const int folder = open(setup.priceFolder.c_str(), O_RDONLY | O_CLOEXEC);
  for (const std::string& path : setup.priceFiles) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    benchmark::DoNotOptimize(flock(fd, LOCK_EX | LOCK_NB) + fstat(fd, &st));
    benchmark::DoNotOptimize(read(fd, image.data(), image.size()));
    locked.push_back(fd);
    fd = open((path + ".tmp").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    benchmark::DoNotOptimize(write(fd, image.data(), image.size()));
    close(fd);
  }
  syncfs(folder);
  for (const std::string& path : setup.priceFiles) rename((path + ".tmp").c_str(), path.c_str());
  syncfs(folder);
  for (int fd : locked) close(fd);
  close(folder);
}

void BM_AfterCloseBatchOverPlainReadAndSafeRewrite(benchmark::State& state, BenchPlace place) {
  const Setup& setup = SetupOn(place);
  for (auto _ : state) {
    // A turn on the disk takes seconds: fewer of them there.
    ReportPairs(state, MeasurePairs(
                           place == BenchPlace::Disk ? 3 : 8,
                           [&] {
                             PriceFileBatch batch;
                             RunPriceFileSteps(setup);
                             benchmark::DoNotOptimize(batch.Commit());
                           },
                           [&] { ReadAndRewritePlain(setup); }));
  }
  state.SetItemsProcessed(state.iterations() * kIssues);
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_AfterCloseBatchOverPlainReadAndSafeRewrite, ->Iterations(1)->Unit(benchmark::kMillisecond));

}  // namespace
