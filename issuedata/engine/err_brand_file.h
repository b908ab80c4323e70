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
