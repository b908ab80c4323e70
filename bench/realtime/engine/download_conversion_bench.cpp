// The conversions of downloaded files. A day's download of 4,000 issues into the daily bulk file,
// against reading that download and writing the same number of bytes safely; the downloads of
// 1,000 issues (day, week, month and credit files) into their price and margin files, against
// writing the same price files once each through Pricebase. Each iteration lays the downloads
// down again outside the timing, since a conversion deletes what it read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/safe_write.h"
#include "protocol/exchange_flags.h"
#include "realtime/engine/bulk_download_conversion.h"
#include "realtime/engine/past_data_conversion.h"

namespace {

constexpr int kDayIssues = 4000;
constexpr int kPastIssues = 1000;
constexpr DWORD kDate = 20261214;

struct Folders {
  BenchFolder root;
  std::string daily;  // the day's download
  std::string dailyText;
  std::string bars;    // one issue's day, week and month file: 190 lines, newest first
  std::string credit;  // one issue's credit file: 190 weeks
};

WORD CodeAt(int i) { return static_cast<WORD>(1300 + i); }

// 4,000 issues of market 0 with a line each in the day's download.
const Folders& TheFolders() {
  static Folders f;
  static const bool made = [] {
    for (const char* sub : {"prices/Daydt", "prices/TempDt/daily", "prices/TempDt/day", "prices/TempDt/week",
                            "prices/TempDt/month", "prices/TempDt/credit", "margins"}) {
      std::filesystem::create_directories(f.root.path() + sub);
    }
    std::snprintf(theIssueTable.PriceFolder, 256, "%sprices/", f.root.c_str());
    std::snprintf(theIssueTable.MarginFolder, 256, "%smargins/", f.root.c_str());
    char line[160];
    for (int i = 0; i < kDayIssues; ++i) {
      const int index = theIssueTable.AddIssueSlot();
      IssueEntry& e = *IssueEntryTable[index];
      e.code = CodeAt(i);
      e.flags = 0;
      std::snprintf(e.name, sizeof e.name, "銘柄%04d", i);
      ++theIssueTable.CodedIssueCount;
      const int close = 500 + i % 300;
      std::snprintf(line, sizeof line, "%d,1,0,0,0,%d,%d,%d,%d,%d\r\n", CodeAt(i), close - 3, close + 8, close - 9, close,
                    12345 + i * 17);
      f.dailyText += line;
    }
    f.daily = f.root.path() + "prices/TempDt/daily/20261214.txt";
    for (int b = 0; b < kPriceBlockCapacity; ++b) {
      const int date = (2026 - b / 336) * 10000 + (12 - b / 28 % 12) * 100 + 28 - b % 28;
      std::snprintf(line, sizeof line, "%d,0,1,1,%d,%d,%d,%d,%d\r\n", date, 700 + b, 720 + b, 690 + b, 710 + b, 50000 + b);
      f.bars += line;
      std::snprintf(line, sizeof line, "%d,%d,%d\r\n", date, 100000 + b, 200000 + b);
      f.credit += line;
    }
    return true;
  }();
  benchmark::DoNotOptimize(made);
  return f;
}

void Put(const std::string& path, const std::string& text) { WriteFileSafely(path, text.data(), text.size(), false); }

std::string IssueFile(const char* kind, int i) {
  return std::string(theIssueTable.PriceFolder) + "TempDt/" + kind + "/" + std::to_string(CodeAt(i)) + "_1.txt";
}

void BM_ConvertDailyDownload(benchmark::State& state) {
  const Folders& f = TheFolders();
  for (auto _ : state) {
    state.PauseTiming();
    Put(f.daily, f.dailyText);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ConvertDailyDownload(kDate));
  }
}
BENCHMARK(BM_ConvertDailyDownload)->Unit(benchmark::kMillisecond);

// Reading the download and writing as many bytes as the bulk file holds.
void BM_ReadDownloadAndWriteTheSameBytes(benchmark::State& state) {
  const Folders& f = TheFolders();
  const std::string out(static_cast<std::size_t>(kDayIssues + 2) * 64, 'x');
  const std::string path = std::string(theIssueTable.PriceFolder) + "Daydt/Ds202612.14";
  for (auto _ : state) {
    state.PauseTiming();
    Put(f.daily, f.dailyText);
    state.ResumeTiming();
    std::vector<BYTE> bytes;
    ReadWholeFile(f.daily, bytes);
    benchmark::DoNotOptimize(bytes.data());
    WriteFileSafely(path, out.data(), out.size(), false);
  }
}
BENCHMARK(BM_ReadDownloadAndWriteTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_ConvertPastDataFilesOf1000Issues(benchmark::State& state) {
  const Folders& f = TheFolders();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kPastIssues; ++i) {
      for (const char* kind : {"day", "week", "month"}) Put(IssueFile(kind, i), f.bars);
      Put(IssueFile("credit", i), f.credit);
    }
    state.ResumeTiming();
    for (int i = 0; i < kPastIssues; ++i) {
      benchmark::DoNotOptimize(ConvertIssueDownloads(PAST_DATA_PRICES, static_cast<LONG>(PackIssueArgument(CodeAt(i), 1))));
    }
  }
}
BENCHMARK(BM_ConvertPastDataFilesOf1000Issues)->Unit(benchmark::kMillisecond);

// The same 1,000 price files, each written once through a handle: three full rings and the control.
void BM_WritePriceFilesOnceEach(benchmark::State& state) {
  TheFolders();
  PriceBlock block{};
  block.count = kPriceBlockCapacity;
  for (int b = 0; b < kPriceBlockCapacity; ++b) block.records[b] = PriceRecord{20000101 + b, 700, 720, 690, 710, 50.0f, 1.0f};
  const PriceFileControl control{1, 190, 191, 380, 381, 570, 0};
  for (auto _ : state) {
    for (int i = 0; i < kPastIssues; ++i) {
      const BrandId id{CodeAt(i), 0, 0};
      PBS_HANDLE handle = PBS_INVALID_HANDLE;
      if (PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &id, &handle, PBS_MODE_READWRITE) == PBS_ERR_NO_FILE) {
        PBS_CreateEnptyFile(theIssueTable.PriceFolder, id);
        PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &id, &handle, PBS_MODE_READWRITE);
      }
      for (int slot : {kDailyRingFirst, kWeeklyRingFirst, kMonthlyRingFirst}) PBS_WriteAppointData(handle, &block, slot);
      PBS_WriteDataRecord(handle, &control, kControlSlot);
      PBS_CloseFile(handle);
    }
  }
}
BENCHMARK(BM_WritePriceFilesOnceEach)->Unit(benchmark::kMillisecond);

}  // namespace
