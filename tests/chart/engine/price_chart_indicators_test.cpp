#include <gtest/gtest.h>

#include <vector>

#include "chart/engine/chart_indicators.h"
#include "tests/chart/engine/series_builder.h"

namespace {

constexpr float kIndicatorTol = 1e-3f;

// Bars whose high and low spread ten yen around close 100 + i.
KChartSeries TrendSeries(int n) {
  KChartSeries s = RisingSeries(n);
  for (int i = 0; i < n; ++i) {
    s.close[i] = 100 + i;
    s.high[i] = 100 + i;
    s.low[i] = 90 + i;
  }
  return s;
}

struct NewPriceCase {
  const char* name;
  KChartSeries series;
  std::vector<std::uint16_t> state;
  std::vector<std::int32_t> top, bottom;
};

}  // namespace

TEST(Ichimoku, LinesStartAtTheirPeriods) {
  const KChartSeries s = TrendSeries(30);
  CKChartIndicators block{};
  block.ichimoku.BalBase = 26;
  block.ichimoku.BalConv = 9;
  block.ichimoku.BalPrece = 26;
  block.UpdateIchimoku(0, s);
  const IchimokuRec& r = block.ichimoku;
  EXPECT_EQ(r.tenkan[7], 0.0f);
  EXPECT_NEAR(r.tenkan[8], (108 + 90) * 0.5f, kIndicatorTol);  // bars 0..8
  EXPECT_EQ(r.kijun[24], 0.0f);
  EXPECT_NEAR(r.kijun[25], (125 + 90) * 0.5f, kIndicatorTol);
  EXPECT_EQ(r.senkouA[24], 0.0f);
  EXPECT_NEAR(r.senkouA[25], ((125 + 107) * 0.5f + (125 + 90) * 0.5f) * 0.5f, kIndicatorTol);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(r.senkouB[i], 0.0f) << i;  // needs 52 bars

  block.ichimoku.BalPrece = 2;  // span B over twice the leading period
  block.UpdateIchimoku(0, s);
  EXPECT_EQ(r.senkouB[2], 0.0f);
  EXPECT_NEAR(r.senkouB[3], (103 + 90) * 0.5f, kIndicatorTol);
}

TEST(Ichimoku, MidPriceAdjustsRawWindows) {
  KChartSeries s = SeriesOfCloses({190, 200, 101});
  const int highs[] = {200, 210, 104}, lows[] = {180, 190, 98};
  for (int i = 0; i < 3; ++i) {
    s.high[i] = highs[i];
    s.low[i] = lows[i];
  }
  s.splitFactor[2] = 0.5f;
  CKChartIndicators block{};
  EXPECT_NEAR(block.CalcMidPrice(s, 2, 3), (105 + 90) * 0.5f, kIndicatorTol);
  EXPECT_NEAR(block.CalcMidPrice(s, 2, 1), (104 + 98) * 0.5f, kIndicatorTol);
  s.rightsAdjusted = 1;
  EXPECT_NEAR(block.CalcMidPrice(s, 2, 3), (210 + 98) * 0.5f, kIndicatorTol);
  EXPECT_EQ(block.CalcMidPrice(s, 2, 4), 0.0f);
}

