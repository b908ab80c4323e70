/*
 * Checks the up/down flags, volume ratio, psycho line, RSI, RCI, stochastics and high-low range on
 * small series worked out by hand. CalcVolumeRatio and CalcPsychoLine read flags that must be
 * filled in first, so their tests set them directly, while CalcPsychoLines derives its own. Raw
 * prices are moved to the newest basis by the split factors; an adjusted series ignores the
 * factors. The ratios hold 0 until their first window is full.
 */
#include <gtest/gtest.h>

#include "chart/engine/chart_indicators.h"
#include "tests/chart/engine/series_builder.h"

namespace {

constexpr float kOscTol = 1e-3f;
constexpr std::uint8_t U = 1, D = 255, N = 0;

// A series of equal-priced bars whose up/down bytes and volumes the test sets itself.
KChartSeries FlatSeries(int n) {
  KChartSeries s = SeriesOfCloses({});
  for (int i = 0; i < n; ++i) {
    s.open[i] = s.high[i] = s.low[i] = s.close[i] = 100;
    s.volume[i] = 0.0f;
    s.splitFactor[i] = 1.0f;
  }
  s.count = static_cast<std::int16_t>(n);
  return s;
}

}  // namespace

TEST(UpDownFlags, ModesCompareWithPreviousCloseOrOwnOpen) {
  KChartSeries s = SeriesOfCloses({105, 105, 104, 60});
  s.open[0] = 100;
  s.open[1] = 110;
  s.open[2] = 100;
  s.splitFactor[3] = 0.5f;  // previous close 104 counts as 52
  CKChartIndicators block{};
  // Mode 1 compares with the previous close, and bar 0, which has none, with its own open (105 >
  // 100). Modes 0 and 2 compare with the bar's own open. On bar 3 mode 1 sees 60 > 104 * 0.5 = 52
  // in the raw series, but 60 < 104 in the adjusted one.
  struct Case {
    int mode;
    std::uint32_t adjusted;
    std::uint8_t flags[4];
  } cases[] = {{1, 0, {U, N, D, U}}, {1, 1, {U, N, D, D}}, {0, 0, {U, D, U, N}}, {2, 0, {U, D, U, N}}};
  for (const Case& c : cases) {
    s.rightsAdjusted = c.adjusted;
    block.CalcUpDownFlags(c.mode, s);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(block.upDown[i], c.flags[i]) << "mode " << c.mode << " bar " << i;
  }
}

TEST(VolumeRatio, DailyAndWeeklyFormulas) {
  struct Case {
    const char* name;
    int formula;
    float up, down, unchanged;
    float value;
  } cases[] = {
      {"daily, only rising volume", 0, 300, 0, 0, 99999},
      {"daily, only unchanged volume", 0, 0, 0, 300, 100},
      {"daily, mixed", 0, 200, 50, 100, 250},
      {"daily, capped", 0, 1e6f, 1, 0, 99999},
      {"weekly, up equals down", 1, 100, 100, 0, 0},
      {"weekly, only down", 1, 0, 300, 0, -100},
      {"weekly, no volume", 1, 0, 0, 0, 100},
      {"weekly, mixed", 1, 200, 50, 100, 50 * 100.0f / 350},
  };
  // Formula 0 is (up + unchanged / 2) * 100 / (down + unchanged / 2), capped at 99999, which also
  // stands in for a zero divisor: the mixed case is 250 * 100 / 100 = 250. Formula 1 is (up - down
  // - unchanged) * 100 / total: 50 * 100 / 350 = 14.29, or 100 without volume.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KChartSeries s = FlatSeries(3);
    s.volume[0] = c.up;
    s.volume[1] = c.down;
    s.volume[2] = c.unchanged;
    CKChartIndicators block{};
    block.upDown[0] = U;
    block.upDown[1] = D;
    block.upDown[2] = N;
    IndicatorRec rec{};
    rec.period = 3;
    block.CalcVolumeRatio(c.formula, s, block.upDown, rec);
    EXPECT_EQ(rec.value[1], 0.0f);
    EXPECT_NEAR(rec.value[2], c.value, kOscTol);
  }
}

TEST(VolumeRatio, OldestBarLeavesTheWindow) {
  KChartSeries s = FlatSeries(4);
  const float volumes[] = {1000, 100, 100, 100};
  for (int i = 0; i < 4; ++i) s.volume[i] = volumes[i];
  CKChartIndicators block{};
  const std::uint8_t flags[] = {U, U, D, N};
  for (int i = 0; i < 4; ++i) block.upDown[i] = flags[i];
  IndicatorRec rec{};
  rec.period = 3;
  block.CalcVolumeRatio(1, s, block.upDown, rec);
  EXPECT_NEAR(rec.value[2], (1100 - 100) * 100.0f / 1200, kOscTol);
  // Bar 0's 1000 has left the window: 100 up against 100 down and 100 unchanged, which both count
  // on the falling side, gives -33.33.
  EXPECT_NEAR(rec.value[3], (100 - 200) * 100.0f / 300, kOscTol);
  block.CalcVolumeRatio(0, s, block.upDown, rec);
  EXPECT_NEAR(rec.value[3], (50 + 100) * 100.0f / 150, kOscTol);
}

