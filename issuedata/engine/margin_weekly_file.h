// The margin weekly file ("Ys" file): the margin balances of all issues for one week as
// fixed-column text, 48 characters and CR LF per line. Older files have a date line of 49
// characters; readers accept both. The count line either counts the data lines, or (as the
// download converter writes it) gives the number of issues, two more: the index entries, which
// have no line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "issuedata/engine/bulk_text_fields.h"
#include "platform/win/types.h"

constexpr std::size_t kMarginLineChars = 48;
constexpr std::size_t kMarginLineBytes = 50;       // with CR LF
constexpr std::size_t kMarginOldFirstLineChars = 49;
constexpr int kMarginMaxIssues = 9999;
constexpr std::size_t kMarginMaxFileBytes = (2 + 2 * kMarginMaxIssues) * kMarginLineBytes + 1;

// The fields of one data line that the system uses.
struct MarginWeeklyLine {
  WORD code;  // kNoIssueCode for "????"
  BYTE market;
  char name[13];
  float sell;  // 売残
  float buy;   // 買残
};

enum class MarginFileStatus {
  Ok,
  TooLarge,        // more bytes than the largest possible file
  BadLineSize,     // a line that is not its size, or no CR LF at the end
  BadHeader,       // the date or the counts do not parse, or a count is out of range
  WrongLineCount,  // the lines match neither way of counting them
};

// One margin weekly file read whole into memory and checked before anything uses it.
class MarginWeeklyFile {
 public:
  // Checks and keeps the file's bytes. Returns Ok, or the first fault found (nothing kept).
  MarginFileStatus Parse(std::string bytes);

  LONG Date() const { return date_; }
  int IssueCount() const { return issues_; }
  int ErrorCount() const { return errors_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The length of the date line as found (48, or 49 in an old file).
  std::size_t FirstLineChars() const { return firstLineChars_; }

  // The 48 columns of data line i (0-based).
  std::string_view Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }

  // Reads the fields of data line i; false when a field does not parse (the line is skipped).
  bool ReadLine(int i, MarginWeeklyLine& out) const;

 private:
  std::string bytes_;
  std::vector<std::string_view> lines_;  // data lines, into bytes_
  LONG date_ = 0;
  int issues_ = 0;
  int errors_ = 0;
  std::size_t firstLineChars_ = kMarginLineChars;
};
