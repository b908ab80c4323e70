/*
 * Fills the oscillator rows of the indicator block. Most of the arithmetic lies in free functions,
 * of which the high-low range and the stochastics are worked out here. The block's records supply
 * the periods and receive the values, while its up/down row and work arrays are shared scratch
 * that a later calculation overwrites.
 */
#include <algorithm>

#include "chart/engine/chart_indicators.h"
#include "chart/engine/indicator_lines.h"
#include "chart/engine/window_extremes.h"

const CKChartIndicators::UpDownRow& CKChartIndicators::CalcUpDownFlags(int mode, const KChartSeries& s) {
  UpDownFlags(s, mode, upDown);
  return upDown;
}

void CKChartIndicators::CalcVolumeRatio(int formula, const KChartSeries& s, const UpDownRow& flags,
                                        IndicatorRec& rec) const {
  VolumeRatioLine(s, flags, formula, rec.period, rec.value);
}

void CKChartIndicators::CalcPsychoLine(const KChartSeries& s, const UpDownRow& flags, IndicatorRec& rec) const {
  PsychoLine(s, flags, rec.period, rec.value);
}

void CKChartIndicators::CalcRsi(const KChartSeries& s, IndicatorRec& rec) {
  RsiLine(s, rec.period, upDown, workA, rec.value);
}

void CKChartIndicators::CalcRiseFallSums(const KChartSeries& s, const UpDownRow& flags, int last, int n, float& rises,
                                         float& falls) {
  RiseFallSums(s, flags, last, n, workA, rises, falls);
}

void HighLowRange(const KChartSeries& s, int n, float a[kChartBars], float b[kChartBars]) {
  const int count = SeriesBarCount(s);
  if (n < 1 || n > count) return;
  // Every price on the newest bar's basis (the rights-offs of the newer bars), once.
  float basis[kChartBars];
  double high[kChartBars], low[kChartBars];
  const bool inWindow = AdjustsInWindow(s);
  float factor = 1.0f;
  for (int k = count - 1; k >= 0; --k) {
    basis[k] = factor;
    high[k] = static_cast<double>(s.high[k]) * factor;
    low[k] = static_cast<double>(s.low[k]) * factor;
    // The factor changes after the bar is scaled, because a rights-off leaves its own bar alone:
    // with 0.5 on bar 5, bar 5 keeps its prices and bars 4 and older are halved.
    if (inWindow && IsSplitBar(s, k)) factor *= s.splitFactor[k];
  }
  double highest[kChartBars], lowest[kChartBars];
  WindowExtremes(high, low, count, n, highest, lowest);
  for (int i = HighLowRangeLookback(n); i < count; ++i) {
    a[i] = static_cast<float>(static_cast<double>(s.close[i]) * basis[i] - lowest[i]);
    b[i] = static_cast<float>(highest[i] - lowest[i]);
  }
}

void StochasticsLines(const KChartSeries& s, int k, int d, float a[kChartBars], float b[kChartBars],
                      float percentK[kChartBars], float percentD[kChartBars], float slowD[kChartBars]) {
  const int count = SeriesBarCount(s);
  std::fill_n(percentK, count, 0.0f);
  std::fill_n(percentD, count, 0.0f);
  std::fill_n(slowD, count, 0.0f);
  if (k < 1 || d < 1 || k > count) return;
  // The ranges come on one price basis for the whole series, so those from both sides of a
  // rights-off can be summed for %D.
  HighLowRange(s, k, a, b);
  double sumA = 0.0, sumB = 0.0, sumD = 0.0;
  // With k = 5 and d = 3, %K starts at bar 4 and %D at bar 6, whose sums cover bars 4..6; bar 4
  // then leaves them before bar 7 enters.
  for (int i = PercentKLookback(k); i < count; ++i) {
    // A window without any range counts as 100, which also avoids dividing by zero.
    percentK[i] = b[i] == 0.0f ? 100.0f : a[i] / b[i] * 100.0f;
    sumA += a[i];
    sumB += b[i];
    if (i < PercentDLookback(k, d)) continue;
    percentD[i] = sumB == 0.0 ? 100.0f : static_cast<float>(sumA / sumB * 100.0);
    sumD += percentD[i];
    // Until D values of %D exist this is a partial average over the ones there are.
    slowD[i] = static_cast<float>(sumD / d);
    const int oldest = i - d + 1;
    sumA -= a[oldest];
    sumB -= b[oldest];
    // For the first d - 1 values of %D the oldest bar has none yet; the zero fill above makes this
    // subtract nothing.
    sumD -= percentD[oldest];
  }
}

void CKChartIndicators::CalcHighLowRange(const KChartSeries& s, int n, float a[kChartBars],
                                         float b[kChartBars]) const {
  HighLowRange(s, n, a, b);
}

void CKChartIndicators::CalcStochastics(const KChartSeries& s, StochasticsRec& rec) {
  StochasticsLines(s, rec.K, rec.D, workA, workB, rec.percentK, rec.percentD, rec.slowD);
}

void CKChartIndicators::CalcVolumeRatios(int barKind, const KChartSeries& s) {
  // Bar kind 0 is classed against the previous close, other kinds by close against open.
  const UpDownRow& flags = CalcUpDownFlags(barKind == 0 ? 1 : 0, s);
  for (IndicatorRec& rec : volumeRatio) CalcVolumeRatio(barKind, s, flags, rec);
}

void CKChartIndicators::CalcPsychoLines(int barKind, const KChartSeries& s) {
  // This line must be finished before CalcRsi runs, which rewrites the upDown row the flags refer
  // to.
  CalcPsychoLine(s, CalcUpDownFlags(barKind == 0 ? 1 : 0, s), psychoLine);
  // The price-move line is the RSI formula over its own period.
  CalcRsi(s, priceMovePsycho);
}

void CKChartIndicators::UpdateRsi(int barKind, const KChartSeries& s) {
  CalcRsi(s, rsi);
}

void CKChartIndicators::CalcRcis(int barKind, const KChartSeries& s) {
  // CalcRci on each record, with the closes ordered once for the three.
  CloseOrder order;
  OrderCloses(s, order);
  for (IndicatorRec& rec : rci) RciLine(s, order, rec.period, rec.value);
}

void CKChartIndicators::UpdateStochastics(int barKind, const KChartSeries& s) {
  // Cleared over all 191 bars, since CalcStochastics zeroes only those below the series' count.
  std::fill_n(stochastics.percentK, kChartBars, 0.0f);
  std::fill_n(stochastics.percentD, kChartBars, 0.0f);
  std::fill_n(stochastics.slowD, kChartBars, 0.0f);
  CalcStochastics(s, stochastics);
}
