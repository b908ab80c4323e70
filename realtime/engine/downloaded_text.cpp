/*
 * Loads a download and splits it without copying: lines and fields are views into the loaded
 * bytes, valid only until the next read. The slower paths that the inline field readers fall back
 * on are here too.
 */
#include "realtime/engine/downloaded_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "issuedata/engine/bulk_text_fields.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/safe_write.h"

std::string DownloadFolder() { return std::string(theIssueTable.PriceFolder) + "TempDt/"; }

bool DownloadedText::Read(const std::string& path, std::size_t maxChars) {
  if (!ReadBytes(path)) return false;
  TextLines text = Text();
  for (std::string_view line; text.Next(line);) {
    if (line.size() <= maxChars) lines_.push_back(line);
  }
  return true;
}

bool DownloadedText::ReadBytes(const std::string& path) {
  lines_.clear();
  return ReadWholeFile(path, bytes_);
}

bool DownloadedFields::SignificantValue(const char* from, const char* to, unsigned long long& value) {
  while (from != to && *from == '0') ++from;
  // Eighteen digits stay below 10^18, so the sum cannot overflow 64 bits.
  if (to - from > 18) return false;
  value = 0;
  for (; from != to; ++from) value = value * 10 + static_cast<unsigned>(*from - '0');
  return true;
}

bool DownloadedFields::Next(std::string_view& field) {
  if (AtEnd()) return false;
  const auto* comma = static_cast<const char*>(std::memchr(at_, ',', static_cast<std::size_t>(end_ - at_)));
  if (comma == nullptr) comma = end_;
  field = std::string_view(at_, static_cast<std::size_t>(comma - at_));
  // After the last field this is end_ + 1, which AtEnd reports; after a trailing comma it is end_,
  // leaving one empty field.
  at_ = comma + 1;
  return true;
}

bool DownloadedFields::Fraction(double& out) {
  std::string_view field;
  if (!Next(field) || field.empty()) return false;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  // The number must fill the field, so 1.5x fails; from_chars also accepts inf and nan, hence the
  // last test.
  return error == std::errc() && end == field.data() + field.size() && std::isfinite(out);
}

bool DownloadedFields::Date(LONG& out) { return Long(out) && IsCalendarDate(out); }