TEST(NewPriceBars, LinesAndReversals) {
  KChartSeries split = SeriesOfCloses({100, 105, 50, 53});
  split.splitFactor[2] = 0.5f;
  KChartSeries splitAdjusted = split;
  splitAdjusted.rightsAdjusted = 1;
  NewPriceCase cases[] = {
      // Two falling lines, a reversal, two rising lines; then a close must fall below the last
      // falling line's bottom (90) to reverse.
      {"falling then rising", SeriesOfCloses({100, 95, 90, 97, 101, 103, 96, 89}),
       {0, 14, 6, 10, 13, 5, 9, 14},
       {100, 100, 95, 95, 101, 103, 103, 101},
       {100, 95, 90, 90, 95, 101, 101, 89}},
      // Four rising lines: the reference is the bottom of the third newest (102); equal to the top
      // or to the reference is no new line.
      {"three lines broken", SeriesOfCloses({100, 102, 104, 106, 108, 108, 102, 101}),
       {0, 13, 13, 13, 5, 1, 9, 14},
       {100, 102, 104, 106, 108, 108, 108, 106},
       {100, 100, 102, 104, 106, 106, 106, 101}},
      {"split restarts", split, {0, 5, 0, 13}, {100, 105, 50, 53}, {100, 100, 50, 50}},
      {"adjusted series ignores the split", splitAdjusted, {0, 13, 6, 10}, {100, 105, 100, 100}, {100, 100, 50, 50}},
  };
  for (NewPriceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKChartIndicators block{};
    block.newPrice.lines = 3;
    block.UpdateNewPrice(0, c.series);
    for (std::size_t i = 0; i < c.state.size(); ++i) {
      EXPECT_EQ(block.newPrice.state[i], c.state[i]) << i;
      EXPECT_EQ(block.newPrice.top[i], c.top[i]) << i;
      EXPECT_EQ(block.newPrice.bottom[i], c.bottom[i]) << i;
    }
  }
}

TEST(Kagi, TurnsKindsAndPrices) {
  // 3 %: from 1000 a turn needs more than 1030 or less than 970.
  const KChartSeries s = SeriesOfCloses({1000, 1030, 970, 1031, 1050, 1040, 1010, 990, 1030, 1060, 1025, 1000});
  CKChartIndicators block{};
  block.kagi.percent = 3;
  block.UpdateKagi(0, s);
  // Bars before the first turn take its kind; the kind changes only when a turn passes the last
  // trough (990 < 1000) or peak (1060 > 1050); the last turn stays above the trough.
  const std::uint16_t flags[] = {1, 1, 1, 5, 1, 1, 14, 2, 13, 1, 5, 1};
  const std::int32_t prices[] = {1000, 1000, 1000, 1050, 1050, 1050, 990, 990, 1060, 1060, 1000, 1000};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(block.kagi.flags[i], flags[i]) << i;
    EXPECT_EQ(block.kagi.price[i], prices[i]) << i;
  }
  struct Turn {
    int bar;
    std::int32_t price;
  } turns[] = {{10, 990}, {8, 1050}, {4, 1000}, {0, -1}, {192, -1}};
  for (const Turn& t : turns) EXPECT_EQ(block.FindKagiTurn(block.kagi, t.bar), t.price) << t.bar;
}

TEST(Kagi, FirstKindSplitAndNoTurn) {
  struct Case {
    const char* name;
    KChartSeries series;
    std::vector<std::uint16_t> flags;
    std::vector<std::int32_t> prices;
  };
  KChartSeries split = SeriesOfCloses({1000, 1040, 520, 540});
  split.splitFactor[2] = 0.5f;
  Case cases[] = {
      {"falling first", SeriesOfCloses({1000, 960, 950}), {2, 6, 2}, {1000, 950, 950}},
      {"no turn", SeriesOfCloses({1000, 1020, 990}), {0, 0, 0}, {1000, 1000, 1000}},
      {"split restarts at its close", split, {1, 5, 0x10 | 1, 5}, {1000, 1040, 520, 540}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKChartIndicators block{};
    block.kagi.percent = 3;
    block.UpdateKagi(0, c.series);
    for (std::size_t i = 0; i < c.flags.size(); ++i) {
      EXPECT_EQ(block.kagi.flags[i], c.flags[i]) << i;
      EXPECT_EQ(block.kagi.price[i], c.prices[i]) << i;
    }
  }
  CKChartIndicators block{};
  block.kagi.percent = 3;
  block.UpdateKagi(0, split);
  EXPECT_EQ(block.FindKagiTurn(block.kagi, 3), 520);  // a split bar ends the search
}
