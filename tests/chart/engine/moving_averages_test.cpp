/*
 * Checks moving averages of closes and volumes, their deviations in percent and the change rates
 * with their marks, on short series worked out by hand. Raw closes are brought to the basis of
 * each window's last bar by the split factors inside the window, while adjusted closes and volumes
 * are taken as they stand. The price and volume passes share average25, so their order decides
 * what it holds.
 */
#include <gtest/gtest.h>

#include "chart/engine/chart_indicators.h"
#include "tests/chart/engine/series_builder.h"

namespace {

constexpr float kTol = 1e-3f;

struct Expected {
  int bar;
  float average;
  float deviation;
};

void ExpectAverage(const MovingAverageRec& rec, std::initializer_list<Expected> cases) {
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.bar);
    EXPECT_NEAR(rec.average[e.bar], e.average, kTol);
    EXPECT_NEAR(rec.deviation[e.bar], e.deviation, kTol);
  }
}

// A 1:2 rights-off on bar 3: the closes before it are twice those after.
KChartSeries SplitSeries(std::uint32_t adjusted) {
  KChartSeries s = SeriesOfCloses({210, 220, 230, 120, 110, 130, 140, 150});
  s.splitFactor[3] = 0.5f;
  // Non-zero says the closes are already adjusted, although they are still raw here, so a factor
  // applied by mistake shows in the result.
  s.rightsAdjusted = adjusted;
  return s;
}

}  // namespace

TEST(PriceAverage, RunningAverageAndDeviation) {
  const KChartSeries s = SeriesOfCloses({10, 20, 30, 40, 50});
  CKChartIndicators block{};
  MovingAverageRec rec{};
  rec.period = 3;
  block.CalcPriceAverage(s, rec);
  // Deviation is (close - average) * 100 / average: on bar 3 the average is (20 + 30 + 40) / 3 =
  // 30, and (40 - 30) * 100 / 30 = 33.3333. Bars before the first full window hold 0.
  ExpectAverage(rec, {{0, 0, 0}, {1, 0, 0}, {2, 20, 50}, {3, 30, 33.3333f}, {4, 40, 25}});

  rec.period = 1;
  block.CalcPriceAverage(s, rec);
  ExpectAverage(rec, {{0, 10, 0}, {4, 50, 0}});

  rec.period = 6;  // longer than the series
  block.CalcPriceAverage(s, rec);
  for (int i = 0; i < s.count; ++i) EXPECT_EQ(rec.average[i], 0.0f);
}

TEST(PriceAverage, RawSeriesAdjustsOnlyWindowsHoldingTheSplit) {
  CKChartIndicators block{};
  MovingAverageRec rec{};
  rec.period = 5;
  block.CalcPriceAverage(SplitSeries(0), rec);
  // bar 4: 105 110 115 | 120 110; bar 5: 110 115 | 120 110 130; bar 7: the split bar is the
  // window's oldest, nothing changes.
  ExpectAverage(rec, {{4, 112, (110 - 112) * 100.0f / 112},
                      {5, 117, (130 - 117) * 100.0f / 117},
                      {6, 123, (140 - 123) * 100.0f / 123},
                      {7, 130, (150 - 130) * 100.0f / 130}});

  block.CalcPriceAverage(SplitSeries(1), rec);  // an adjusted series ignores the factors
  // (220 + 230 + 120 + 110 + 130) / 5 = 162, against 117 when the first two are halved.
  EXPECT_NEAR(rec.average[5], 162.0f, kTol);
}

TEST(PriceAverage, RunningSumMatchesAdjustedWindowSums) {
  // Several splits, two inside one window: every running value equals the window summed again.
  KChartSeries s = SeriesOfCloses({400, 410, 420, 215, 220, 112, 118, 121, 40, 41, 43, 44, 47, 50});
  s.splitFactor[3] = 0.5f;
  s.splitFactor[5] = 0.5f;
  s.splitFactor[8] = 1.0f / 3.0f;
  CKChartIndicators block{};
  // From 4 bars on, a window can hold two splits and a close before both, such as bars 2 to 5,
  // where the close of 420 takes both factors.
  for (int n : {2, 3, 4, 6}) {
    MovingAverageRec rec{};
    rec.period = static_cast<std::int16_t>(n);
    block.CalcPriceAverage(s, rec);
    for (int i = n - 1; i < s.count; ++i)
      EXPECT_NEAR(rec.average[i], block.SumAdjustedCloses(s, i, n) / n, kTol) << "n " << n << " bar " << i;
  }
}

