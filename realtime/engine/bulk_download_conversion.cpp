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
};

// The first line of each code and market, found at once for every issue.
class LineIndex {
 public:
  explicit LineIndex(const std::vector<DownloadLine>& lines) : slots_(10000 * 8, -1) {
    for (std::size_t i = lines.size(); i-- > 0;) {
      const DownloadLine& l = lines[i];
      if (l.code >= 0 && l.code < 10000 && l.market >= 0 && l.market < 8) slots_[Slot(l.code, l.market)] = static_cast<int>(i);
    }
  }
  int Find(WORD code, int market) const { return code < 10000 ? slots_[Slot(code, market)] : -1; }

 private:
  static std::size_t Slot(LONG code, int market) { return static_cast<std::size_t>(code) * 8 + static_cast<std::size_t>(market); }
  std::vector<int> slots_;
};

bool ParseDailyLine(const std::string& text, DownloadLine& out) {
  DownloadedFields f(text);
  LONG flags = 0, prices[4] = {};
  double volume = 0;
  if (!f.Long(out.code) || !f.Long(flags) || !f.Skip() || !f.Skip() || !f.Skip() || !f.Long(prices[0]) ||
      !f.Long(prices[1]) || !f.Long(prices[2]) || !f.Long(prices[3]) || !f.Decimal(volume) || !f.AtEnd() ||
      volume < 0) {
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (prices[i] < 0) return false;
    out.values[i] = prices[i];
  }
  for (const auto& [listed, code] : kIndexCodes) {
    if (out.code == listed) out.code = code;
  }
  out.market = MarketFromRequestFlag(flags);
  out.values[4] = static_cast<float>(volume * 0.001);
  return true;
}

bool ParseMarginLine(const std::string& text, DownloadLine& out) {
  DownloadedFields f(text);
  LONG flags = 0;
  double sell = 0, buy = 0;
  if (!f.Long(out.code) || !f.Long(flags) || !f.Decimal(sell) || !f.Decimal(buy) ||
      !(f.AtEnd() || f.AtTrailingComma()) || sell < 0 || buy < 0) {
    return false;
  }
  out.market = MarketFromRequestFlag(flags);
  out.values[0] = static_cast<float>(sell * 0.001);
  out.values[1] = static_cast<float>(buy * 0.001);
  return true;
}

bool ReadDownload(const std::string& path, bool (*parse)(const std::string&, DownloadLine&),
                  std::vector<DownloadLine>& out) {
  std::vector<std::string> lines;
  if (!ReadDownloadedLines(path, kBulkDownloadLineChars, lines)) return false;
  for (const std::string& text : lines) {
    if (out.size() == kMaxDownloadLines) break;
    DownloadLine line{};
    if (parse(text, line)) out.push_back(line);
  }
  return true;
}

// "%4d" of a code, "????" for an issue without one.
void FormatCode(char (&out)[8], WORD code) {
  if (code == ISSUE_NO_CODE) {
    std::memcpy(out, "????", 5);
  } else {
    std::snprintf(out, sizeof out, "%4d", code % 10000);
  }
}

// The name followed by ten blanks, cut to 12 bytes (a name of one byte stays 11, and "%12s"
// puts a blank before it).
void FormatName(char (&out)[13], const char* name) {
  const std::size_t length = strnlen(name, 12);
  const std::size_t total = std::min<std::size_t>(length + 10, 12);
  std::memcpy(out, name, length);
  std::memset(out + length, ' ', total - length);
  out[total] = '\0';
}

// Appends a header line: the text padded with blanks to the line's width, and CR LF.
void AppendHeader(std::string& out, const char* text, std::size_t width) {
  std::string line(text);
  line.resize(width, ' ');
  out += line + "\r\n";
}

// Appends a data line when it is exactly its width; false when a value did not fit.
bool AppendLine(std::string& out, const char* text, int length, std::size_t width) {
  if (length != static_cast<int>(width)) return false;
  out.append(text, width);
  out += "\r\n";
  return true;
}

