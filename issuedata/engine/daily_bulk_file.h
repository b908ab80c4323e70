// The daily bulk file ("DS" file): the prices of all issues for one date as fixed-column text,
// one 62-character line and CR LF per issue after a date line and a count line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "issuedata/engine/bulk_text_fields.h"
#include "platform/win/types.h"

constexpr std::size_t kBulkLineChars = 62;
constexpr std::size_t kBulkLineBytes = 64;  // with CR LF
// Issues with a code and issues without one are each counted up to the issue table's capacity.
constexpr int kBulkMaxIssues = 9999;
constexpr std::size_t kBulkMaxFileBytes = (2 + 2 * kBulkMaxIssues) * kBulkLineBytes;

// The fields of one data line.
struct DailyBulkLine {
  WORD code;      // kNoIssueCode for an issue without code ("????")
  BYTE market;    // 0-5
  char name[13];  // zero-terminated, at most 12 bytes
  LONG open;
  LONG high;
  LONG low;
  LONG close;
  double volume;
};

// Writes the volume into 10 columns with the fewest decimals (at most 3) that keep its value,
// fewer when the value would not fit, and no point for a whole number. Returns false (out
// untouched) when even the whole part does not fit or the value is not a finite number >= 0.
bool FormatDailyBulkVolume(double volume, char (&out)[11]);

// Writes the 64 bytes of a data line (62 columns and CR LF) into out. Returns false (out
// untouched) when a price does not fit its 7 columns or the volume its 10, so a line never
// shifts its columns.
bool FormatDailyBulkLine(const DailyBulkLine& line, char* out);

// The two header lines: the date, then the counts of issues with and without code, each
// blank-padded to 62 columns with CR LF (128 bytes).
std::string FormatDailyBulkHeader(LONG date, int codedCount, int uncodedCount);

// Results of reading a daily bulk file or one of its lines.
enum class BulkFileStatus {
  Ok,
  TooLarge,        // more bytes than the largest possible file
  BadLineSize,     // a line that is not exactly its size, or no CR LF at the end
  BadHeader,       // the date or the counts do not parse, or a count is out of range
  WrongLineCount,  // the lines do not match the header's counts
};

// One daily bulk file read whole into memory and checked line by line before anything uses it.
class DailyBulkFile {
 public:
  // Checks and keeps the file's bytes. Returns Ok, or the first fault found (nothing kept).
  BulkFileStatus Parse(std::string bytes);

  LONG Date() const { return date_; }
  int CodedCount() const { return coded_; }
  int UncodedCount() const { return uncoded_; }
  int LineCount() const { return coded_ + uncoded_; }

  // The 62 columns of data line i (0-based, issues with a code first).
  std::string_view Line(int i) const;

  // Reads the fields of data line i. Returns false when a field does not parse (the line is
  // then skipped, never half-used).
  bool ReadLine(int i, DailyBulkLine& out) const;

 private:
  std::string bytes_;
  LONG date_ = 0;
  int coded_ = 0;
  int uncoded_ = 0;
};
