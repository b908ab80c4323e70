#include "realtime/engine/downloaded_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "issuedata/engine/bulk_text_fields.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/safe_write.h"
#include "platform/win/text_lines.h"

std::string DownloadFolder() { return std::string(theIssueTable.PriceFolder) + "TempDt/"; }

bool DownloadedText::Read(const std::string& path, std::size_t maxChars) {
  lines_.clear();
  if (!ReadWholeFile(path, bytes_)) return false;
  TextLines text(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
  for (std::string_view line; text.Next(line);) {
    if (line.size() <= maxChars) lines_.push_back(line);
  }
  return true;
}

bool DownloadedFields::Next(std::string_view& field) {
  if (done_) return false;
  const std::size_t comma = rest_.find(',');
  field = rest_.substr(0, comma);
  if (comma == std::string_view::npos) {
    done_ = true;
  } else {
    rest_.remove_prefix(comma + 1);
  }
  return true;
}

// The fields are read digit by digit: a day's download has tens of thousands of them.
bool DownloadedFields::TakeWhole(long long negativeLimit, long long positiveLimit, long long& out) {
  if (done_) return false;
  const char* at = rest_.data();
  const char* const end = at + rest_.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  const char* const digits = at;
  const long long limit = negative ? negativeLimit : positiveLimit;
  long long value = 0;
  for (; at != end && *at >= '0' && *at <= '9'; ++at) {
    value = value * 10 + (*at - '0');
    if (value > limit) return false;
  }
  if (at == digits || (at != end && *at != ',')) return false;
  out = negative ? -value : value;
  TakeUpTo(at);
  return true;
}

// Drops the field ending at `at` (at a comma or at the line's end) and its comma.
void DownloadedFields::TakeUpTo(const char* at) {
  const std::size_t taken = static_cast<std::size_t>(at - rest_.data());
  if (taken == rest_.size()) {
    done_ = true;
    rest_ = {};
  } else {
    rest_.remove_prefix(taken + 1);
  }
}

bool DownloadedFields::Long(LONG& out) {
  long long value = 0;
  if (!TakeWhole(2147483648LL, 2147483647LL, value)) return false;
  out = static_cast<LONG>(value);
  return true;
}

bool DownloadedFields::Decimal(double& out) {
  // Most fields are whole numbers: read exactly as integers, the rest as decimals.
  constexpr long long kExact = (1LL << 53) - 1;
  long long whole = 0;
  if (TakeWhole(kExact, kExact, whole)) {
    out = static_cast<double>(whole);
    return true;
  }
  std::string_view field;
  if (!Next(field) || field.empty()) return false;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  return error == std::errc() && end == field.data() + field.size() && std::isfinite(out);
}

bool DownloadedFields::Amount(double scale, float& out) {
  double value = 0;
  if (!Decimal(value) || value < 0 || value * scale > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value * scale);
  return true;
}

bool DownloadedFields::Skip() {
  if (done_) return false;
  const char* at = rest_.data();
  const char* const end = at + rest_.size();
  while (at != end && *at != ',') ++at;
  TakeUpTo(at);
  return true;
}

bool DownloadedFields::Date(LONG& out) { return Long(out) && IsCalendarDate(out); }
