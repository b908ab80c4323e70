/*
 * Checks the calendar conversions both ways from one table, with fixed points before and after day
 * 0, 1 January 1970.
 */
#include "platform/win/calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(Calendar, DayNumbersOfDatesAndBack) {
  struct Case {
    // Dates are packed as year * 10000 + month * 100 + day, so 10101 is 1 January of year 1.
    std::int32_t date;
    std::int64_t dayNumber;
    int weekday;
  } cases[] = {
      {19700101, 0, 4},        {19691231, -1, 3},      {20000229, 11016, 2}, {20000301, 11017, 3},
      {19000105, -25563, 5},   {99991231, 2932896, 5}, {10101, -719162, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumberOfDate(c.date), c.dayNumber) << c.date;
    EXPECT_EQ(DateOfDayNumber(c.dayNumber), c.date) << c.date;
    EXPECT_EQ(WeekdayOfDayNumber(c.dayNumber), c.weekday) << c.date;
  }
  // A day past the month's end counts on into the next month.
  EXPECT_EQ(DateOfDayNumber(DayNumberOfDate(20230229)), 20230301);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2024, 12), 31);
}

}  // namespace
