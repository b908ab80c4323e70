#include "realtime/engine/bulk_download_conversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "protocol/exchange_flags.h"
#include "realtime/engine/downloaded_text.h"
#include "realtime/engine/fixed_columns.h"

namespace {

constexpr std::size_t kBulkDownloadLineChars = 255;
constexpr std::size_t kMaxDownloadLines = 10000;
constexpr std::size_t kDailyLineChars = 62;
constexpr std::size_t kMarginLineChars = 48;
// The index entries: the download names them by short codes, and they have no margin balances.
constexpr LONG kIndexCodes[][2] = {{101, 1001}, {201, 1002}};
constexpr int kMarginFirstSlot = 2;

struct DownloadLine {
  LONG code;
  int market;
  LONG prices[4];     // open, high, low, close
  double amounts[2];  // the volume; or the sell and buy balances
  std::string_view refused;  // the line, when it holds a figure no record can hold
};

// The first line of each code and market: the lines of each code chained in file order, as they
// are parsed. Its storage is kept from one conversion to the next.
class LineIndex {
 public:
  void Start() {
    first_.assign(10000, -1);
    next_.clear();
  }
  // The next line parsed, whose place among the lines is the count added before it.
  void Add(LONG code) {
    const int line = static_cast<int>(next_.size());
    next_.push_back(-1);
    if (code < 0 || code >= 10000) return;
    int& first = first_[static_cast<std::size_t>(code)];
    if (first < 0) {
      first = line;
    } else {
      next_[static_cast<std::size_t>(last_[static_cast<std::size_t>(code)])] = line;
    }
    last_[static_cast<std::size_t>(code)] = line;
  }
  // The lines added, once they are all parsed.
  void Finish(std::span<const DownloadLine> lines) { lines_ = lines; }
  const DownloadLine* Find(WORD code, int market) const {
    if (code >= 10000) return nullptr;
    for (int i = first_[code]; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
      if (lines_[static_cast<std::size_t>(i)].market == market) return &lines_[static_cast<std::size_t>(i)];
    }
    return nullptr;
  }

