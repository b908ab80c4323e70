/*
 * Writes and reads one fixed-column text layout. For writing, a header and single lines are
 * formatted into bytes; for reading, Parse checks the line sizes and counts once, and Line and
 * ReadLine then find a line by arithmetic alone, so a successful Parse has to come before them.
 * Changing a width means changing the format string and the column constants together.
 */
#include "issuedata/engine/daily_bulk_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/win/text.h"

namespace {

// Column of each field of a data line and the comma after it.
constexpr std::size_t kNameColumn = 7;
constexpr std::size_t kOpenColumn = 20;
constexpr std::size_t kHighColumn = 28;
constexpr std::size_t kLowColumn = 36;
constexpr std::size_t kCloseColumn = 44;
constexpr std::size_t kVolumeColumn = 52;
constexpr std::size_t kDailyCommaColumns[] = {4, 6, 19, 27, 35, 43, 51};

// Seven columns hold 9999999, but a minus sign takes one of them, so the lower end is -999999.
bool PriceFits(LONG price) { return price >= -999999 && price <= 9999999; }

// Blank-pads text to the line size and adds CR LF.
void AppendPaddedLine(std::string& out, const char* text) {
  const std::size_t length = std::strlen(text);
  out.append(text, length < kBulkLineChars ? length : kBulkLineChars);
  if (length < kBulkLineChars) out.append(kBulkLineChars - length, ' ');
  out.append("\r\n");
}

}  // namespace

bool FormatDailyBulkVolume(double volume, char (&out)[11]) {
  if (!std::isfinite(volume) || volume < 0) return false;
  char text[64];
  for (int decimals = 3; decimals >= 0; --decimals) {
    // 1234567.891 takes 11 characters with three decimals, so the next pass rounds it to
    // 1234567.89, which fits.
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, volume);
    if (length <= 0 || length >= static_cast<int>(sizeof text)) return false;
    // Trailing zero decimals carry nothing: "12.500" is written "12.5", "12.000" as "12".
    int kept = length;
    // Without this test the zeros of a whole number would go too, turning 100 into 1.
    if (decimals > 0) {
      while (text[kept - 1] == '0') --kept;
      if (text[kept - 1] == '.') --kept;
    }
    if (kept <= 10) {
      std::memset(out, ' ', 10 - kept);
      std::memcpy(out + 10 - kept, text, static_cast<std::size_t>(kept));
      out[10] = '\0';
      return true;
    }
  }
  return false;
}

bool FormatDailyBulkLine(const DailyBulkLine& line, char* out) {
  char volume[11];
  if (!PriceFits(line.open) || !PriceFits(line.high) || !PriceFits(line.low) ||
      !PriceFits(line.close) || !FormatDailyBulkVolume(line.volume, volume)) {
    return false;
  }
  char code[5];
  if (line.code == kNoIssueCode) {
    std::memcpy(code, "????", 5);
  } else {
    // The remainder keeps the code within its four columns; a code of 7 becomes three blanks and a
    // 7.
    std::snprintf(code, sizeof code, "%4d", line.code % 10000);
  }
  char name[12];
  CopyToBlankField(name, line.name);
  char text[kBulkLineChars + 1];
  // The widths and commas add up to 62, which fills text exactly with its final zero. %.12s only
  // cuts the name, so its blanks must already be in the field.
  std::snprintf(text, sizeof text, "%s,%1d,%.12s,%7d,%7d,%7d,%7d,%s", code, line.market % 10, name,
                static_cast<int>(line.open), static_cast<int>(line.high),
                static_cast<int>(line.low), static_cast<int>(line.close), volume);
  std::memcpy(out, text, kBulkLineChars);
  out[kBulkLineChars] = '\r';
  out[kBulkLineChars + 1] = '\n';
  return true;
}

std::string FormatDailyBulkHeader(LONG date, int codedCount, int uncodedCount) {
  std::string out;
  char text[64];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(date));
  AppendPaddedLine(out, text);
  std::snprintf(text, sizeof text, "%d,%d", codedCount, uncodedCount);
  AppendPaddedLine(out, text);
  return out;
}

BulkFileStatus DailyBulkFile::Parse(std::string bytes) {
  if (bytes.size() > kBulkMaxFileBytes) return BulkFileStatus::TooLarge;
  std::vector<std::string_view> lines;
  if (!SplitCrLfLines(bytes, lines)) return BulkFileStatus::BadLineSize;
  for (std::string_view line : lines) {
    if (line.size() != kBulkLineChars) return BulkFileStatus::BadLineSize;
  }
  if (lines.size() < 2) return BulkFileStatus::BadHeader;
  LONG date = 0, coded = 0, uncoded = 0;
  const std::string_view counts = lines[1];
  const std::size_t comma = counts.find(',');
  if (!ParseFieldLong(lines[0], date) || !IsCalendarDate(date) || comma == std::string_view::npos ||
      !ParseFieldLong(counts.substr(0, comma), coded) ||
      !ParseFieldLong(counts.substr(comma + 1), uncoded) || coded < 0 ||
      coded > kBulkMaxIssues || uncoded < 0 || uncoded > kBulkMaxIssues) {
    return BulkFileStatus::BadHeader;
  }
  // With 3 coded and 1 uncoded issues the file must have 6 lines, the two header lines included.
  if (lines.size() != static_cast<std::size_t>(2 + coded + uncoded)) {
    return BulkFileStatus::WrongLineCount;
  }
  // Members change only here, after the last check, so a failed call leaves an earlier file's
  // contents in place. The views in lines and counts point into bytes and must not be used after
  // the move.
  bytes_ = std::move(bytes);
  date_ = date;
  coded_ = static_cast<int>(coded);
  uncoded_ = static_cast<int>(uncoded);
  return BulkFileStatus::Ok;
}

std::string_view DailyBulkFile::Line(int i) const {
  return std::string_view(bytes_).substr((static_cast<std::size_t>(i) + 2) * kBulkLineBytes,
                                         kBulkLineChars);
}

bool DailyBulkFile::ReadLine(int i, DailyBulkLine& out) const {
  const std::string_view line = Line(i);
  for (std::size_t column : kDailyCommaColumns) {
    if (line[column] != ',') return false;
  }
  DailyBulkLine fields{};
  // Zero prices and a zero volume pass, since the writer uses them for a day without trades.
  if (!ParseFieldCode(line.substr(0, 4), fields.code) || line[5] < '0' || line[5] > '5' ||
      !ParseFieldLong(line.substr(kOpenColumn, 7), fields.open) ||
      !ParseFieldLong(line.substr(kHighColumn, 7), fields.high) ||
      !ParseFieldLong(line.substr(kLowColumn, 7), fields.low) ||
      !ParseFieldLong(line.substr(kCloseColumn, 7), fields.close) ||
      !ParseFieldDouble(line.substr(kVolumeColumn, 10), fields.volume) || fields.volume < 0 ||
      fields.open < 0 || fields.high < 0 || fields.low < 0 || fields.close < 0) {
    return false;
  }
  fields.market = static_cast<BYTE>(line[5] - '0');
  CopyNameField(line.substr(kNameColumn, 12), fields.name);
  out = fields;
  return true;
}
