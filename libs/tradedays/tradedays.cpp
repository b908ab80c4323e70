/*
 * Decides which dates are trading days and lists them for a range. GetDurationDays checks the
 * range, then walks it one calendar day at a time and collects the dates that pass the test of the
 * requested kind. Each kind has one global list, which its next successful call fills again from
 * the start, so a caller must copy what it wants to keep.
 */
#include "libs/tradedays/tradedays.h"

#include <algorithm>

#include "libs/daywheel/daywheel.h"
#include "platform/win/calendar.h"

std::int32_t gRequestDailyDataDayList[kTradeDayListCapacity];
std::int32_t gRequestCreditDataDayList[kTradeDayListCapacity];

namespace {

// Of this file only: the issue files' reader of the same name takes a narrower range of years.
bool IsCalendarDate(std::int32_t date) {
  const std::int32_t year = date / 10000, day = date % 100;
  return year >= 1900 && year <= 9999 && day >= 1 && day <= date_GetLastMonthDate(date) % 100;
}

}  // namespace

int DayOfWeek(std::int32_t date) { return WeekdayOfDayNumber(DayNumberOfDate(date)); }

bool IsTradingDay(std::int32_t date) {
  const int weekday = DayOfWeek(date);
  // Month and day as one number: 20210104 gives 104 and passes, while 101 to 103 and 1231 fall in
  // the closure.
  const std::int32_t monthDay = date % 10000;
  return weekday != 0 && weekday != 6 && monthDay != 1231 && monthDay > 103;
}

namespace {

std::int32_t StepDay(std::int32_t date, int step) {
  int year = date / 10000, month = date / 100 % 100, day = date % 100;
  date_GetAddAndSubtractDate(step, &year, &month, &day);
  return date_ConvDate1(year, month, day);
}

}  // namespace

std::int32_t NextCalendarDay(std::int32_t date) { return StepDay(date, DATE_STEP_DAY_UP); }
std::int32_t PreviousCalendarDay(std::int32_t date) { return StepDay(date, DATE_STEP_DAY_DOWN); }

namespace {

// The last trading day of its week: no trading day follows it before the next Monday.
bool EndsTradingWeek(std::int32_t date) {
  if (!IsTradingDay(date)) return false;
  // Starts at the following day, so a Monday is not stopped by itself. For Wednesday 20201230 the
  // days up to Sunday are closure or weekend, so that Wednesday ends its week.
  for (std::int32_t next = NextCalendarDay(date); DayOfWeek(next) != 1; next = NextCalendarDay(next))
    if (IsTradingDay(next)) return false;
  return true;
}

}  // namespace

std::int32_t GetDurationDays(std::int32_t first, std::int32_t last, std::int32_t kind, std::int32_t* status) {
  const bool daily = kind == kTradeDaysDaily;
  if ((!daily && kind != kTradeDaysMargin) || !IsCalendarDate(first) || !IsCalendarDate(last) || first > last) {
    if (status) *status = 1;
    return 0;
  }
  std::int32_t* list = daily ? gRequestDailyDataDayList : gRequestCreditDataDayList;
  std::int32_t n = 0;
  // The capacity is tested before each date, so a long range stops at a full list and still
  // reports status 0.
  for (std::int32_t date = first; date <= last && n < kTradeDayListCapacity; date = NextCalendarDay(date))
    if (daily ? IsTradingDay(date) : EndsTradingWeek(date)) list[n++] = date;
  if (status) *status = 0;
  return n;
}