 private:
  std::span<const DownloadLine> lines_;
  std::vector<int> first_;
  std::vector<int> last_ = std::vector<int>(10000);  // read only where first_ names a line
  std::vector<int> next_;
};

// What one conversion reads, indexes and writes, kept for the next one on the same thread: a
// day's files are a few hundred kilobytes, and fresh memory for each costs more than filling it.
struct Workspace {
  DownloadedText download;
  std::vector<DownloadLine> lines;  // places to parse into, grown for the longest download so far
  LineIndex index;
  std::string text;
};

Workspace& ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

bool ParseDailyLine(std::string_view text, DownloadLine& out) {
  out.refused = {};
  DownloadedFields f(text);
  LONG flags = 0;
  float volume = 0;
  if (!f.Long(out.code) || !f.Long(flags) || !f.Skip() || !f.Skip() || !f.Skip() || !f.Long(out.prices[0]) ||
      !f.Long(out.prices[1]) || !f.Long(out.prices[2]) || !f.Long(out.prices[3]) || !f.Amount(0.001, volume) ||
      !f.AtEnd()) {
    return false;
  }
  for (LONG price : out.prices) {
    if (price < 0) return false;
  }
  for (const auto& [listed, code] : kIndexCodes) {
    if (out.code == listed) out.code = code;
  }
  out.market = MarketFromRequestFlag(flags);
  out.amounts[0] = volume;
  return true;
}

bool ParseMarginLine(std::string_view text, DownloadLine& out) {
  DownloadedFields f(text);
  LONG flags = 0;
  float sell = 0, buy = 0;
  bool beyondRecord = false;
  out.refused = {};
  if (!f.Long(out.code) || !f.Long(flags)) return false;
  if (!f.Balance(0.001, sell, beyondRecord) || !f.Balance(0.001, buy, beyondRecord) ||
      !(f.AtEnd() || f.AtTrailingComma())) {
    // Kept to refuse the download by: a line of its kind whose figure would be written as 0.
    if (beyondRecord) out.refused = text;
    return beyondRecord;
  }
  out.market = MarketFromRequestFlag(flags);
  out.amounts[0] = sell;
  out.amounts[1] = buy;
  return true;
}

// The lines that parse, at most kMaxDownloadLines, in one pass over the download: each line found,
// parsed straight into its place in `places` (kept from one conversion to the next: neither
// cleared nor copied) and indexed; false when the download cannot be read.
bool ReadDownload(const std::string& path, bool (*parse)(std::string_view, DownloadLine&), Workspace& work,
                  std::span<const DownloadLine>& lines) {
  lines = {};
  if (!work.download.ReadBytes(path)) return false;
  work.index.Start();
  std::vector<DownloadLine>& places = work.lines;
  std::size_t parsed = 0;
  TextLines text = work.download.Text();
  for (std::string_view line; parsed < kMaxDownloadLines && text.Next(line);) {
    if (line.size() > kBulkDownloadLineChars) continue;
    if (places.size() == parsed) places.resize(std::max<std::size_t>(2 * parsed, 1024));
    if (!parse(line, places[parsed])) continue;
    work.index.Add(places[parsed].code);
    ++parsed;
  }
  lines = std::span<const DownloadLine>(places.data(), parsed);
  work.index.Finish(lines);
  return true;
}

// Writes the code, the market and the name into the blanks of a line's start ("%4d,%d,%12s"):
// the code "????" for an issue without one, the name followed by ten blanks and cut to 12 bytes.
void PutIssueHead(char* line, const IssueEntry& issue, int market) {
  if (issue.code == ISSUE_NO_CODE) {
    std::memcpy(line, "????", 4);
  } else {
    DigitsBackwards(static_cast<unsigned>(issue.code % 10000), line + 4);
  }
  line[5] = static_cast<char>('0' + market % 10);
  std::size_t name = 0;
  while (name < 12 && issue.name[name] != '\0') ++name;
  const std::size_t padded = std::min<std::size_t>(name + 10, 12);
  std::memcpy(line + 7 + 12 - padded, issue.name, name);
}

// A header line: the text padded with blanks to the line's width, and CR LF.
char* PutHeader(char* at, const char* text, std::size_t width) {
  const std::size_t length = std::min(std::strlen(text), width);
  std::memcpy(at, text, length);
  std::memset(at + length, ' ', width - length);
  at += width;
  *at++ = '\r';
  *at++ = '\n';
  return at;
}

// The lines of an issue without figures: a day without trades, a week without balances. A line
// with figures is written over them: the code, market and name go into the blanks at its start,
// each number's digits over its column's blanks and zero.
constexpr char kDailyZeros[] = "    ,0,            ,      0,      0,      0,      0,         0\r\n";
constexpr char kMarginZeros[] = "    ,0,            ,         0,         0,  1000\r\n";
static_assert(sizeof kDailyZeros == kDailyLineChars + 3 && sizeof kMarginZeros == kMarginLineChars + 3);
constexpr std::size_t kFiguresStart = 20;  // after "code,market,name,"
constexpr int kPriceWidth = 7;
constexpr LONG kPriceLimit = 10000000;  // the first price too wide for its columns

// Prices ("%7d") and the volume in thousands ("%10.3f", or "%10.0f" from a million thousand shares
// on); without a line, or with a value too wide for its columns, a day without trades.
char* PutDailyLine(char* at, const IssueEntry& issue, const DownloadLine* line) {
  std::memcpy(at, kDailyZeros, sizeof kDailyZeros - 1);
  if (line != nullptr) {
    PutIssueHead(at, issue, line->market);
    double volume = line->amounts[0];
    if (issue.code < 1003) volume *= 0.001;
    char* column = at + kFiguresStart;
    bool fits = true;
    for (LONG price : line->prices) {
      fits = fits && price < kPriceLimit;
      if (fits) DigitsBackwards(static_cast<unsigned>(price), column + kPriceWidth);
      column += kPriceWidth + 1;
    }
    if (fits && FormatColumnValue(volume, 10, volume < 1000000 ? 3 : 0, column)) return at + sizeof kDailyZeros - 1;
    std::memcpy(at, kDailyZeros, sizeof kDailyZeros - 1);
  }
  PutIssueHead(at, issue, issue.Market());
  return at + sizeof kDailyZeros - 1;
}

// The sell and buy balances in thousands ("%10.3f", or "%10.0f" when one is a million thousand
// shares or more) and the unit 1000.
char* PutMarginLine(char* at, const IssueEntry& issue, const DownloadLine* line) {
  std::memcpy(at, kMarginZeros, sizeof kMarginZeros - 1);
  if (line != nullptr) {
    PutIssueHead(at, issue, line->market);
    const double sell = line->amounts[0], buy = line->amounts[1];
    const int decimals = sell < 1000000 && buy < 1000000 ? 3 : 0;
    if (FormatColumnValue(sell, 10, decimals, at + kFiguresStart) &&
        FormatColumnValue(buy, 10, decimals, at + kFiguresStart + 11)) {
      return at + sizeof kMarginZeros - 1;
    }
    std::memcpy(at, kMarginZeros, sizeof kMarginZeros - 1);
  }
  PutIssueHead(at, issue, issue.Market());
  return at + sizeof kMarginZeros - 1;
}

using PutLineOfIssue = char* (*)(char*, const IssueEntry&, const DownloadLine*);

struct BulkKind {
  const char* download;  // the download's folder in "TempDt"
  bool (*parse)(std::string_view, DownloadLine&);
  const char* prefix;  // "Ds" or "Ys"
  std::size_t width;  // of every line, each followed by CR LF
  int firstSlot;
  PutLineOfIssue put;
};
constexpr BulkKind kDaily{"daily", ParseDailyLine, "Ds", kDailyLineChars, 0, PutDailyLine};
constexpr BulkKind kMargin{"creditly", ParseMarginLine, "Ys", kMarginLineChars, kMarginFirstSlot, PutMarginLine};

std::string DownloadPath(const BulkKind& kind, DWORD date) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/%8d.txt", kind.download, static_cast<int>(date));
  return DownloadFolder() + name;
}