TEST(PsychoLine, ShareOfUpBars) {
  const KChartSeries s = FlatSeries(6);
  CKChartIndicators block{};
  const std::uint8_t flags[] = {U, U, U, D, D, U};
  for (int i = 0; i < 6; ++i) block.upDown[i] = flags[i];
  IndicatorRec rec{};
  rec.period = 4;
  block.CalcPsychoLine(s, block.upDown, rec);
  const float expected[] = {0, 0, 0, 75, 50, 50};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(rec.value[i], expected[i], kOscTol) << i;
}

TEST(PsychoLine, WeeklyBarClosingAtItsOpenIsUnchanged) {
  // Open = close on every bar: weekly flags see no rise, the RSI's flags still do.
  const KChartSeries s = SeriesOfCloses({100, 101, 102, 103});
  CKChartIndicators block{};
  block.psychoLine.period = 2;
  block.priceMovePsycho.period = 2;
  block.CalcPsychoLines(1, s);
  EXPECT_EQ(block.psychoLine.value[3], 0.0f);
  EXPECT_NEAR(block.priceMovePsycho.value[3], 100.0f, kOscTol);
  // Kind 0 compares with the previous close instead, so bars 2 and 3 are both rises.
  block.CalcPsychoLines(0, s);
  EXPECT_NEAR(block.psychoLine.value[3], 100.0f, kOscTol);
}

TEST(Rsi, RunningRisesAndFalls) {
  // RSI is rises * 100 / (rises + falls) over the last 3 changes. In the first series these run +2
  // -1 +3 0 -2, so bar 4 has 3 of 4 = 75 and bar 5 has 3 of 5 = 60. Without any change the
  // quotient would be 0 / 0, and 100 is given.
  struct Case {
    const char* name;
    KChartSeries series;
    int bar;
    float value;
  } cases[] = {
      {"rises 2, 3 against a fall of 1", SeriesOfCloses({100, 102, 101, 104, 104, 102}), 3, 5 * 100.0f / 6},
      {"one bar later", SeriesOfCloses({100, 102, 101, 104, 104, 102}), 4, 75},
      {"two bars later", SeriesOfCloses({100, 102, 101, 104, 104, 102}), 5, 60},
      {"no change", SeriesOfCloses({100, 100, 100, 100}), 3, 100},
      {"rising", SeriesOfCloses({100, 101, 103, 106}), 3, 100},
      {"falling", SeriesOfCloses({106, 103, 101, 100}), 3, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKChartIndicators block{};
    block.rsi.period = 3;
    block.UpdateRsi(0, c.series);
    EXPECT_EQ(block.rsi.value[2], 0.0f);
    EXPECT_NEAR(block.rsi.value[c.bar], c.value, kOscTol);
  }
}

TEST(Rsi, SplitInsideTheWindowIsNoFall) {
  // 1:2 rights-off on bar 4; on the newest basis the closes run 50 52 51 53 54 55 53 56 57 55.
  KChartSeries s = SeriesOfCloses({100, 104, 102, 106, 54, 55, 53, 56, 57, 55});
  s.splitFactor[4] = 0.5f;
  CKChartIndicators block{};
  block.rsi.period = 4;
  block.UpdateRsi(0, s);
  // Bar 4 sees the changes +2 -1 +2 +1, hence 5 / 6; taken raw, the step from 106 to 54 would be a
  // fall of 52.
  const float expected[] = {0, 0, 0, 0, 5 * 100.0f / 6, 80, 4 * 100.0f / 6, 5 * 100.0f / 7, 5 * 100.0f / 7, 50};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(block.rsi.value[i], expected[i], kOscTol) << i;
}

TEST(Rci, RankCorrelation) {
  KChartSeries split = SeriesOfCloses({100, 100, 60});
  split.splitFactor[2] = 0.5f;  // 50 50 60 on the newest basis
  KChartSeries splitAdjusted = split;
  splitAdjusted.rightsAdjusted = 1;
  // RCI is (1 - 6 * squares / (n^3 - n)) * 100, where squares sums the squared differences of time
  // rank and price rank. For 10 20 20 the price ranks are 1, 2.5, 2.5, so squares is 0.5 and 1 - 3
  // / 24 gives 87.5. For 100 100 60 taken unadjusted, squares is 6.5 and the result -62.5.
  struct Case {
    const char* name;
    KChartSeries series;
    int period;
    float value;
  } cases[] = {
      {"rising", SeriesOfCloses({10, 20, 30, 40}), 4, 100},
      {"falling", SeriesOfCloses({40, 30, 20, 10}), 4, -100},
      {"mixed", SeriesOfCloses({10, 30, 20}), 3, 50},
      {"tie shares half ranks", SeriesOfCloses({10, 20, 20}), 3, 87.5f},
      {"split adjusted inside the window", split, 3, 87.5f},
      {"adjusted series ignores the factor", splitAdjusted, 3, -62.5f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKChartIndicators block{};
    IndicatorRec rec{};
    rec.period = static_cast<std::int16_t>(c.period);
    block.CalcRci(0, c.series, rec);
    EXPECT_EQ(rec.value[c.period - 2], 0.0f);
    EXPECT_NEAR(rec.value[c.series.count - 1], c.value, kOscTol);
  }
}

TEST(Rci, PeriodOneIsZero) {
  const KChartSeries s = SeriesOfCloses({10, 30, 20});
  CKChartIndicators block{};
  IndicatorRec rec{};
  // n^3 - n is 0 for a period of 1, so the formula has no divisor and 0 is given.
  rec.period = 1;
  block.CalcRci(0, s, rec);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rec.value[i], 0.0f);
  float squares = -1;
  EXPECT_EQ(block.CalcRankDiffSquares(s, 2, 3, squares), 2.0f);
  EXPECT_EQ(squares, 2.0f);
}

TEST(Stochastics, PercentKDAndSlowD) {
  KChartSeries s = SeriesOfCloses({10, 13, 12, 11, 16});
  const int highs[] = {12, 14, 15, 13, 16};
  const int lows[] = {8, 9, 11, 10, 12};
  for (int i = 0; i < 5; ++i) {
    s.high[i] = highs[i];
    s.low[i] = lows[i];
  }
  CKChartIndicators block{};
  block.stochastics.K = 3;
  block.stochastics.D = 2;
  block.UpdateStochastics(0, s);
  const StochasticsRec& r = block.stochastics;
  const float k[] = {0, 0, 4 * 100.0f / 7, 2 * 100.0f / 6, 100};
  // %D divides the summed numerators by the summed ranges, (4 + 2) / (7 + 6) = 46.15 % on bar 3;
  // the mean of the two %K values would be 45.24.
  const float d[] = {0, 0, 0, 6 * 100.0f / 13, 8 * 100.0f / 12};
  const float slow[] = {0, 0, 0, d[3] / 2, (d[3] + d[4]) / 2};  // a partial average first
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(r.percentK[i], k[i], kOscTol) << i;
    EXPECT_NEAR(r.percentD[i], d[i], kOscTol) << i;
    EXPECT_NEAR(r.slowD[i], slow[i], kOscTol) << i;
  }
}

