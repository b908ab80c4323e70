// The lines of the date picker for missing data: the days (or Fridays) of about three months back
// from today, each with its weekday and whether the local data have it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/win/types.h"

constexpr int kMissingDayWalk = 93;
constexpr int kMaxPickedDates = 100;

// Daily data: one line per day from yesterday back over 93 days; weekly margin data: the Fridays
// of the 93 days from four days before today back. "%4d/%02d/%02d %s %s": date, weekday "(金)",
// and "○" when datesWithData holds the date, "×" when not, "－" on 1-3 January, 31 December and
// weekends. Newest first.
std::vector<std::string> MissingDayLines(LONG today, bool margin, const std::set<LONG>& datesWithData);

// The date YYYYMMDD of a picker line, 0 when it does not start with one.
LONG MissingDayLineDate(const std::string& line);

// The dates held by the reference issue's files: the daily bars of code 1001 (market 0) under
// the price folder, or the margin weeks of code 1306 under the margin folder. Empty when the file
// cannot be read.
std::set<LONG> ReferenceDates(bool margin);
