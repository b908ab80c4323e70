// Dates are turned into serial day numbers for stepping, so every step is plain arithmetic and
// month ends and leap years live in one place (DaysInMonth).
#include "libs/daywheel/daywheel.h"

#include <algorithm>

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

// Days since 1 March of year 0 of the proleptic Gregorian calendar (civil-from-days inverse).
long DaySerial(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const long era = y / 400;
  const long yoe = y - era * 400;
  const long doy = (153L * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

void DateOfSerial(long serial, int* year, int* month, int* day) {
  const long era = serial / 146097;
  const long doe = serial - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

}  // namespace

void date_GetFridayDate(std::int32_t* table) {
  long serial = DaySerial(1900, 1, 5);  // the first Friday of 1900
  for (int i = 0; i < DATE_FRIDAY_COUNT; ++i, serial += 7) {
    int y = 0, m = 0, d = 0;
    DateOfSerial(serial, &y, &m, &d);
    table[i] = date_ConvDate1(y, m, d);
  }
}

int date_SearchNextFriday(std::int32_t date, const std::int32_t* table) {
  const std::int32_t* end = table + DATE_FRIDAY_COUNT;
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
  int y = *year, m = *month, d = *day;
  if (!IsValidDate(y, m, d)) return -1;
  switch (code) {
    case DATE_STEP_YEAR_UP:
    case DATE_STEP_YEAR_DOWN:
    case DATE_STEP_MONTH_UP:
    case DATE_STEP_MONTH_DOWN: {
      const int months = code == DATE_STEP_YEAR_UP ? 12 : code == DATE_STEP_YEAR_DOWN ? -12
                         : code == DATE_STEP_MONTH_UP ? 1 : -1;
      const int index = y * 12 + (m - 1) + months;
      y = index / 12;
      m = index % 12 + 1;
      if (y < 1 || y > 9999) return -1;
      d = std::min(d, DaysInMonth(y, m));
      break;
    }
    case DATE_STEP_WEEK_UP:
    case DATE_STEP_WEEK_DOWN:
    case DATE_STEP_DAY_UP:
    case DATE_STEP_DAY_DOWN: {
      const int days = code == DATE_STEP_WEEK_UP ? 7 : code == DATE_STEP_WEEK_DOWN ? -7
                       : code == DATE_STEP_DAY_UP ? 1 : -1;
      const long serial = DaySerial(y, m, d) + days;
      if (serial < DaySerial(1, 1, 1) || serial > DaySerial(9999, 12, 31)) return -1;
      DateOfSerial(serial, &y, &m, &d);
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
