// The exchange's calendar: which dates are trading days, and the lists of dates for which daily
// data and weekly margin balances exist between two dates. Dates are YYYYMMDD.
#pragma once

#include <cstdint>

// Kinds of GetDurationDays.
constexpr std::int32_t kTradeDaysDaily = 1;   // every trading day
constexpr std::int32_t kTradeDaysMargin = 2;  // the last trading day of each week

// The most dates a list holds: four years of trading days.
constexpr int kTradeDayListCapacity = 1000;

// The lists GetDurationDays fills, elements 0 to n - 1 of its last answer for that kind.
extern std::int32_t gRequestDailyDataDayList[kTradeDayListCapacity];
extern std::int32_t gRequestCreditDataDayList[kTradeDayListCapacity];

// The number n of dates of the kind from first to last, both included, written in ascending order
// into the kind's list; at most kTradeDayListCapacity (the first ones). 0, the list untouched,
// for a date that does not exist, first after last, or another kind. *status (may be null) is 0
// for an answer, 1 for a refused range.
std::int32_t GetDurationDays(std::int32_t first, std::int32_t last, std::int32_t kind, std::int32_t* status);

// 0 Sunday to 6 Saturday.
int DayOfWeek(std::int32_t date);
// Weekdays, except the year-end closure (31 December to 3 January).
bool IsTradingDay(std::int32_t date);
// The calendar date after date, and the one before it.
std::int32_t NextCalendarDay(std::int32_t date);
std::int32_t PreviousCalendarDay(std::int32_t date);
