// Job bodies that turn bulk data into per-issue files and daily bars into weekly and monthly
// bars. Each returns 1 when done and 0 when stopped or failed, and reports through the job.
#pragma once

#include "issuedata/engine/running_data_job.h"
#include "libs/marginfile/margin_records.h"
#include "libs/pricebase/price_records.h"

// The job's daily bulk files (full paths) into the price files of their issues. Every file is
// checked whole before any price file changes; a file that cannot be read or is damaged stops
// the job with a message. For the import op (32) the first file also marks in the job's
// reconversion flags the weekly and monthly bars its dates fall into.
int ConvertDailyBulkFiles(RunningDataJob& job);

// Rebuilds every coded issue's weekly (monthly = false) or monthly bars from its daily bars,
// leaving out the oldest (possibly partial) and the newest (still running) period.
int RebuildPeriodBars(RunningDataJob& job, bool monthly);

// Builds the newest weekly or monthly bar of every coded issue from its daily bars; the job's
// date1 is raised to the newest bar date built.
int BuildNewestPeriodBar(RunningDataJob& job, bool monthly);

// The job's margin weekly files (full paths) into the margin files of their issues. A file that
// cannot be read or is damaged is reported and left out; the others are converted.
int ConvertMarginWeeklyFiles(RunningDataJob& job);

// The market volume of the two pseudo-issues, for the daily, weekly and monthly bars in turn:
// each bar of the average (1001) gets the volumes of the first market's issues on its date summed
// (in thousands), each bar of TOPIX (1002) on one of those dates the same sum.
int ComputeMarketVolume(RunningDataJob& job);

// Puts one week into the margin file, creating the file when it is missing, and sets the
// file's unit flags: a Marginfile code, 0 also when the week is older than the file can keep.
SHORT InsertMarginRecord(BrandId id, const MarginRecord& record, WORD unitFlags);
