// Date arithmetic on dates written as the number YYYYMMDD (20040105 is 5 January 2004).
#pragma once

#include <cstdint>

// Entries of the Friday table: every Friday from 5 January 1900 to 27 December 2199.
constexpr int DATE_FRIDAY_COUNT = 15653;

// Step codes of date_GetAddAndSubtractDate.
constexpr int DATE_STEP_YEAR_UP = 1;
constexpr int DATE_STEP_YEAR_DOWN = 2;
constexpr int DATE_STEP_MONTH_UP = 3;
constexpr int DATE_STEP_MONTH_DOWN = 4;
constexpr int DATE_STEP_WEEK_UP = 5;
constexpr int DATE_STEP_WEEK_DOWN = 6;
constexpr int DATE_STEP_DAY_UP = 7;
constexpr int DATE_STEP_DAY_DOWN = 8;

// Fills table (DATE_FRIDAY_COUNT entries) with the Friday dates in ascending order.
void date_GetFridayDate(std::int32_t* table);

// Index of the first Friday of the table on or after date; 0 for a date before the table,
// -1 for a date after its last Friday.
int date_SearchNextFriday(std::int32_t date, const std::int32_t* table);

// The last day of date's month (20040229 for any date of February 2004); 0 when the month is
// not 1-12.
std::int32_t date_GetLastMonthDate(std::int32_t date);

// Splits date into year, month and day; any out-pointer may be null.
void date_ConvDate2(std::int32_t date, int* year, int* month, int* day);

// The date of year, month and day: (year * 100 + month) * 100 + day, not checked.
std::int32_t date_ConvDate1(int year, int month, int day);

// Steps the date of the three fields by the step code (DATE_STEP_*). Year and month steps keep
// the day, cut to the new month's last day (31 January + 1 month is 28 or 29 February).
// Returns 0, or -1 (fields unchanged) for an unknown code, a date that does not exist, or a
// result outside the years 1-9999.
int date_GetAddAndSubtractDate(int code, int* year, int* month, int* day);
