/*
 * Strict readers for text fields and lines. The number parsers trim blanks, require the whole
 * remainder to be consumed and set their output only on success, so a caller's value survives a
 * failure. Trimmed fields and split lines are views into the caller's bytes, which must outlive
 * them.
 */
#include "issuedata/engine/bulk_text_fields.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "libs/daywheel/daywheel.h"

std::string_view TrimBlanks(std::string_view field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

bool ParseFieldLong(std::string_view field, LONG& out) {
  const std::string_view text = TrimBlanks(field);
  if (text.empty()) return false;
  LONG value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early is a failure, so "12a" and "1 2" are refused, as is a number too large for
  // LONG.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseFieldDouble(std::string_view field, double& out) {
  const std::string_view text = TrimBlanks(field);
  if (text.empty()) return false;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::fixed);
  // The fixed format does not read exponents, so "1e5" stops at the e and fails. from_chars does
  // accept "inf" and "nan", hence the isfinite test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool IsCalendarDate(LONG date) {
  const LONG year = date / 10000;
  // The library's month end is compared as a full YYYYMMDD: 20040230 lies beyond 20040229.
  return year >= 1900 && year <= 2199 && date % 100 >= 1 && date <= date_GetLastMonthDate(date);
}

bool ParseFieldCode(std::string_view field, WORD& out) {
  if (field == "????") {
    out = kNoIssueCode;
    return true;
  }
  LONG code = 0;
  // The range is tested before the cast: -1 as a WORD would be 0xFFFF, the value of kNoIssueCode.
  if (!ParseFieldLong(field, code) || code < 0 || code > 9999) return false;
  out = static_cast<WORD>(code);
  return true;
}

bool SplitCrLfLines(std::string_view bytes, std::vector<std::string_view>& lines) {
  lines.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    // The size test comes before bytes[end + 1] is read. "A\r\nB" fails on its second pass, with
    // "A" already in lines; an empty text succeeds with no lines.
    if (end == std::string_view::npos || end + 1 >= bytes.size() || bytes[end] != '\r' ||
        bytes[end + 1] != '\n') {
      return false;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return true;
}

void CopyNameField(std::string_view field, char (&name)[13]) {
  // A trail byte of CP932 is never a blank, so trimming byte by byte keeps whole characters.
  const std::size_t end = field.substr(0, 12).find_last_not_of(' ');
  const std::size_t length = end == std::string_view::npos ? 0 : end + 1;
  std::memcpy(name, field.data(), length);
  // At most 12 bytes are copied, so the terminator fits in the 13th; an all-blank field gives an
  // empty name.
  name[length] = '\0';
}
