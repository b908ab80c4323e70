// The calendar questions of the after-close import: which period bars a day's import completes,
// judged from the price files of the first issues, and which week of margin data is published.
#pragma once

#include "platform/win/types.h"

// Bits of the aggregation flags.
constexpr DWORD AGGREGATE_WEEK_BEFORE = 0x01;  // the newest week is complete once the day is in
constexpr DWORD AGGREGATE_WEEK_AFTER = 0x02;   // an older week is complete before the day goes in
constexpr DWORD AGGREGATE_MONTH = 0x04;        // a month ended before the day

// The flags for the day D from P (the oldest daily bar), Q (the newest daily bar) and R (the
// newest weekly bar) of the sampled files: 0 when there is no span of days, or when the days
// all lie in one week that already has its bar.
DWORD AggregationFlagsOf(LONG p, LONG q, LONG r, LONG d);

// The flags of the day D judged from the price files of the first five issues of the issue table
// in priceFolder. An issue whose file does not open, whose reads fail or whose bars carry a date
// that is no calendar date is left out, so a damaged file never decides the conversions.
DWORD GetAggregationFlags(const char* priceFolder, LONG d);

// The Friday of the last week whose margin data are published on the weekday dayOfWeek (0 Sunday)
// of the date today.
LONG PublishedMarginWeek(LONG today, int dayOfWeek);
