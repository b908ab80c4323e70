#include "realtime/engine/bulk_download_conversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "issuedata/engine/issue_table.h"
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
  double values[5];  // open, high, low, close, volume; or sell, buy
  // The prices' digits as the download has them, where they are the ones "%d" writes (no sign,
  // no leading zero): copied into the bulk file as they are. Views into the download read.
  std::string_view priceDigits[4];
};

// The first line of each code and market: the lines of each code chained in file order. Its
// storage is kept from one conversion to the next.
class LineIndex {
 public:
  void Build(const std::vector<DownloadLine>& lines) {
    lines_ = &lines;
    first_.assign(10000, -1);
    next_.assign(lines.size(), -1);
    for (std::size_t i = lines.size(); i-- > 0;) {
      const LONG code = lines[i].code;
      if (code < 0 || code >= 10000) continue;
      next_[i] = first_[static_cast<std::size_t>(code)];
      first_[static_cast<std::size_t>(code)] = static_cast<int>(i);
    }
  }
  const DownloadLine* Find(WORD code, int market) const {
    if (code >= 10000) return nullptr;
    for (int i = first_[code]; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
      if ((*lines_)[static_cast<std::size_t>(i)].market == market) return &(*lines_)[static_cast<std::size_t>(i)];
    }
    return nullptr;
  }

 private:
  const std::vector<DownloadLine>* lines_ = nullptr;
  std::vector<int> first_;
  std::vector<int> next_;
};

// What one conversion reads, indexes and writes, kept for the next one on the same thread: a
// day's files are a few hundred kilobytes, and fresh memory for each costs more than filling it.
struct Workspace {
  DownloadedText download;
  std::vector<DownloadLine> lines;
  LineIndex index;
  std::string text;
};

Workspace& ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

bool ParseDailyLine(std::string_view text, DownloadLine& out) {
  DownloadedFields f(text);
  LONG flags = 0, prices[4] = {};
  std::string_view digits[4];
  float volume = 0;
  if (!f.Long(out.code) || !f.Long(flags) || !f.Skip() || !f.Skip() || !f.Skip() || !f.Long(prices[0], digits[0]) ||
      !f.Long(prices[1], digits[1]) || !f.Long(prices[2], digits[2]) || !f.Long(prices[3], digits[3]) ||
      !f.Amount(0.001, volume) || !f.AtEnd()) {
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (prices[i] < 0) return false;
    out.values[i] = prices[i];
    if (digits[i][0] != '-' && (digits[i].size() == 1 || digits[i][0] != '0')) out.priceDigits[i] = digits[i];
  }
  for (const auto& [listed, code] : kIndexCodes) {
    if (out.code == listed) out.code = code;
  }
  out.market = MarketFromRequestFlag(flags);
  out.values[4] = volume;
  return true;
}

bool ParseMarginLine(std::string_view text, DownloadLine& out) {
  DownloadedFields f(text);
  LONG flags = 0;
  float sell = 0, buy = 0;
  if (!f.Long(out.code) || !f.Long(flags) || !f.Amount(0.001, sell) || !f.Amount(0.001, buy) ||
      !(f.AtEnd() || f.AtTrailingComma())) {
    return false;
  }
  out.market = MarketFromRequestFlag(flags);
  out.values[0] = sell;
  out.values[1] = buy;
  return true;
}

bool ReadDownload(const std::string& path, bool (*parse)(std::string_view, DownloadLine&), DownloadedText& file,
                  std::vector<DownloadLine>& out) {
  out.clear();
  if (!file.Read(path, kBulkDownloadLineChars)) return false;
  out.reserve(file.Lines().size());
  for (std::string_view text : file.Lines()) {
    if (out.size() == kMaxDownloadLines) break;
    DownloadLine line{};
    if (parse(text, line)) out.push_back(line);
  }
  return true;
}

// A value of a data line, right-aligned in its columns: a whole number, or a decimal with a fixed
// number of decimals ("%7d", "%10.3f", "%10.0f").
struct Column {
  double value;
  int width;
  int decimals;             // -1: a whole number
  std::string_view digits;  // a whole number's text as "%d" writes it, when the download has it
};

// Blanks and the digits, right-aligned; false when they take more than width.
bool PutDigits(std::string_view digits, int width, char* out) {
  if (digits.size() > static_cast<std::size_t>(width)) return false;
  const std::size_t blanks = static_cast<std::size_t>(width) - digits.size();
  for (std::size_t i = 0; i < blanks; ++i) out[i] = ' ';
  for (std::size_t i = 0; i < digits.size(); ++i) out[blanks + i] = digits[i];
  return true;
}