void AppendDailyLine(std::string& out, const IssueEntry& issue, const DownloadLine* line) {
  char code[8], name[13], text[160];
  FormatCode(code, issue.code);
  FormatName(name, issue.name);
  if (line != nullptr) {
    double volume = line->values[4];
    if (issue.code < 1003) volume *= 0.001;
    const int open = static_cast<int>(line->values[0]), high = static_cast<int>(line->values[1]);
    const int low = static_cast<int>(line->values[2]), close = static_cast<int>(line->values[3]);
    // Volumes of a million thousand shares and more are written without decimals.
    const int length =
        volume < 1000000
            ? std::snprintf(text, sizeof text, "%s,%d,%12s,%7d,%7d,%7d,%7d,%10.3f", code, line->market, name, open, high, low, close, volume)
            : std::snprintf(text, sizeof text, "%s,%d,%12s,%7d,%7d,%7d,%7d,%10.0f", code, line->market, name, open, high, low, close, volume);
    if (AppendLine(out, text, length, kDailyLineChars)) return;
  }
  // No line, or a value too wide for its columns: a day without trades.
  const int length = std::snprintf(text, sizeof text, "%s,%d,%12s,%7d,%7d,%7d,%7d,%10d", code, issue.Market(), name, 0, 0, 0, 0, 0);
  AppendLine(out, text, length, kDailyLineChars);
}

void AppendMarginLine(std::string& out, const IssueEntry& issue, const DownloadLine* line) {
  char code[8], name[13], text[160];
  FormatCode(code, issue.code);
  FormatName(name, issue.name);
  if (line != nullptr) {
    const double sell = line->values[0], buy = line->values[1];
    const int length =
        sell < 1000000 && buy < 1000000
            ? std::snprintf(text, sizeof text, "%s,%d,%12s,%10.3f,%10.3f,%6d", code, line->market, name, sell, buy, 1000)
            : std::snprintf(text, sizeof text, "%s,%d,%12s,%10.0f,%10.0f,%6d", code, line->market, name, sell, buy, 1000);
    if (AppendLine(out, text, length, kMarginLineChars)) return;
  }
  const int length = std::snprintf(text, sizeof text, "%s,%d,%12s,%10d,%10d,%6d", code, issue.Market(), name, 0, 0, 1000);
  AppendLine(out, text, length, kMarginLineChars);
}

using AppendIssueLine = void (*)(std::string&, const IssueEntry&, const DownloadLine*);

struct BulkKind {
  const char* download;  // the download's folder in "TempDt"
  bool (*parse)(const std::string&, DownloadLine&);
  const char* prefix;  // "Ds" or "Ys"
  std::size_t width;
  int firstSlot;
  AppendIssueLine append;
};
constexpr BulkKind kDaily{"daily", ParseDailyLine, "Ds", kDailyLineChars, 0, AppendDailyLine};
constexpr BulkKind kMargin{"creditly", ParseMarginLine, "Ys", kMarginLineChars, kMarginFirstSlot, AppendMarginLine};

BulkDownloadResult Convert(const BulkKind& kind, DWORD date, const char* outputFolder) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/%8d.txt", kind.download, static_cast<int>(date));
  const std::string download = DownloadFolder() + name;
  std::snprintf(name, sizeof name, "Daydt/%s%6d.%02d", kind.prefix, static_cast<int>(date / 100), static_cast<int>(date % 100));
  BulkDownloadResult result{BulkDownloadConversion::Done, std::string(outputFolder) + name};
  std::vector<DownloadLine> lines;
  if (!ReadDownload(download, kind.parse, lines)) {
    result.status = BulkDownloadConversion::NoDownload;
    return result;
  }
  const LineIndex index(lines);
  const int issues = theIssueTable.IssueCount;
  const int written = issues > kind.firstSlot ? issues - kind.firstSlot : 0;
  std::string text;
  text.reserve((static_cast<std::size_t>(written) + 2) * (kind.width + 2));
  char header[32];
  std::snprintf(header, sizeof header, "%8d", static_cast<int>(date));
  AppendHeader(text, header, kind.width);
  // The count is that of the lines that follow.
  std::snprintf(header, sizeof header, "%4d,%d", written, 0);
  AppendHeader(text, header, kind.width);
  for (int i = kind.firstSlot; i < issues; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    const int found = index.Find(issue.code, issue.Market());
    kind.append(text, issue, found >= 0 ? &lines[static_cast<std::size_t>(found)] : nullptr);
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
