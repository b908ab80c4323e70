/*
 * Drives a whole indicator block at its limits: periods below 1, a series shorter than the
 * periods, a window as long as the series, bar counts out of range and the default periods. Blocks
 * start out as non-zero garbage and take their periods before they calculate, so a 0 must have
 * been written. The last two tests cover moving prices and volumes onto the newest rights basis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "chart/engine/chart_indicators.h"
#include "tests/chart/engine/series_builder.h"

namespace {

CalcPeriodRec AllPeriods(std::int16_t n) {
  CalcPeriodRec p;
  // The loop reaches the other periods by stepping on from Kabuka1, so the 27 must match the run
  // of 16-bit fields that starts there.
  std::int16_t* field = &p.Kabuka1;
  for (int i = 0; i < 27; ++i) field[i] = n;
  return p;
}

// Every value the block computes from a series, as one list, for "nothing computed" checks.
bool AllValuesZero(const CKChartIndicators& b, int count) {
  auto zero = [count](const float* v) {
    // NaN differs from 0 as well and fails the check, while -0.0 passes.
    for (int i = 0; i < count; ++i)
      if (v[i] != 0.0f) return false;
    return true;
  };
  for (const MovingAverageRec* r : {&b.priceAverage[0], &b.priceAverage[1], &b.priceAverage[2], &b.volumeAverage[0],
                                    &b.volumeAverage[1], &b.volumeAverage[2], &b.average25})
    if (!zero(r->average) || !zero(r->deviation)) return false;
  for (const ChangeRateRec* r : {&b.priceChange, &b.volumeChange})
    if (!zero(r->changeRate)) return false;
  for (const IndicatorRec* r : {&b.volumeRatio[0], &b.volumeRatio[1], &b.volumeRatio[2], &b.psychoLine,
                                &b.priceMovePsycho, &b.rsi, &b.rci[0], &b.rci[1], &b.rci[2]})
    if (!zero(r->value)) return false;
  const IchimokuRec& k = b.ichimoku;
  const StochasticsRec& st = b.stochastics;
  if (!zero(k.kijun) || !zero(k.tenkan) || !zero(k.senkouA) || !zero(k.senkouB)) return false;
  if (!zero(st.percentK) || !zero(st.percentD) || !zero(st.slowD)) return false;
  for (int i = 0; i < count; ++i)
    if (b.newPrice.state[i] != 0 || b.kagi.flags[i] != 0) return false;
  return true;
}

// A block full of garbage, as a reused block holds the last issue's values.
std::unique_ptr<CKChartIndicators> DirtyBlock() {
  auto block = std::make_unique<CKChartIndicators>();
  // Each float becomes 0x7F7F7F7F, about 3.4e38: not 0, so a value left unwritten fails
  // AllValuesZero, and not NaN, so two unwritten values still compare equal in
  // DamagedCountComputesNothing.
  std::memset(block.get(), 0x7F, sizeof(CKChartIndicators));
  return block;
}

}  // namespace

TEST(IndicatorBlock, PeriodsBelowOneGiveNoValues) {
  const KChartSeries s = RisingSeries(kChartBars);
  for (std::int16_t n : {std::int16_t{0}, std::int16_t{-3}}) {
    SCOPED_TRACE(n);
    auto block = DirtyBlock();
    block->SetPeriods(AllPeriods(n));
    // Set directly, so that this average has a period below 1 whatever SetPeriods gave it.
    block->average25.period = n;
    block->CalcPriceAverages(s);
    block->CalcVolumeAverages(s);
    block->CalcVolumeRatios(0, s);
    block->CalcPsychoLines(0, s);
    block->UpdateRsi(0, s);
    block->CalcRcis(0, s);
    block->UpdateIchimoku(0, s);
    block->UpdateStochastics(0, s);
    block->UpdateNewPrice(0, s);
    block->UpdateKagi(0, s);
    EXPECT_TRUE(AllValuesZero(*block, kChartBars));
  }
}

TEST(IndicatorBlock, SeriesShorterThanThePeriods) {
  const KChartSeries s = RisingSeries(8);
  auto block = DirtyBlock();
  CalcPeriodRec p = AllPeriods(9);
  p.Kagi = 50;  // no close moves that far
  block->SetPeriods(p);
  block->CalcAll(0, s);
  // No window of 9 bars exists, so every windowed line stays 0.
  EXPECT_EQ(block->priceAverage[0].average[7], 0.0f);
  EXPECT_EQ(block->rsi.value[7], 0.0f);
  EXPECT_EQ(block->rci[0].value[7], 0.0f);
  EXPECT_EQ(block->stochastics.percentK[7], 0.0f);
  EXPECT_EQ(block->ichimoku.senkouB[7], 0.0f);
  EXPECT_EQ(block->volumeRatio[0].value[7], 0.0f);
  EXPECT_EQ(block->psychoLine.value[7], 0.0f);
}

TEST(IndicatorBlock, Period191UsesTheWholeSeries) {
  const KChartSeries s = RisingSeries(kChartBars);
  auto block = DirtyBlock();
  block->SetPeriods(AllPeriods(191));
  block->CalcAll(0, s);
  EXPECT_EQ(block->priceAverage[0].average[189], 0.0f);
  EXPECT_NEAR(block->priceAverage[0].average[190], 100 + 190, 1e-3);  // mean of 100..480
  EXPECT_NEAR(block->volumeAverage[0].average[190], 1095.0f, 1e-3);
  EXPECT_NEAR(block->rci[0].value[190], 100.0f, 1e-3);
  // Bar 0 has no previous close to rise from, so 190 of the 191 bars count, about 99.476.
  EXPECT_NEAR(block->psychoLine.value[190], 190 * 100.0f / 191, 1e-3);
  // The lowest low is bar 0's 99 and the highest high bar 190's 481: 381 of 382, about 99.738.
  EXPECT_NEAR(block->stochastics.percentK[190], (480 - 99) * 100.0f / (481 - 99), 1e-3);
  EXPECT_EQ(block->rsi.value[190], 0.0f);  // 191 changes need 192 bars
  EXPECT_NEAR(block->ichimoku.kijun[190], (481 + 99) * 0.5f, 1e-3);
}

TEST(IndicatorBlock, DamagedCountComputesNothing) {
  for (std::int16_t count : {std::int16_t{-1}, std::int16_t{192}, std::int16_t{32767}}) {
    SCOPED_TRACE(count);
    KChartSeries s = RisingSeries(kChartBars);
    // Changed after the bars are built, so only the count is out of range; 192 is one more than
    // the 191 bars of a full series.
    s.count = count;
    auto block = DirtyBlock();
    CalcPeriodRec p;
    CCalcPeriodSet().SetDefaults(&p, 0);
    block->SetPeriods(p);
    block->CalcAll(0, s);
    // Nothing was written: the garbage of the block is still there.
    EXPECT_EQ(block->priceAverage[0].average[0], block->rsi.value[190]);
    EXPECT_EQ(block->FindKagiTurn(block->kagi, 0), -1);
  }
}

TEST(IndicatorBlock, DefaultPeriodsGiveFiniteValues) {
  KChartSeries s = RisingSeries(kChartBars);
  // Closes move up and down between 288 and 322, which gives the oscillators both rises and falls.
  for (int i = 0; i < kChartBars; ++i) s.close[i] = 300 + (i * 37) % 23 - (i % 5) * 3;
  s.splitFactor[100] = 0.5f;
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    auto block = DirtyBlock();
    CalcPeriodRec p;
    CCalcPeriodSet().SetDefaults(&p, static_cast<std::uint16_t>(kind));
    block->SetPeriods(p);
    block->CalcAll(kind, s);
    for (int i = 0; i < kChartBars; ++i) {
      ASSERT_TRUE(std::isfinite(block->rsi.value[i])) << i;
      ASSERT_TRUE(std::isfinite(block->stochastics.slowD[i])) << i;
      ASSERT_GE(block->rci[0].value[i], -100.0f) << i;
      // A value left as garbage, about 3.4e38, would exceed this bound.
      ASSERT_LE(block->rci[0].value[i], 100.0f) << i;
    }
  }
}

TEST(RightsOff, AdjustingTheSeriesOnRead) {
  KChartSeries s = SeriesOfCloses({201, 301, 99, 100});
  s.volume[0] = 1000;
  s.volume[1] = 1000;
  s.splitFactor[2] = 0.5f;  // halves bars 0 and 1, doubles their volume
  AdjustSeriesForRights(s, 1.0f);
  // 201 * 0.5 = 100.5 and 301 * 0.5 = 150.5 lose their halves; bar 2 carries the factor but is
  // already on the new basis, so it stays 99.
  const std::int32_t closes[] = {100, 150, 99, 100};
  const float volumes[] = {2000, 2000, 1000, 1000};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.close[i], closes[i]) << i;
    EXPECT_EQ(s.open[i], closes[i]) << i;
    EXPECT_EQ(s.volume[i], volumes[i]) << i;
  }
  // The indicators ignore split factors once this is set, so earlier prices are not halved twice.
  EXPECT_EQ(s.rightsAdjusted, 1u);
}

TEST(RightsOff, AdjustedPriceIsAlwaysDefined) {
  struct Case {
    std::int32_t price;
    float factor;
    std::int32_t result;
  } cases[] = {{201, 0.5f, 100},       {-201, 0.5f, -100},       {100, NAN, 0},
               {2000000000, 4.0f, INT32_MAX}, {-2000000000, 4.0f, INT32_MIN}, {100, INFINITY, INT32_MAX}};
  // -100.5 becomes -100, so a negative price is not rounded down. NaN gives 0, and 2000000000 * 4
  // or infinity stops at the int32 limit, since converting an out-of-range float to an integer is
  // undefined in C++.
  for (const Case& c : cases) EXPECT_EQ(AdjustPrice(c.price, c.factor), c.result) << c.price << " " << c.factor;
}