// Writes "code,market,name" and the values at `at`, with CR LF: the code "%4d" ("????" for an issue
// without one), the name followed by ten blanks and cut to 12 bytes, in "%12s". The line's end, or
// null when a value does not fit its columns (what was written then is to be written over).
char* PutIssueLine(char* at, const IssueEntry& issue, int market, std::initializer_list<Column> values) {
  if (issue.code == ISSUE_NO_CODE) {
    std::memcpy(at, "????", 4);
  } else {
    FormatColumnWhole(issue.code % 10000, 4, at);
  }
  at += 4;
  *at++ = ',';
  *at++ = static_cast<char>('0' + market % 10);
  *at++ = ',';
  // A few bytes: plain loops, not library calls.
  std::size_t name = 0;
  while (name < 12 && issue.name[name] != '\0') ++name;
  const std::size_t padded = std::min<std::size_t>(name + 10, 12);
  for (std::size_t i = 0; i < 12; ++i) at[i] = ' ';
  for (std::size_t i = 0; i < name; ++i) at[12 - padded + i] = issue.name[i];
  at += 12;
  for (const Column& c : values) {
    *at++ = ',';
    const bool fits = !c.digits.empty() ? PutDigits(c.digits, c.width, at)
                      : c.decimals < 0  ? FormatColumnWhole(static_cast<long long>(c.value), c.width, at)
                                        : FormatColumnValue(c.value, c.width, c.decimals, at);
    if (!fits) return nullptr;
    at += c.width;
  }
  *at++ = '\r';
  *at++ = '\n';
  return at;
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

// Prices and the volume in thousands; without a line, or with a value too wide for its columns,
// a day without trades. Volumes of a million thousand shares and more have no decimals.
char* PutDailyLine(char* at, const IssueEntry& issue, const DownloadLine* line) {
  if (line != nullptr) {
    double volume = line->values[4];
    if (issue.code < 1003) volume *= 0.001;
    const int decimals = volume < 1000000 ? 3 : 0;
    if (char* end = PutIssueLine(at, issue, line->market,
                                 {{line->values[0], 7, -1, line->priceDigits[0]},
                                  {line->values[1], 7, -1, line->priceDigits[1]},
                                  {line->values[2], 7, -1, line->priceDigits[2]},
                                  {line->values[3], 7, -1, line->priceDigits[3]},
                                  {volume, 10, decimals}})) {
      return end;
    }
  }
  return PutIssueLine(at, issue, issue.Market(), {{0, 7, -1}, {0, 7, -1}, {0, 7, -1}, {0, 7, -1}, {0, 10, -1}});
}

// The sell and buy balances in thousands and the unit 1000.
char* PutMarginLine(char* at, const IssueEntry& issue, const DownloadLine* line) {
  if (line != nullptr) {
    const double sell = line->values[0], buy = line->values[1];
    const int decimals = sell < 1000000 && buy < 1000000 ? 3 : 0;
    if (char* end = PutIssueLine(at, issue, line->market, {{sell, 10, decimals}, {buy, 10, decimals}, {1000, 6, -1}})) {
      return end;
    }
  }
  return PutIssueLine(at, issue, issue.Market(), {{0, 10, -1}, {0, 10, -1}, {1000, 6, -1}});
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

BulkDownloadResult Convert(const BulkKind& kind, DWORD date, const char* outputFolder) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/%8d.txt", kind.download, static_cast<int>(date));
  const std::string download = DownloadFolder() + name;
  std::snprintf(name, sizeof name, "Daydt/%s%6d.%02d", kind.prefix, static_cast<int>(date / 100), static_cast<int>(date % 100));
  BulkDownloadResult result{BulkDownloadConversion::Done, std::string(outputFolder) + name};
  Workspace& work = ThreadWorkspace();
  if (!ReadDownload(download, kind.parse, work.download, work.lines)) {
    result.status = BulkDownloadConversion::NoDownload;
    return result;
  }
  const LineIndex& index = work.index;
  work.index.Build(work.lines);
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
  // The count is that of the lines that follow.
  std::snprintf(header, sizeof header, "%4d,%d", written, 0);
  at = PutHeader(at, header, kind.width);
  for (int i = kind.firstSlot; i < issues; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    at = kind.put(at, issue, index.Find(issue.code, issue.Market()));
  }
  CreateDirectory(std::string(outputFolder) + "Daydt");
  if (!WriteFileSafely(result.path, text.data(), text.size(), false)) {
    result.status = BulkDownloadConversion::WriteFailed;
    return result;
  }
  DeleteFile(download);
  return result;
}

}  // namespace

BulkDownloadResult ConvertDailyDownload(DWORD date) { return Convert(kDaily, date, theIssueTable.PriceFolder); }

BulkDownloadResult ConvertMarginDownload(DWORD date) { return Convert(kMargin, date, theIssueTable.MarginFolder); }
