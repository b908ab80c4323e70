// Reading the text files that the companion's past-data downloads leave in the price folder's
// "TempDt" folder: lines of comma-separated decimal fields, CR LF or LF at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

// The folder the downloads arrive in, below the price folder ("<price folder>TempDt/").
std::string DownloadFolder();

// A downloaded file read whole: its lines, each without its line end. A line longer than maxChars
// is dropped whole (never read as two).
class DownloadedText {
 public:
  // False when the file cannot be read (no lines then).
  bool Read(const std::string& path, std::size_t maxChars);
  const std::vector<std::string_view>& Lines() const { return lines_; }

 private:
  std::vector<BYTE> bytes_;
  std::vector<std::string_view> lines_;  // into bytes_
};

// The comma-separated fields of one line, read one after the other. Every reader fails on an
// empty, malformed or out-of-range field; AtEnd tells whether every field was taken.
class DownloadedFields {
 public:
  explicit DownloadedFields(std::string_view line) : rest_(line) {}

  bool Long(LONG& out);
  // A finite decimal number.
  bool Decimal(double& out);
  // A decimal number of at least 0 that, times scale, is a finite 32-bit float: an amount (a
  // volume, a balance) in the unit its file keeps.
  bool Amount(double scale, float& out);
  // A field that is not read, present all the same.
  bool Skip();
  // A calendar date YYYYMMDD.
  bool Date(LONG& out);
  bool AtEnd() const { return done_; }
  // What is left is one empty field: the comma after the last field.
  bool AtTrailingComma() const { return !done_ && rest_.empty(); }

 private:
  // The next field, empty or not; false when the line has no more.
  bool Next(std::string_view& field);
  // Takes the next field when it is a whole number (a '-' and digits) from -negativeLimit to
  // positiveLimit; leaves it otherwise.
  bool TakeWhole(long long negativeLimit, long long positiveLimit, long long& out);
  void TakeUpTo(const char* at);

  std::string_view rest_;
  bool done_ = false;
};
