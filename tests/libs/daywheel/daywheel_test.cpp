/*
 * Checks date arithmetic on dates held as decimal numbers such as 20040105. The Friday table is
 * filled once per test that needs it, then searched for the week a date belongs to; the other
 * tests cover month ends, splitting and joining, and single steps. Expected values are written out
 * or come from the C library, so the code is not measured against itself.
 */
#include "libs/daywheel/daywheel.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

// Weekday of a date by the C library (0 Sunday ... 5 Friday), independent of the code tested.
int WeekdayOf(std::int32_t date) {
  // The C library counts years from 1900 and months from 0, so 20040105 becomes year 104, month 0,
  // day 5.
  std::tm tm{};
  tm.tm_year = date / 10000 - 1900;
  tm.tm_mon = date / 100 % 100 - 1;
  tm.tm_mday = date % 100;
  // Noon keeps a daylight saving shift of an hour from moving the date to a neighbouring day.
  tm.tm_hour = 12;
  // The call is made for its side effect: it fills in the weekday.
  std::mktime(&tm);
  return tm.tm_wday;
}

// The filling function gets only a pointer, so the vector must have its full size beforehand.
std::vector<std::int32_t> FridayTable() {
  std::vector<std::int32_t> table(DATE_FRIDAY_COUNT);
  date_GetFridayDate(table.data());
  return table;
}

TEST(Daywheel, FridayTableHoldsEveryFridayOnce) {
  const auto table = FridayTable();
  EXPECT_EQ(table.front(), 19000105);
  EXPECT_EQ(table.back(), 21991227);
  // Weekdays are sampled at every 97th entry, while the order is checked between all neighbours.
  // Strictly rising dates also rule out duplicates.
  for (size_t i = 0; i < table.size(); i += 97) EXPECT_EQ(WeekdayOf(table[i]), 5) << table[i];
  for (size_t i = 1; i < table.size(); ++i) ASSERT_LT(table[i - 1], table[i]);
}

TEST(Daywheel, NextFridayOnOrAfterADate) {
  const auto table = FridayTable();
  struct Case { std::int32_t date, friday; };
  const Case cases[] = {
      {20040105, 20040109},  // Monday
      {20040109, 20040109},  // the Friday itself
      {20040110, 20040116},  // Saturday belongs to the next week
      {20040129, 20040130},  // week ending in the same month
      {20040227, 20040227},
      {20040228, 20040305},  // the week crosses the end of a leap February
      {20041231, 20041231},  // a Friday on the last day of a year
      {20031229, 20040102},  // a week crossing the year end
      {18991231, 19000105},  // before the table: its first Friday
  };
  for (const Case& c : cases) {
    // The result is an index into the table, not a date. It is asserted before use because a
    // failed search gives -1.
    const int index = date_SearchNextFriday(c.date, table.data());
    ASSERT_GE(index, 0) << c.date;
    EXPECT_EQ(table[index], c.friday) << c.date;
  }
  // The last Friday in the table is 21991227, so a later date has no answer.
  EXPECT_EQ(date_SearchNextFriday(22000101, table.data()), -1);
}

TEST(Daywheel, LastDayOfTheMonth) {
  // The day is not looked at: 20040100 gives 20040131. The years cover the century rule, with 1900
  // a common year and 2000 a leap year. A month outside 1 to 12 gives 0.
  struct Case { std::int32_t date, last; };
  const Case cases[] = {
      {20040115, 20040131}, {20040201, 20040229}, {20030210, 20030228}, {19000220, 19000228},
      {20000205, 20000229}, {20040430, 20040430}, {20041201, 20041231}, {20040100, 20040131},
  };
  for (const Case& c : cases) EXPECT_EQ(date_GetLastMonthDate(c.date), c.last) << c.date;
  EXPECT_EQ(date_GetLastMonthDate(20041301), 0);
  EXPECT_EQ(date_GetLastMonthDate(20040001), 0);
}

TEST(Daywheel, SplitsAndJoinsDates) {
  int y = 0, m = 0, d = 0;
  date_ConvDate2(20040105, &y, &m, &d);
  EXPECT_EQ(y, 2004);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(date_ConvDate1(2004, 1, 5), 20040105);
}

TEST(Daywheel, StepsDatesByCode) {
  // Day and week steps carry over month and year ends. Month and year steps keep the day where the
  // target month has it and otherwise take that month's last day: 20040131 plus a month is
  // 20040229.
  struct Case { int code; std::int32_t from, to; };
  const Case cases[] = {
      {DATE_STEP_DAY_UP, 20040228, 20040229},   {DATE_STEP_DAY_UP, 20030228, 20030301},
      {DATE_STEP_DAY_UP, 20041231, 20050101},   {DATE_STEP_DAY_DOWN, 20040301, 20040229},
      {DATE_STEP_DAY_DOWN, 20050101, 20041231}, {DATE_STEP_WEEK_UP, 20040226, 20040304},
      {DATE_STEP_WEEK_DOWN, 20040304, 20040226}, {DATE_STEP_MONTH_UP, 20040131, 20040229},
      {DATE_STEP_MONTH_UP, 20041215, 20050115}, {DATE_STEP_MONTH_DOWN, 20040331, 20040229},
      {DATE_STEP_MONTH_DOWN, 20040115, 20031215}, {DATE_STEP_YEAR_UP, 20040229, 20050228},
      {DATE_STEP_YEAR_DOWN, 20040229, 20030228}, {DATE_STEP_YEAR_UP, 19990310, 20000310},
  };
  for (const Case& c : cases) {
    int y = 0, m = 0, d = 0;
    date_ConvDate2(c.from, &y, &m, &d);
    // The step changes the three parts in place and returns 0 on success.
    ASSERT_EQ(date_GetAddAndSubtractDate(c.code, &y, &m, &d), 0) << c.code << " " << c.from;
    EXPECT_EQ(date_ConvDate1(y, m, d), c.to) << c.code << " " << c.from;
  }
}

TEST(Daywheel, RefusesImpossibleSteps) {
  struct Case { int code; int y, m, d; };
  const Case cases[] = {
      {9, 2004, 1, 5},                  // unknown code
      {DATE_STEP_DAY_UP, 2003, 2, 29},  // no such date
      {DATE_STEP_DAY_UP, 2004, 13, 1},
      {DATE_STEP_DAY_DOWN, 1, 1, 1},    // before year 1
      {DATE_STEP_YEAR_UP, 9999, 6, 1},  // after year 9999
  };
  for (const Case& c : cases) {
    int y = c.y, m = c.m, d = c.d;
    EXPECT_EQ(date_GetAddAndSubtractDate(c.code, &y, &m, &d), -1) << c.code;
    // A refused step leaves year, month and day as the caller passed them.
    EXPECT_EQ(date_ConvDate1(y, m, d), date_ConvDate1(c.y, c.m, c.d));
  }
}

}  // namespace
