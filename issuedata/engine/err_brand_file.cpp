/*
 * Keeps a text history of the issues that daily imports missed, grouped in blocks of lines with
 * the same date. A write loads the whole text, drops the oldest block when the history is full,
 * cuts off a block that already carries the new date, appends the new records and replaces the
 * file. The readers go line by line and take only what ParseErrBrandRecord accepts, while the trim
 * and the cut look just at the number a line begins with. A block is a run of neighbouring equal
 * dates, so the order of the lines matters.
 */
#include "issuedata/engine/err_brand_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "issuedata/engine/bulk_file_loading.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "libs/textrow/textrow.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"
#include "platform/win/text_lines.h"

namespace {

constexpr const char* kErrBrandCaption = "エラー履歴ファイル";

struct HistoryLine {
  std::size_t offset;  // where the line starts in the text
  LONG date;
};

// The lines of the history with the date each starts with (the number in its first 9 bytes).
std::vector<HistoryLine> LinesOf(std::string_view text) {
  std::vector<HistoryLine> lines;
  TextLines reader(text);
  std::string_view line;
  while (reader.Next(line)) {
    // The copy gives strtol the terminating zero that a view lacks. Nine bytes cover the leading
    // blank and eight digits; a line with no number there gets date 0 and still counts in the
    // grouping.
    const std::string head(line.substr(0, 9));
    lines.push_back({reader.LineStart(), static_cast<LONG>(std::strtol(head.c_str(), nullptr, 10))});
  }
  return lines;
}

bool Digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// True for one of the six markets' short names.
bool IsMarketName(const char* text) {
  for (BYTE market = 0; market < 6; ++market) {
    char name[8] = "";
    FormatMarketName(name, market);
    if (std::strcmp(text, name) == 0) return true;
  }
  return false;
}

// The file's text, empty when it is missing, unreadable or too large for a history.
std::string LoadHistoryText(const std::string& path) {
  std::string text;
  // A failed load may leave part of the text behind, so it is cleared: callers see the whole
  // history or nothing.
  if (LoadBulkFile(path.c_str(), kErrBrandMaxFileBytes, text) != LoadResult::Ok) text.clear();
  return text;
}

}  // namespace

std::string ErrBrandPath() { return std::string(theIssueTable.SystemFolder) + "ErrBrand.dat"; }

ErrBrandHistory ReadErrBrandHistory(const std::string& path) {
  ErrBrandHistory history;
  const std::string text = LoadHistoryText(path);
  TextLines reader(text);
  std::string_view line;
  ErrBrandFields record;
  // No parsed record can carry -1, so the first one counts as a new date.
  LONG lastDate = -1;
  while (reader.Next(line)) {
    // Skipped before lastDate changes, so a damaged line inside a block does not split it into two
    // dates.
    if (!ParseErrBrandRecord(line, record)) continue;
    history.lines.emplace_back(line);
    if (record.date != lastDate) ++history.dates;
    lastDate = record.date;
  }
  return history;
}

std::string FormatErrBrandRecord(LONG date, const IssueEntry& issue) {
  char market[8] = "    ";
  FormatMarketName(market, issue.flags);
  char code[8] = "????";
  // The code takes four columns, blanks on the left: 42 gives "  42". The remainder keeps a
  // five-digit code from widening the record, so 12345 is stored as "2345".
  if (issue.code != ISSUE_NO_CODE) std::snprintf(code, sizeof code, "%4d", issue.code % 10000);
  char name[12];
  CopyToBlankField(name, issue.name);
  char line[64];
  // With an eight-digit date this makes 1+8+2+4+2+4+2+12+2 = 37 bytes, the length the parser
  // insists on. The precision in %.12s stops at the end of name, which therefore needs no
  // terminating zero.
  std::snprintf(line, sizeof line, " %ld, %-4.4s, %s, %.12s\r\n", static_cast<long>(date), market,
                code, name);
  return line;
}

std::string TrimErrBrandText(std::string_view text) {
  const std::vector<HistoryLine> lines = LinesOf(text);
  int dates = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 || lines[i].date != lines[i - 1].date) ++dates;
  }
  // At 31 dates the oldest block goes, which leaves 30 and room for one more. One call removes one
  // block, however many dates there are.
  if (dates < kErrBrandMaxDates) return std::string(text);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].date == lines[0].date) ++i;
  return std::string(i < lines.size() ? text.substr(lines[i].offset) : std::string_view());
}

