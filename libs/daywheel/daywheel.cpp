// Dates are turned into day numbers for stepping, so every step is plain arithmetic and month ends
// and leap years live in the platform's calendar.
#include "libs/daywheel/daywheel.h"

#include <algorithm>

#include "platform/win/calendar.h"

namespace {

// The && chain stops at a month outside 1-12, so DaysInMonth is asked only about real months.
bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

}  // namespace

void date_GetFridayDate(std::int32_t* table) {
  std::int64_t day = DayNumberOf(1900, 1, 5);  // the first Friday of 1900
  // Entry i lies 7 * i days after the first, so the last one is 15652 * 7 = 109564 days on.
  for (int i = 0; i < DATE_FRIDAY_COUNT; ++i, day += 7) table[i] = DateOfDayNumber(day);
}

int date_SearchNextFriday(std::int32_t date, const std::int32_t* table) {
  const std::int32_t* end = table + DATE_FRIDAY_COUNT;
  // The binary search needs the ascending order date_GetFridayDate writes; YYYYMMDD numbers sort
  // as their dates do. 19000106 is above entry 0 (19000105), so it gives index 1 (19000112).
  const std::int32_t* hit = std::lower_bound(table, end, date);
  return hit == end ? -1 : static_cast<int>(hit - table);
}

std::int32_t date_GetLastMonthDate(std::int32_t date) {
  int year = 0, month = 0;
  date_ConvDate2(date, &year, &month, nullptr);
  if (month < 1 || month > 12) return 0;
  return date_ConvDate1(year, month, DaysInMonth(year, month));
}

void date_ConvDate2(std::int32_t date, int* year, int* month, int* day) {
  if (year) *year = date / 10000;
  if (month) *month = date / 100 % 100;
  if (day) *day = date % 100;
}

std::int32_t date_ConvDate1(int year, int month, int day) { return (year * 100 + month) * 100 + day; }

int date_GetAddAndSubtractDate(int code, int* year, int* month, int* day) {
  // The step works on copies; the caller's fields are written only after the last check has
  // passed.
  int y = *year, m = *month, d = *day;
  if (!IsValidDate(y, m, d)) return -1;
  switch (code) {
    case DATE_STEP_YEAR_UP:
    case DATE_STEP_YEAR_DOWN:
    case DATE_STEP_MONTH_UP:
    case DATE_STEP_MONTH_DOWN: {
      const int months = code == DATE_STEP_YEAR_UP ? 12 : code == DATE_STEP_YEAR_DOWN ? -12
                         : code == DATE_STEP_MONTH_UP ? 1 : -1;
      // Months are counted from zero so that a step carries into the year: January 2004 less one
      // month is 24048 - 1 = 24047, which splits into year 2003 and remainder 11, December. The
      // index cannot fall below 0, since year 1 less 12 months is still 0 or more.
      const int index = y * 12 + (m - 1) + months;
      y = index / 12;
      m = index % 12 + 1;
      if (y < 1 || y > 9999) return -1;
      // The cut needs the new year and month: 29 February 2004 plus a year becomes 28 February
      // 2005.
      d = std::min(d, DaysInMonth(y, m));
      break;
    }
    case DATE_STEP_WEEK_UP:
    case DATE_STEP_WEEK_DOWN:
    case DATE_STEP_DAY_UP:
    case DATE_STEP_DAY_DOWN: {
      const int days = code == DATE_STEP_WEEK_UP ? 7 : code == DATE_STEP_WEEK_DOWN ? -7
                       : code == DATE_STEP_DAY_UP ? 1 : -1;
      const std::int64_t day = DayNumberOf(y, m, d) + days;
      if (day < DayNumberOf(1, 1, 1) || day > DayNumberOf(9999, 12, 31)) return -1;
      date_ConvDate2(DateOfDayNumber(day), &y, &m, &d);
      break;
    }
    default:
      return -1;
  }
  *year = y;
  *month = m;
  *day = d;
  return 0;
}
