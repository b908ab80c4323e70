// Calendar dates as day numbers: days since 1970-01-01 (negative before it) in the proleptic
// Gregorian calendar, so stepping, counting and weekdays are plain arithmetic. Dates written as the
// number YYYYMMDD (20040105 is 5 January 2004) convert both ways.
#pragma once

#include <cstdint>

constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The days of month 1-12 of year.
constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The day number of year, month (1-12) and day; a day past the month's end counts on into the
// next month (29 February of a common year is 1 March).
constexpr std::int64_t DayNumberOf(int year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

// The day number of a date YYYYMMDD.
constexpr std::int64_t DayNumberOfDate(std::int32_t date) {
  return DayNumberOf(date / 10000, date / 100 % 100, date % 100);
}

// The date YYYYMMDD of a day number.
constexpr std::int32_t DateOfDayNumber(std::int64_t dayNumber) {
  const std::int64_t z = dayNumber + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const std::int64_t month = shiftedMonth + (shiftedMonth < 10 ? 3 : -9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return static_cast<std::int32_t>(year * 10000 + month * 100 + day);
}

// 0 Sunday to 6 Saturday (1970-01-01 was a Thursday).
constexpr int WeekdayOfDayNumber(std::int64_t dayNumber) {
  return static_cast<int>(((dayNumber + 4) % 7 + 7) % 7);
}
