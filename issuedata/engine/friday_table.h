// The week and month keys of bars: the Friday of a date's week and the last day of its month.
#pragma once

#include "platform/win/types.h"

// The Friday table of the calendar, filled once.
const LONG* FridayTable();

// The Friday on or after date (the date itself past the table's end).
LONG WeekKeyOf(LONG date);

// The Friday before the week of date (0 before the table's start).
LONG PreviousFridayOf(LONG date);

// The last day of date's month.
LONG MonthKeyOf(LONG date);