TEST(PriceAverage, SumAdjustedClosesCases) {
  KChartSeries s = SeriesOfCloses({400, 200, 100});
  s.splitFactor[1] = 0.5f;
  s.splitFactor[2] = 0.5f;
  CKChartIndicators block{};
  // The factors after a bar multiply up to the window's last bar: from bar 2 the terms are 400 *
  // 0.25, 200 * 0.5 and 100, from bar 1 they are 400 * 0.5 and 200. An empty window, one reaching
  // before bar 0 or a last bar outside the series gives 0.
  struct Case {
    int last, n;
    double sum;
  } cases[] = {{2, 3, 100 + 100 + 100}, {2, 1, 100}, {1, 2, 200 + 200}, {2, 0, 0}, {2, 4, 0}, {3, 1, 0}, {-1, 1, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(block.SumAdjustedCloses(s, c.last, c.n), c.sum) << c.last << "/" << c.n;
}

TEST(VolumeAverage, IgnoresRightsOffs) {
  KChartSeries s = SeriesOfCloses({1, 1, 1, 1});
  const float volumes[] = {100, 200, 600, 300};
  for (int i = 0; i < 4; ++i) s.volume[i] = volumes[i];
  s.splitFactor[2] = 0.5f;
  CKChartIndicators block{};
  MovingAverageRec rec{};
  rec.period = 2;
  block.CalcAverageDeviation(s, rec);
  ExpectAverage(rec, {{0, 0, 0}, {1, 150, (200 - 150) * 100.0f / 150}, {2, 400, 50}, {3, 450, (300 - 450) * 100.0f / 450}});
}

TEST(ChangeRate, CloseAgainstPreviousAverage) {
  const KChartSeries s = SeriesOfCloses({100, 100, 110, 100, 120});
  CKChartIndicators block{};
  block.priceChange.period = 2;
  block.priceChange.markPercent = 110;
  block.average25.period = 25;
  block.CalcPriceAverages(s);
  // previous 2-bar averages: bar 2 100, bar 3 105, bar 4 105. Exactly 110 % marks.
  const float rates[] = {0, 0, 10, (100 - 105) * 100.0f / 105, (120 - 105) * 100.0f / 105};
  // A bar is marked when its close reaches 110 % of the previous average: on bar 4, 120 passes 105
  // * 1.1 = 115.5, while 100 on bar 3 does not.
  const std::uint8_t marks[] = {0, 0, 1, 0, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(block.priceChange.changeRate[i], rates[i], kTol) << i;
    EXPECT_EQ(block.priceChange.mark[i], marks[i]) << i;
  }
}

TEST(ChangeRate, VolumeIsARatioWithA500PercentMark) {
  KChartSeries s = SeriesOfCloses({1, 1, 1, 1, 1});
  const float volumes[] = {100, 100, 500, 100, 1000};
  for (int i = 0; i < 5; ++i) s.volume[i] = volumes[i];
  CKChartIndicators block{};
  block.volumeChange.period = 2;
  block.volumeChange.markPercent = 500;
  block.average25.period = 25;
  block.CalcVolumeAverages(s);
  // Unlike the price rate, this is the volume itself as a percentage of the previous average, with
  // nothing subtracted: bar 4 gives 1000 * 100 / ((500 + 100) / 2) = 333.33, below the mark.
  const float rates[] = {0, 0, 500, 100 * 100.0f / 300, 1000 * 100.0f / 300};
  const std::uint8_t marks[] = {0, 0, 1, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(block.volumeChange.changeRate[i], rates[i], kTol) << i;
    EXPECT_EQ(block.volumeChange.mark[i], marks[i]) << i;
  }
}

TEST(ChangeRate, ZeroAverageGivesZeroRatesAndTheMark) {
  const KChartSeries s = SeriesOfCloses({0, 0, 0, 0});
  CKChartIndicators block{};
  block.priceAverage[0].period = 2;
  block.priceChange.period = 2;
  block.priceChange.markPercent = 110;
  block.average25.period = 25;
  block.CalcPriceAverages(s);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(block.priceAverage[0].deviation[i], 0.0f);
    EXPECT_EQ(block.priceChange.changeRate[i], 0.0f);
  }
  // 110 % of an average of 0 is 0, and 0 <= close holds.
  EXPECT_EQ(block.priceChange.mark[1], 0);
  // Bar 1 has the same zeros but no full 2-bar average before it, so marks start at bar 2.
  EXPECT_EQ(block.priceChange.mark[2], 1);
}

TEST(Average25, SecondArrayEndsAsTheVolumeAverage) {
  KChartSeries s = RisingSeries(30);
  for (int i = 0; i < 30; ++i) s.volume[i] = static_cast<float>(i + 1);
  CKChartIndicators block{};
  block.average25.period = 25;
  block.CalcPriceAverages(s);
  EXPECT_NEAR(block.average25.average[24], 124.0f, kTol);  // closes 100..148
  EXPECT_NEAR(block.average25.deviation[24], (148 - 124) * 100.0f / 124, kTol);
  // The volume pass replaces the price deviation by the 25-bar volume average: volumes 1 to 25
  // average 13 on bar 24, and 6 to 30 average 18 on bar 29.
  block.CalcVolumeAverages(s);
  EXPECT_NEAR(block.average25.average[24], 124.0f, kTol);
  EXPECT_EQ(block.average25.deviation[23], 0.0f);
  EXPECT_NEAR(block.average25.deviation[24], 13.0f, kTol);
  EXPECT_NEAR(block.average25.deviation[29], 18.0f, kTol);
}
