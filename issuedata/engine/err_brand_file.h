// The error history "ErrBrand.dat" in the system folder: one 37-byte record per issue that a
// daily import missed, one block of records per import date, oldest first, at most 31 dates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/types.h"

constexpr std::size_t kErrBrandRecordBytes = 37;
constexpr int kErrBrandMaxDates = 31;
// What a reader takes at most: 1,000,000 lines of up to 63 characters and CR LF.
constexpr std::size_t kErrBrandMaxFileBytes = 1000000u * 65u;

// The path of the history: "ErrBrand.dat" in the system folder.
std::string ErrBrandPath();

// The history as its window lists it: the record lines that parse (without CR LF) and the number
// of dates among them (a new date wherever a line's date differs from the line before).
struct ErrBrandHistory {
  std::vector<std::string> lines;
  int dates = 0;
};
ErrBrandHistory ReadErrBrandHistory(const std::string& path);

// The record of one issue: " %ld, %s, %s, %s" (date, short market name, code or "????", name
// blank-padded to 12 bytes) and CR LF.
std::string FormatErrBrandRecord(LONG date, const IssueEntry& issue);

// The history without the lines of its oldest date when it holds 31 dates or more.
std::string TrimErrBrandText(std::string_view text);

// The history cut at the first line of date when its last line carries that date, so a day
// rewritten replaces its block.
std::string CutErrBrandDate(std::string_view text, LONG date);

// Appends a record of date for each missed issue (those the day's bulk file lacks or holds only as
// a line of zeros), after the trim and the cut above, and writes the file whole. A history that
// cannot be read is kept as it is and reported, as is a failed write (captioned "エラー履歴ファイル").
// Returns 1 when written, 0 when not.
int WriteErrBrand(RunningDataJob& job, const std::vector<const IssueEntry*>& missed, LONG date);

// The fields of one record.
struct ErrBrandFields {
  LONG date = 0;         // YYYYMMDD
  char market[5] = {};   // the 4-byte short name
  WORD code = 0;         // ISSUE_NO_CODE for "????"
  char name[13] = {};    // the 12 stored bytes without their blanks
};

// Reads a record, with or without its CR LF: a blank, an 8-digit date, ", ", a market's short name,
// ", ", a code of 4 digits (leading blanks allowed) or "????", ", " and a 12-byte name that is not
// all blanks. False, out untouched, for a record that does not parse whole.
bool ParseErrBrandRecord(std::string_view record, ErrBrandFields& out);

// The records of the newest date (the file's last) of the history at path, without CR LF, newest
// first, at most 10,000; a line that does not parse is skipped. Empty when the file is missing,
// unreadable or larger than a history can be.
std::vector<std::string> ReadNewestErrBrandRecords(const std::string& path);
