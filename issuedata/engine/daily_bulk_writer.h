// The day's daily bulk file, written from the received quotes of the issue table.
#pragma once

#include <string>

#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/issue_snapshot.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/types.h"

// Names the bulk file of the quote day: quoteDay, or when it is 0 the quote day of the first
// issue with quote data. Marks every issue quoted on that day with ISSUE_QUOTED_TODAY and clears
// the mark of the others outside market 4. Year and month are today's, or the previous month's
// when the quote day lies after today. Returns 1 with path ("<price folder>DAYDT/DSyyyymm.dd")
// and date, or 0 when no quote day is known.
int MakeDailyBulkFileName(IssueEntry* const* issues, int count, WORD quoteDay, std::string& path,
                          DWORD& date);
// The same on the live issue table and its quote day (user-interface thread).
int MakeDailyBulkFileName(std::string& path, DWORD& date);

// 0 when the issue's current price (its low when there is none) lies within half of the average
// of its last five daily closes either way, 1 when it does not, or the Pricebase code when its
// daily bars cannot be read.
SHORT CheckAbnormalPrice(const IssueEntry& issue);

// Writes the daily bulk file of the job's issue snapshot's quote day, then its error-history records; the
// file's path becomes the job's folder and its date the job's date1. Returns 1, or 0 after telling
// the user (no quote day, nothing received, a failed write, or stopped: the previous file stays).
int MakeDailyBulkFile(RunningDataJob& job);
