// Reading the text files that the companion's past-data downloads leave in the price folder's
// "TempDt" folder: lines of comma-separated decimal fields, CR LF or LF at the end.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/page_bytes.h"
#include "platform/win/text_lines.h"
#include "platform/win/types.h"

// The folder the downloads arrive in, below the price folder ("<price folder>TempDt/").
std::string DownloadFolder();

// A downloaded file read whole: its lines, each without its line end. The byte after a line is
// there to be read and is neither a digit nor a comma: its line end, or a zero after the file's
// end. A line longer than maxChars is dropped whole (never read as two).
class DownloadedText {
 public:
  // False when the file cannot be read (no lines then).
  bool Read(const std::string& path, std::size_t maxChars);
  const std::vector<std::string_view>& Lines() const { return lines_; }
  // The file's bytes alone, for a reader that takes its lines one by one as Text gives them (every
  // line, the long ones too); false when it cannot be read.
  bool ReadBytes(const std::string& path);
  TextLines Text() const {
    return TextLines(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size() - kPageBytesPadding));
  }

 private:
  PageBytes bytes_;
  std::vector<std::string_view> lines_;  // into bytes_
};

// The comma-separated fields of one line, read one after the other. The line's next byte must be
// there to be read and be neither a digit nor a comma, as after a line of a DownloadedText or a
// whole string: it ends a number without a test of the line's end. Every reader fails on an empty,
// malformed or out-of-range field; AtEnd tells whether every field was taken.
class DownloadedFields {
 public:
  explicit DownloadedFields(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

  bool Long(LONG& out) {
    long long value = 0;
    if (!TakeWhole(2147483648LL, 2147483647LL, value)) return false;
    out = static_cast<LONG>(value);
    return true;
  }
  // A finite decimal number. Most fields are whole numbers: read exactly as integers, inline, the
  // rest as decimals.
  bool Decimal(double& out) {
    constexpr long long kExact = (1LL << 53) - 1;
    long long whole = 0;
    if (!TakeWhole(kExact, kExact, whole)) return Fraction(out);
    out = static_cast<double>(whole);
    return true;
  }
  // A decimal number of at least 0 that, times scale, is a finite 32-bit float: an amount (a
  // volume, a balance) in the unit its file keeps.
  bool Amount(double scale, float& out) {
    double value = 0;
    if (!Decimal(value) || value < 0 || value * scale > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value * scale);
    return true;
  }
  // A margin balance: a number of shares that the service counts from 0 to 4,294,967,295, times
  // scale. Fails on a field that is no number, and on one outside that range, which no margin
  // record holds: then beyondRecord is set.
  bool Balance(double scale, float& out, bool& beyondRecord) {
    double value = 0;
    if (!Decimal(value)) return false;
    if (value < 0 || value > 4294967295.0) {
      beyondRecord = true;
      return false;
    }
    out = static_cast<float>(value * scale);
    return true;
  }
  // A field that is not read, present all the same.
  bool Skip() {
    if (AtEnd()) return false;
    const char* at = at_;
    while (at != end_ && *at != ',') ++at;
    at_ = at + 1;
    return true;
  }
  // A calendar date YYYYMMDD.
  bool Date(LONG& out);
  bool AtEnd() const { return at_ > end_; }
  // What is left is one empty field: the comma after the last field.
  bool AtTrailingComma() const { return at_ == end_; }

 private:
  // The next field, empty or not; false when the line has no more.
  bool Next(std::string_view& field);
  // The next field as a finite decimal number with a fraction or an exponent.
  bool Fraction(double& out);
  // Takes the next field when it is a whole number (a '-' and digits) from -negativeLimit to
  // positiveLimit; leaves it otherwise. Inline, one test of a digit per byte and none of the
  // line's end: a day's download has tens of thousands of fields.
  bool TakeWhole(long long negativeLimit, long long positiveLimit, long long& out) {
    if (AtEnd()) return false;
    const char* at = at_;
    const bool negative = *at == '-';
    if (negative) ++at;
    const char* const digits = at;
    unsigned long long value = 0;
    for (unsigned digit; (digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - '0') <= 9; ++at) {
      value = value * 10 + digit;
    }
    if (at == digits || (*at != ',' && at != end_)) return false;
    // Up to 18 digits the sum is exact; more are rare enough to be read again with leading zeros
    // skipped.
    if (at - digits > 18 && !SignificantValue(digits, at, value)) return false;
    if (value > static_cast<unsigned long long>(negative ? negativeLimit : positiveLimit)) return false;
    out = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    at_ = at + 1;
    return true;
  }
  // The value of the digits from `from` to `to` when it has 18 significant digits at most.
  static bool SignificantValue(const char* from, const char* to, unsigned long long& value);

  const char* at_;         // the next field's start; past end_ once the last field was taken
  const char* const end_;  // the line's end
};