TEST(Stochastics, FlatRangeIsHundred) {
  const KChartSeries s = SeriesOfCloses({50, 50, 50, 50});
  CKChartIndicators block{};
  block.stochastics.K = 2;
  block.stochastics.D = 2;
  block.UpdateStochastics(0, s);
  // High equals low in the window, so the quotient would be 0 / 0, and 100 is given instead.
  EXPECT_EQ(block.stochastics.percentK[3], 100.0f);
  EXPECT_EQ(block.stochastics.percentD[3], 100.0f);
}

TEST(HighLowRange, RawSeriesOnTheNewestBasis) {
  KChartSeries s = SeriesOfCloses({200, 220, 105, 100});
  s.splitFactor[2] = 0.5f;  // 100 110 105 100 on the newest basis
  CKChartIndicators block{};
  float a[kChartBars] = {}, b[kChartBars] = {};
  block.CalcHighLowRange(s, 3, a, b);
  // a takes the close above the window's lowest low, b the highest high above that low: bars 0 to
  // 2 count as 100 110 105, which gives 5 and 10.
  EXPECT_NEAR(a[2], 105 - 100, kOscTol);
  EXPECT_NEAR(b[2], 110 - 100, kOscTol);
  EXPECT_NEAR(a[3], 100 - 100, kOscTol);
  EXPECT_NEAR(b[3], 110 - 100, kOscTol);
}

TEST(Rci, SlidingRanksMatchPairwiseRanking) {
  // Ties, repeated prices and two rights-offs: every value equals the window ranked afresh.
  KChartSeries s = SeriesOfCloses({50, 52, 52, 51, 55, 55, 55, 53, 54, 28, 27, 27, 29, 30, 28, 10, 10, 11, 9, 10});
  s.splitFactor[9] = 0.5f;
  s.splitFactor[15] = 1.0f / 3.0f;
  CKChartIndicators block{};
  // Only the window of 8 can hold both splits and a bar before them, bars 8 to 15.
  for (int n : {2, 3, 5, 8}) {
    IndicatorRec rec{};
    rec.period = static_cast<std::int16_t>(n);
    block.CalcRci(0, s, rec);
    const float d = static_cast<float>(n * n * n - n);
    for (int i = n - 1; i < s.count; ++i) {
      float squares;
      block.CalcRankDiffSquares(s, i, n, squares);
      // The comparison is exact, so this expression has to round just as CalcRci does; another
      // order of operations could differ in the last bit.
      EXPECT_EQ(rec.value[i], (1.0f - squares * 6.0f / d) * 100.0f) << "n " << n << " bar " << i;
    }
  }
}
