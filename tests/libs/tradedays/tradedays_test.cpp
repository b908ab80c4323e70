/*
 * Checks the lists of trading dates that GetDurationDays leaves in global arrays, one for daily
 * data and one for margin data. A call returns how many entries are valid, and the tests copy just
 * those before comparing. Also covered are refused arguments and a range longer than the list can
 * hold.
 */
#include "libs/tradedays/tradedays.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// The list read must match the kind asked for, since each kind fills its own array. Passing
// nullptr shows that the status is optional.
std::vector<std::int32_t> Dates(std::int32_t first, std::int32_t last, std::int32_t kind) {
  const std::int32_t n = GetDurationDays(first, last, kind, nullptr);
  const std::int32_t* list = kind == kTradeDaysDaily ? gRequestDailyDataDayList : gRequestCreditDataDayList;
  return std::vector<std::int32_t>(list, list + n);
}

using List = std::vector<std::int32_t>;

TEST(TradeDays, ListsTheDatesOfEachKindBetweenTwoDates) {
  struct Case {
    std::int32_t first, last, kind;
    List expected;
  };
  const Case cases[] = {
      {20261214, 20261220, kTradeDaysDaily, {20261214, 20261215, 20261216, 20261217, 20261218}},
      {20261219, 20261220, kTradeDaysDaily, {}},  // a weekend
      {20261216, 20261216, kTradeDaysDaily, {20261216}},
      // The year-end closure runs from 31 December to 3 January.
      {20261229, 20270105, kTradeDaysDaily, {20261229, 20261230, 20270104, 20270105}},
      {20261201, 20261225, kTradeDaysMargin, {20261204, 20261211, 20261218, 20261225}},
      // A week whose Friday is closed ends on its Thursday; a range ending mid-week lists no date
      // for that week.
      {20271220, 20271231, kTradeDaysMargin, {20271224, 20271230}},
      {20261214, 20261217, kTradeDaysMargin, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Dates(c.first, c.last, c.kind), c.expected) << c.first << "-" << c.last << " kind " << c.kind;
  }
}

TEST(TradeDays, RefusesABadOrReversedRangeAndLeavesTheListAlone) {
  // Puts a known date in the list, so the last check can show that the refused calls did not
  // overwrite it.
  ASSERT_EQ(GetDurationDays(20261214, 20261214, kTradeDaysDaily, nullptr), 1);
  struct Case {
    std::int32_t first, last, kind;
  };
  // In order: a reversed range, 30 February, month 13, day 32, a zero date and an unknown kind.
  const Case cases[] = {{20261218, 20261214, kTradeDaysDaily}, {20260230, 20260305, kTradeDaysDaily},
                        {20261301, 20261302, kTradeDaysDaily}, {20261214, 20261232, kTradeDaysMargin},
                        {0, 20261214, kTradeDaysDaily},        {20261214, 20261218, 3}};
  for (const Case& c : cases) {
    std::int32_t status = -1;
    EXPECT_EQ(GetDurationDays(c.first, c.last, c.kind, &status), 0) << c.first << "-" << c.last;
    EXPECT_EQ(status, 1);
  }
  EXPECT_EQ(gRequestDailyDataDayList[0], 20261214);
}

TEST(TradeDays, AHugeRangeIsCutAtTheListsCapacity) {
  // The cut keeps the earliest dates: the list starts at the first open day, Thursday 4 January
  // 1900, and is full before 1904.
  const List dates = Dates(19000101, 99991231, kTradeDaysDaily);
  ASSERT_EQ(dates.size(), static_cast<std::size_t>(kTradeDayListCapacity));
  EXPECT_EQ(dates.front(), 19000104);  // 1 January 1900 was a Monday, inside the closure
  EXPECT_LT(dates.back(), 19040101);
}

}  // namespace
