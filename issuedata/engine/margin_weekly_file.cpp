/*
 * Checks a whole weekly file first, then cuts its data lines into fields on request. Parse works
 * on local variables and fills the members only after the last check, so a failed call leaves the
 * object as it was. ReadLine depends on the line sizes Parse enforced, since it indexes columns
 * without testing the length again.
 */
#include "issuedata/engine/margin_weekly_file.h"

#include <cmath>
#include <cstring>

namespace {
// 0-based, so the fields between them start at columns 0, 5, 7, 20 and 31.
constexpr std::size_t kMarginCommaColumns[] = {4, 6, 19, 30, 41};
}  // namespace

MarginFileStatus MarginWeeklyFile::Parse(std::string bytes) {
  if (bytes.size() > kMarginMaxFileBytes) return MarginFileStatus::TooLarge;
  std::vector<std::string_view> lines;
  if (!SplitCrLfLines(bytes, lines) || lines.empty()) return MarginFileStatus::BadLineSize;
  const std::size_t first = lines[0].size();
  if (first != kMarginLineChars && first != kMarginOldFirstLineChars) {
    return MarginFileStatus::BadLineSize;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() != kMarginLineChars) return MarginFileStatus::BadLineSize;
  }
  if (lines.size() < 2) return MarginFileStatus::BadHeader;
  LONG date = 0, issues = 0, errors = 0;
  const std::string_view counts = lines[1];
  const std::size_t comma = counts.find(',');
  if (!ParseFieldLong(lines[0].substr(0, 8), date) || !IsCalendarDate(date) ||
      comma == std::string_view::npos || !ParseFieldLong(counts.substr(0, comma), issues) ||
      !ParseFieldLong(counts.substr(comma + 1), errors) || issues < 0 ||
      issues > kMarginMaxIssues || errors < 0 || errors > kMarginMaxIssues) {
    return MarginFileStatus::BadHeader;
  }
  // The weekly import writes a line per issue as counted, the download converter one per issue
  // but the two index entries, which its count includes.
  const std::size_t dataLines = lines.size() - 2;
  // Neither count is negative or above 9999, so the sum converts cleanly. Counts 3 and 1 allow 4
  // or 2 data lines; the test for at least 2 keeps the unsigned subtraction from wrapping.
  const std::size_t counted = static_cast<std::size_t>(issues + errors);
  if (dataLines != counted && !(counted >= 2 && dataLines == counted - 2)) {
    return MarginFileStatus::WrongLineCount;
  }
  // The views point into the string's buffer, which moving the string keeps.
  bytes_ = std::move(bytes);
  // Splits again so that the views refer to the member's own bytes and not to the parameter's.
  SplitCrLfLines(bytes_, lines_);
  // Drops the date and count lines, so index 0 is the first data line.
  lines_.erase(lines_.begin(), lines_.begin() + 2);
  date_ = date;
  issues_ = static_cast<int>(issues);
  errors_ = static_cast<int>(errors);
  firstLineChars_ = first;
  return MarginFileStatus::Ok;
}

bool MarginWeeklyFile::ReadLine(int i, MarginWeeklyLine& out) const {
  const std::string_view line = Line(i);
  for (std::size_t column : kMarginCommaColumns) {
    if (line[column] != ',') return false;
  }
  // Fields are gathered here first, so out is untouched when the result is false.
  MarginWeeklyLine fields{};
  double sell = 0, buy = 0;
  // The finite test follows the narrowing because a number that fits a double can still become
  // infinite as a float.
  if (!ParseFieldCode(line.substr(0, 4), fields.code) || line[5] < '0' || line[5] > '5' ||
      !ParseFieldDouble(line.substr(20, 10), sell) || !ParseFieldDouble(line.substr(31, 10), buy) ||
      !std::isfinite(static_cast<float>(sell)) || !std::isfinite(static_cast<float>(buy))) {
    return false;
  }
  fields.market = static_cast<BYTE>(line[5] - '0');
  fields.sell = static_cast<float>(sell);
  fields.buy = static_cast<float>(buy);
  CopyNameField(line.substr(7, 12), fields.name);
  out = fields;
  return true;
}
