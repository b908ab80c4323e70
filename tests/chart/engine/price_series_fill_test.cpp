/*
 * Checks how a block of price records becomes a chart series: prices are divided by the divisor
 * with the fraction dropped, volumes are multiplied by the scale, and a refused fill leaves no
 * bars.
 */
#include <gtest/gtest.h>

#include "chart/engine/price_series_fill.h"
#include "tests/chart/engine/series_builder.h"

TEST(SeriesFill, CopiesTheRingAsRawBars) {
  PriceBlock ring{};
  ring.records[0] = PriceRecord{20240104, 1234, 1299, -1201, 1250, 10.0f, 1.0f};
  ring.records[1] = PriceRecord{20240105, 2000, 2100, 1900, 2050, 3.0f, 0.5f};
  ring.count = 2;
  KChartSeries s{};
  s.rightsAdjusted = 1;
  ASSERT_TRUE(FillSeriesFromBlock(s, ring, 100, 1000.0f));
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.rightsAdjusted, 0u);
  EXPECT_EQ(s.date[0], 20240104u);
  EXPECT_EQ(s.open[0], 12);
  EXPECT_EQ(s.high[0], 12);
  EXPECT_EQ(s.low[0], -12);  // toward zero
  EXPECT_EQ(s.close[1], 20);
  EXPECT_EQ(s.volume[0], 10000.0f);
  EXPECT_EQ(s.splitFactor[1], 0.5f);
}

TEST(SeriesFill, RefusesADamagedRingOrDivisor) {
  PriceBlock ring{};
  // One record more than the block holds; s starts with three bars, so a count of 0 proves the
  // refusal cleared it.
  ring.count = kPriceBlockCapacity + 1;
  KChartSeries s = SeriesOfCloses({1, 2, 3});
  EXPECT_FALSE(FillSeriesFromBlock(s, ring, 1, 1.0f));
  EXPECT_EQ(s.count, 0);
  ring.count = 1;
  EXPECT_FALSE(FillSeriesFromBlock(s, ring, 0, 1.0f));
  EXPECT_EQ(s.count, 0);
}