std::string CutErrBrandDate(std::string_view text, LONG date) {
  const std::vector<HistoryLine> lines = LinesOf(text);
  // Only the last line decides: a date that occurs just further up leaves the text whole.
  if (lines.empty() || lines.back().date != date) return std::string(text);
  for (const HistoryLine& line : lines) {
    // Everything from this line to the end goes, including lines of other dates in between.
    if (line.date == date) return std::string(text.substr(0, line.offset));
  }
  return std::string(text);
}

int WriteErrBrand(RunningDataJob& job, const std::vector<const IssueEntry*>& missed, LONG date) {
  const std::string path = ErrBrandPath();
  std::string text;
  const LoadResult loaded = LoadBulkFile(path.c_str(), kErrBrandMaxFileBytes, text);
  if (loaded == LoadResult::TooLarge ||
      (loaded == LoadResult::CannotOpen && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)) {
    // Something is there that cannot be read: keep it rather than start the history anew.
    job.ShowFileError(kErrBrandCaption, 1);
    return 0;
  }
  // The trim runs first and so still counts the block of date that the cut then takes away: 31
  // dates ending in date become 30, then 29, and 30 again with the new records.
  text = CutErrBrandDate(TrimErrBrandText(text), date);
  // An empty list still leads to a write, which then removes an earlier block of date.
  for (const IssueEntry* issue : missed) text += FormatErrBrandRecord(date, *issue);
  if (!WriteFileSafely(path, text.data(), text.size(), true)) {
    job.ShowFileError(kErrBrandCaption, FileErrorCodeOf(GetLastError()));
    return 0;
  }
  return 1;
}

bool ParseErrBrandRecord(std::string_view record, ErrBrandFields& out) {
  if (record.size() == kErrBrandRecordBytes && record.substr(kErrBrandRecordBytes - 2) == "\r\n") {
    record.remove_suffix(2);
  }
  // The length is tested first because the fixed offsets below rely on 35 bytes being there.
  if (record.size() != kErrBrandRecordBytes - 2 || record[0] != ' ' || !Digits(record.substr(1, 8))) return false;
  // The separators follow the column widths: 1+8 = 9, 9+2+4 = 15, 15+2+4 = 21, and the name starts
  // at 23.
  for (std::size_t comma : {9u, 15u, 21u}) {
    if (record.substr(comma, 2) != ", ") return false;
  }
  ErrBrandFields fields;
  // The array starts zeroed, so four copied bytes leave the terminating zero that the strcmp in
  // IsMarketName needs.
  record.substr(11, 4).copy(fields.market, 4);
  if (!IsMarketName(fields.market)) return false;
  const std::string_view code = record.substr(17, 4);
  if (code == "????") {
    fields.code = ISSUE_NO_CODE;
  } else {
    const std::size_t start = code.find_first_not_of(' ');
    // Blanks may only lead: "  42" gives 42, while "42  " and four blanks are rejected.
    if (start == std::string_view::npos || !Digits(code.substr(start))) return false;
    fields.code = static_cast<WORD>(std::atoi(std::string(code.substr(start)).c_str()));
  }
  record.substr(23, 12).copy(fields.name, 12);
  if (TxrDelOfSP(fields.name, 12) == 0) return false;
  fields.date = std::atol(std::string(record.substr(1, 8)).c_str());
  out = fields;
  return true;
}

std::vector<std::string> ReadNewestErrBrandRecords(const std::string& path) {
  constexpr std::size_t kMaxRecords = 10000;
  std::vector<std::string> newest;
  const std::string text = LoadHistoryText(path);
  TextLines reader(text);
  std::string_view line;
  ErrBrandFields fields;
  LONG date = 0;
  while (reader.Next(line)) {
    if (!ParseErrBrandRecord(line, fields)) continue;
    // Each change of date throws away what was gathered, so only the last block is left at the end
    // of the file.
    if (newest.empty() || fields.date != date) newest.clear();
    date = fields.date;
    // When a block is longer than the limit, its first 10,000 records in file order are the ones
    // kept.
    if (newest.size() < kMaxRecords) newest.emplace_back(line);
  }
  std::reverse(newest.begin(), newest.end());
  return newest;
}
