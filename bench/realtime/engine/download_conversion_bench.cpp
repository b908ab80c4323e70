// The conversions of downloaded files, each timed in turns with the file work it cannot do without,
// on the disk and in memory. A day's download of 4,000 issues into the daily bulk file, against
// reading that download and writing the bulk file's bytes safely and flushed, as the conversion
// must (the download stays for the import, on both sides); the downloads of 1,000 issues (day,
// week, month and credit files) into their price and margin files, against reading the same
// downloads, writing each issue's price and margin file safely and flushed once with the bytes the
// conversion writes and deleting the downloads. Both sides write the same files, so each replaces
// what the other wrote; the issues' downloads are laid down again, untimed, before each turn,
// since both delete what they read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "protocol/exchange_flags.h"
#include "realtime/engine/bulk_download_conversion.h"
#include "realtime/engine/past_data_conversion.h"

namespace {

constexpr int kDayIssues = 4000;
constexpr int kPastIssues = 1000;
constexpr DWORD kDate = 20261214;
constexpr const char* kPastKinds[] = {"day", "week", "month", "credit"};

WORD CodeAt(int i) { return static_cast<WORD>(1300 + i); }

// The texts the downloads hold, and 4,000 issues of market 0 in the issue table.
struct Downloads {
  std::string daily;  // the day's download: a line for every issue
  std::string bars;   // one issue's day, week and month file: 190 lines, newest first
  std::string credit;  // one issue's credit file: 190 weeks
};

const Downloads& TheDownloads() {
  static const Downloads d = [] {
    Downloads made;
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
      made.daily += line;
    }
    for (int b = 0; b < kPriceBlockCapacity; ++b) {
      const int date = (2026 - b / 336) * 10000 + (12 - b / 28 % 12) * 100 + 28 - b % 28;
      std::snprintf(line, sizeof line, "%d,0,1,1,%d,%d,%d,%d,%d\r\n", date, 700 + b, 720 + b, 690 + b, 710 + b, 50000 + b);
      made.bars += line;
      std::snprintf(line, sizeof line, "%d,%d,%d\r\n", date, 100000 + b, 200000 + b);
      made.credit += line;
    }
    return made;
  }();
  return d;
}

// The price and margin folders of one place, with the download folders in place; the issue table
// is pointed at them.
class PlaceFolders {
 public:
  explicit PlaceFolders(BenchPlace place) : root_(place) {
    for (const char* sub : {"prices/Daydt", "prices/TempDt/daily", "prices/TempDt/day", "prices/TempDt/week",
                            "prices/TempDt/month", "prices/TempDt/credit", "margins"}) {
      std::filesystem::create_directories(root_.path() + sub);
    }
  }
  void Use() const {
    std::snprintf(theIssueTable.PriceFolder, 256, "%sprices/", root_.c_str());
    std::snprintf(theIssueTable.MarginFolder, 256, "%smargins/", root_.c_str());
  }

 private:
  BenchFolder root_;
};

const PlaceFolders& FoldersOn(BenchPlace place) {
  TheDownloads();
  static const PlaceFolders disk(BenchPlace::Disk), ram(BenchPlace::Ram);
  const PlaceFolders& folders = place == BenchPlace::Disk ? disk : ram;
  folders.Use();
  return folders;
}

void Put(const std::string& path, const std::string& text) { WriteFileSafely(path, text.data(), text.size(), false); }

std::string DailyDownload() { return std::string(theIssueTable.PriceFolder) + "TempDt/daily/20261214.txt"; }

std::string IssueDownload(const char* kind, int i) {
  return std::string(theIssueTable.PriceFolder) + "TempDt/" + kind + "/" + std::to_string(CodeAt(i)) + "_1.txt";
}

void LayDownPastDownloads() {
  const Downloads& d = TheDownloads();
  for (int i = 0; i < kPastIssues; ++i) {
    for (const char* kind : kPastKinds) Put(IssueDownload(kind, i), kind == kPastKinds[3] ? d.credit : d.bars);
  }
}

void BM_DailyDownloadOverReadAndSafeWrite(benchmark::State& state, BenchPlace place) {
  FoldersOn(place);
  const std::string download = DailyDownload();
  Put(download, TheDownloads().daily);
  const BulkDownloadResult first = ConvertDailyDownload(kDate);
  std::vector<BYTE> bulk;
  if (first.status != BulkDownloadConversion::Done || !ReadWholeFile(first.path, bulk)) state.SkipWithError("no bulk file");
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           30, [] { benchmark::DoNotOptimize(ConvertDailyDownload(kDate)); },
                           [&] {
                             std::vector<BYTE> bytes;
                             ReadWholeFile(download, bytes);
                             benchmark::DoNotOptimize(bytes.data());
                             WriteFileSafely(first.path, bulk.data(), bulk.size(), true);
                           }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_DailyDownloadOverReadAndSafeWrite, ->Iterations(1)->Unit(benchmark::kMillisecond));

void BM_PastDownloadsOverReadsWritesAndDeletes(benchmark::State& state, BenchPlace place) {
  FoldersOn(place);
  LayDownPastDownloads();
  for (int i = 0; i < kPastIssues; ++i) ConvertIssueDownloads(PAST_DATA_PRICES, static_cast<LONG>(PackIssueArgument(CodeAt(i), 1)));
  // The plain side writes the same files with the same bytes: every issue's are alike.
  std::vector<std::string> priceFiles, marginFiles;
  for (int i = 0; i < kPastIssues; ++i) {
    const BrandId id{CodeAt(i), 0, 0};
    priceFiles.push_back(IssueFilePath(theIssueTable.PriceFolder, IssueFileKind::Prices, id));
    marginFiles.push_back(IssueFilePath(theIssueTable.MarginFolder, IssueFileKind::Margins, id));
  }
  std::vector<BYTE> priceBytes, marginBytes;
  if (!ReadWholeFile(priceFiles[0], priceBytes) || !ReadWholeFile(marginFiles[0], marginBytes)) {
    state.SkipWithError("not converted");
  }
  for (auto _ : state) {
    // A turn on the disk takes seconds: fewer of them there.
    ReportPairs(state, MeasurePairs(
                           place == BenchPlace::Disk ? 3 : 8,
                           [] {
                             for (int i = 0; i < kPastIssues; ++i) {
                               const LONG issue = static_cast<LONG>(PackIssueArgument(CodeAt(i), 1));
                               benchmark::DoNotOptimize(ConvertIssueDownloads(PAST_DATA_PRICES, issue));
                             }
                           },
                           [&] {
                             std::vector<BYTE> bytes;
                             for (int i = 0; i < kPastIssues; ++i) {
                               for (const char* kind : kPastKinds) {
                                 ReadWholeFile(IssueDownload(kind, i), bytes);
                                 benchmark::DoNotOptimize(bytes.data());
                               }
                               WriteFileSafely(priceFiles[i], priceBytes.data(), priceBytes.size(), true);
                               WriteFileSafely(marginFiles[i], marginBytes.data(), marginBytes.size(), true);
                               for (const char* kind : kPastKinds) DeleteFile(IssueDownload(kind, i));
                             }
                           },
                           LayDownPastDownloads));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_PastDownloadsOverReadsWritesAndDeletes, ->Iterations(1)->Unit(benchmark::kMillisecond));

}  // namespace
