/*
 * Folds newest-first daily bars into one week or month bar and checks the result against worked
 * values. Each test builds its own bars and shares no state with the others. Together they cover a
 * price factor inside the week, a week without volume, factors that are not positive, the date
 * given to a month, and refused counts.
 */
#include "issuedata/engine/bar_aggregation.h"

#include <gtest/gtest.h>

namespace {

PriceRecord Bar(LONG date, LONG open, LONG high, LONG low, LONG close, float volume,
                float factor = 1.0f) {
  return PriceRecord{date, open, high, low, close, volume, factor};
}

void ExpectBar(const PriceRecord& bar, const PriceRecord& expected) {
  EXPECT_EQ(bar.date, expected.date);
  EXPECT_EQ(bar.open, expected.open);
  EXPECT_EQ(bar.high, expected.high);
  EXPECT_EQ(bar.low, expected.low);
  EXPECT_EQ(bar.close, expected.close);
  EXPECT_FLOAT_EQ(bar.volume, expected.volume);
  EXPECT_FLOAT_EQ(bar.factor, expected.factor);
}

TEST(BarAggregation, RightsOffFactorAdjustsOnlyTheOlderBarsOfTheWeek) {
  // Newest first. Thursday is the rights-off day: its factor halves Wednesday's prices and
  // doubles Wednesday's volume, and leaves Thursday itself alone.
  const PriceRecord week[] = {
      Bar(20040109, 100, 110, 95, 105, 1000),
      Bar(20040108, 100, 102, 98, 100, 2000, 0.5f),
      Bar(20040107, 200, 240, 180, 205, 500),
      Bar(20040106, 205, 205, 205, 205, 0),  // no trade: its prices never count
      Bar(20040105, 150, 400, 10, 150, 0),
  };
  PriceRecord out{};
  ASSERT_TRUE(AggregateWeekBar(out, week, 5, 20040109));
  // The open is Wednesday's 200 * 0.5 = 100, as no older bar has volume. The high is max(110, 102,
  // 240 * 0.5) = 120, the low min(95, 98, 180 * 0.5) = 90, and the volume 1000 + 2000 + 500 / 0.5
  // = 4000.
  ExpectBar(out, Bar(20040109, 100, 120, 90, 105, 4000, 0.5f));
}

TEST(BarAggregation, WeekWithoutTradesTakesItsNewestClose) {
  const PriceRecord week[] = {Bar(20040109, 0, 0, 0, 321, 0), Bar(20040108, 300, 330, 290, 310, 0)};
  PriceRecord out{};
  ASSERT_TRUE(AggregateWeekBar(out, week, 2, 20040109));
  ExpectBar(out, Bar(20040109, 321, 321, 321, 321, 0, 1.0f));
}

TEST(BarAggregation, FactorsOfZeroOrBelowCountAsNone) {
  for (float stored : {0.0f, -2.0f}) {
    const PriceRecord month[] = {Bar(20040130, 100, 110, 90, 100, 10, stored),
                                 Bar(20040105, 200, 210, 190, 200, 10)};
    PriceRecord out{};
    ASSERT_TRUE(AggregateMonthBar(out, month, 2));
    // Had a stored 0 been applied, the older bar's open of 200 would have become 0; it comes
    // through unscaled instead.
    ExpectBar(out, Bar(20040131, 200, 210, 90, 100, 20, 1.0f));
  }
}

TEST(BarAggregation, MonthIsDatedItsLastDay) {
  const PriceRecord month[] = {Bar(20040227, 100, 110, 90, 100, 10)};
  PriceRecord out{};
  ASSERT_TRUE(AggregateMonthBar(out, month, 1));
  EXPECT_EQ(out.date, 20040229);
}

TEST(BarAggregation, RefusesCountsOutsideThePeriod) {
  // A month holds at most 31 daily bars.
  PriceRecord bars[32] = {};
  PriceRecord out{};
  // A marker value: a refused call must leave the output bar untouched.
  out.date = 7;
  EXPECT_FALSE(AggregateWeekBar(out, bars, 0, 20040109));
  EXPECT_FALSE(AggregateWeekBar(out, bars, 8, 20040109));
  EXPECT_FALSE(AggregateMonthBar(out, bars, 32));
  EXPECT_EQ(out.date, 7);
}

}  // namespace