BulkDownloadResult Convert(const BulkKind& kind, DWORD date, const char* outputFolder) {
  const std::string download = DownloadPath(kind, date);
  char name[64];
  std::snprintf(name, sizeof name, "Daydt/%s%6d.%02d", kind.prefix, static_cast<int>(date / 100), static_cast<int>(date % 100));
  BulkDownloadResult result{BulkDownloadConversion::Done, std::string(outputFolder) + name};
  Workspace& work = ThreadWorkspace();
  std::span<const DownloadLine> lines;
  if (!ReadDownload(download, kind.parse, work, lines)) {
    result.status = BulkDownloadConversion::NoDownload;
    return result;
  }
  for (const DownloadLine& line : lines) {
    if (!line.refused.empty()) {
      result.status = BulkDownloadConversion::Refused;
      result.refused = std::string(line.refused);
      return result;
    }
  }
  const LineIndex& index = work.index;
  const int issues = theIssueTable.IssueCount;
  const int written = issues > kind.firstSlot ? issues - kind.firstSlot : 0;
  // The lines are formatted straight into the text, whose size is known: a line's columns are
  // fixed. Kept from the last conversion, the text is filled again without being cleared first.
  std::string& text = work.text;
  text.resize((static_cast<std::size_t>(written) + 2) * (kind.width + 2));
  char* at = text.data();
  char header[32];
  std::snprintf(header, sizeof header, "%8d", static_cast<int>(date));
  at = PutHeader(at, header, kind.width);
  // The count is the table's number of issues; the margin file's index entries have no line.
  std::snprintf(header, sizeof header, "%4d,%d", issues, 0);
  at = PutHeader(at, header, kind.width);
  for (int i = kind.firstSlot; i < issues; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    at = kind.put(at, issue, index.Find(issue.code, issue.Market()));
  }
  // One file, flushed, so that a power cut leaves the old file or the whole new one; the download
  // stays until the import has put what is made from it in place. Its folder is made when missing.
  const bool saved = WriteFileSafely(result.path, text.data(), text.size(), true) ||
                     (GetLastError() == ERROR_PATH_NOT_FOUND && CreateDirectory(std::string(outputFolder) + "Daydt") &&
                      WriteFileSafely(result.path, text.data(), text.size(), true));
  if (!saved) result.status = BulkDownloadConversion::WriteFailed;
  return result;
}


}  // namespace

std::string RefusedDownloadText(const BulkDownloadResult& result, const char* what) {
  return std::string(what) + "に、記録できない数値があるため、取り込みませんでした。\n\n" + result.refused +
         "\n\n負の数、または 4294967295 を超える数です。" + result.path + " は変更していません。";
}

BulkDownloadResult ConvertDailyDownload(DWORD date) { return Convert(kDaily, date, theIssueTable.PriceFolder); }

BulkDownloadResult ConvertMarginDownload(DWORD date) { return Convert(kMargin, date, theIssueTable.MarginFolder); }

void RemoveDailyDownload(DWORD date) { DeleteFile(DownloadPath(kDaily, date)); }

void RemoveMarginDownload(DWORD date) { DeleteFile(DownloadPath(kMargin, date)); }

bool MarginDownloadPending(DWORD date) { return GetFileAttributes(DownloadPath(kMargin, date)) != INVALID_FILE_ATTRIBUTES; }
