// The conversions of downloaded files, each timed in turns with plain work of the same result, on
// the disk and in memory. A day's download of 4,000 issues into the daily bulk file, against
// reading that download, parsing its lines and formatting the bulk file's with the library's plain
// std::from_chars and std::to_chars, and writing it safely and flushed, as the conversion must (the
// download stays for the import, on both sides; the plain side's bytes are checked against the
// conversion's); the downloads of 1,000 issues (day,
// week, month and credit files) into their price and margin files, against reading the same
// downloads, writing each issue's price and margin file safely and flushed once with the bytes the
// conversion writes and deleting the downloads. Both sides write the same files, so each replaces
// what the other wrote; the issues' downloads are laid down again, untimed, before each turn,
// since both delete what they read.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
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

// The day's download as plain code converts it: each line's fields read with std::from_chars
// (code, flags, three skipped, four prices, the volume), the issues' lines in the table's order
// formatted with std::to_chars right-aligned over blank columns ("%4d,%d,%12s,%7d,%7d,%7d,%7d,
// %10.3f"), written safely and flushed. For the bench's download: every line well formed, every
// figure within its columns.
class PlainDailyConversion {
 public:
  void Run(const std::string& download, const std::string& bulk) {
    std::vector<BYTE> bytes;
    ReadWholeFile(download, bytes);
    Parse(reinterpret_cast<const char*>(bytes.data()), reinterpret_cast<const char*>(bytes.data() + bytes.size()));
    Format();
    WriteFileSafely(bulk, text_.data(), text_.size(), true);
  }

 private:
  struct Line {
    int market, prices[4];
    double volume;
  };
  static constexpr std::size_t kWidth = 62;

  void Parse(const char* at, const char* end) {
    lines_.clear();
    lineOfCode_.assign(10000, -1);
    while (at < end) {
      int code = 0, flags = 0;
      Line line{};
      at = std::from_chars(at, end, code).ptr + 1;
      at = std::from_chars(at, end, flags).ptr + 1;
      for (int skipped = 0; skipped < 3; ++skipped) at = static_cast<const char*>(std::memchr(at, ',', end - at)) + 1;
      for (int& price : line.prices) at = std::from_chars(at, end, price).ptr + 1;
      at = std::from_chars(at, end, line.volume).ptr;
      at = static_cast<const char*>(std::memchr(at, '\n', end - at)) + 1;
      line.market = MarketFromRequestFlag(flags);
      line.volume = static_cast<float>(line.volume * 0.001);
      lineOfCode_[code] = static_cast<int>(lines_.size());
      lines_.push_back(line);
    }
  }

  // The text of a number right-aligned in the columns that end at `end`.
  template <class... Format>
  static void Right(char* end, auto value, Format... format) {
    char digits[32];
    const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value, format...).ptr - digits);
    std::memcpy(end - length, digits, length);
  }

  char* Header(char* at, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(at, text, length);
    std::memset(at + length, ' ', kWidth - length);
    std::memcpy(at + kWidth, "\r\n", 2);
    return at + kWidth + 2;
  }

  void Format() {
    const int issues = theIssueTable.IssueCount;
    text_.resize(static_cast<std::size_t>(issues + 2) * (kWidth + 2));
    char* at = text_.data();
    char header[16];
    std::snprintf(header, sizeof header, "%8d", static_cast<int>(kDate));
    at = Header(at, header);
    std::snprintf(header, sizeof header, "%4d,%d", issues, 0);
    at = Header(at, header);
    for (int i = 0; i < issues; ++i) {
      const IssueEntry& issue = *IssueEntryTable[i];
      const Line& line = lines_[static_cast<std::size_t>(lineOfCode_[issue.code])];
      std::memset(at, ' ', kWidth);
      Right(at + 4, static_cast<int>(issue.code));
      at[4] = at[6] = at[19] = ',';
      Right(at + 6, line.market);
      // The name and ten blanks, cut to 12 bytes.
      const std::size_t name = std::min<std::size_t>(std::strlen(issue.name), 12);
      std::memcpy(at + 19 - std::min<std::size_t>(name + 10, 12), issue.name, name);
      for (int p = 0; p < 4; ++p) {
        Right(at + 27 + 8 * p, line.prices[p]);
        at[27 + 8 * p] = ',';
      }
      Right(at + kWidth, line.volume, std::chars_format::fixed, 3);
      std::memcpy(at + kWidth, "\r\n", 2);
      at += kWidth + 2;
    }
  }

  std::vector<Line> lines_;
  std::vector<int> lineOfCode_;
  std::string text_;
};

void BM_DailyDownloadOverPlainConversion(benchmark::State& state, BenchPlace place) {
  FoldersOn(place);
  const std::string download = DailyDownload();
  Put(download, TheDownloads().daily);
  const BulkDownloadResult first = ConvertDailyDownload(kDate);
  std::vector<BYTE> bulk, plainBulk;
  PlainDailyConversion plain;
  plain.Run(download, first.path);
  if (first.status != BulkDownloadConversion::Done || !ReadWholeFile(first.path, plainBulk)) state.SkipWithError("no bulk file");
  ConvertDailyDownload(kDate);
  if (!ReadWholeFile(first.path, bulk) || bulk != plainBulk) state.SkipWithError("the plain conversion's bytes differ");
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           30, [] { benchmark::DoNotOptimize(ConvertDailyDownload(kDate)); },
                           [&] { plain.Run(download, first.path); }));
  }
}
TESVANE_BENCH_ON_BOTH_PLACES(BM_DailyDownloadOverPlainConversion, ->Iterations(1)->Unit(benchmark::kMillisecond));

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
