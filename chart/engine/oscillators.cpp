#include <algorithm>

#include "chart/engine/chart_indicators.h"
#include "chart/engine/indicator_lines.h"
#include "chart/engine/window_extremes.h"

namespace {

constexpr std::uint8_t kUp = 1;
constexpr std::uint8_t kDown = 255;

}  // namespace

void CKChartIndicators::CalcUpDownFlags(int mode, const KChartSeries& s) {
  const int count = SeriesBarCount(s);
  const bool inWindow = AdjustsInWindow(s);
  for (int i = 0; i < count; ++i) {
    double reference = s.open[i];
    if (mode == 1 && i > 0) {
      reference = s.close[i - 1];
      if (inWindow && IsSplitBar(s, i)) reference *= s.splitFactor[i];
    }
    const double close = s.close[i];
    upDown[i] = close > reference ? kUp : close < reference ? kDown : 0;
  }
}

void CKChartIndicators::CalcVolumeRatio(int formula, const KChartSeries& s, IndicatorRec& rec) const {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.value, count, 0.0f);
  const int n = rec.period;
  if (n < 1) return;
  // The volume sums of the up, down and unchanged bars, indexed by the bar's class so that the
  // running sums need no branch on it.
  double sums[3] = {0.0, 0.0, 0.0};
  double total = 0.0;
  auto classOf = [&](int bar) { return upDown[bar] == kUp ? 0 : upDown[bar] == kDown ? 1 : 2; };
  for (int i = 0; i < count; ++i) {
    sums[classOf(i)] += s.volume[i];
    total += s.volume[i];
    if (i < n - 1) continue;
    const double up = sums[0], down = sums[1], unchanged = sums[2];
    if (formula == 0) {
      const double half = 0.5 * unchanged;
      const double against = half + down;
      const double value = against >= 0.001 ? (half + up) * 100.0 / against : 99999.0;
      rec.value[i] = static_cast<float>(std::min(value, 99999.0));
    } else {
      rec.value[i] = total == 0.0 ? 100.0f : static_cast<float>((up - (unchanged + down)) / total * 100.0);
    }
    const int oldest = i - n + 1;
    sums[classOf(oldest)] -= s.volume[oldest];
    total -= s.volume[oldest];
  }
}

void CKChartIndicators::CalcPsychoLine(int barKind, const KChartSeries& s, IndicatorRec& rec) const {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.value, count, 0.0f);
  const int n = rec.period;
  if (n < 1) return;
  int ups = 0;
  for (int i = 0; i < count; ++i) {
    if (upDown[i] == kUp) ++ups;
    if (i < n - 1) continue;
    rec.value[i] = static_cast<float>(ups) / static_cast<float>(n) * 100.0f;
    if (upDown[i - n + 1] == kUp) --ups;
  }
}

void CKChartIndicators::CalcRsi(int barKind, const KChartSeries& s, IndicatorRec& rec) {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.value, count, 0.0f);
  const int n = rec.period;
  if (count < 2 || n < 1) return;
  const bool inWindow = AdjustsInWindow(s);
  // Rises, falls, and a sum the unchanged bars go to unread; indexed by the bar's class, so the
  // running sums need no branch on it. A fall enters negated, which is its subtraction exactly.
  float sums[3] = {0.0f, 0.0f, 0.0f};
  float& rises = sums[0];
  float& falls = sums[1];
  constexpr float kDirection[3] = {1.0f, -1.0f, 0.0f};
  // The raw change of bar k enters (sign 1) or leaves (sign -1) the sum of its class.
  auto move = [&](int k, float sign) {
    const float change = static_cast<float>(static_cast<std::int64_t>(s.close[k]) - s.close[k - 1]);
    const int c = upDown[k] == kUp ? 0 : upDown[k] == kDown ? 1 : 2;
    sums[c] += sign * change * kDirection[c];
  };
  int lastSplit = -1;
  for (int i = 1; i < count; ++i) {
    if (inWindow && IsSplitBar(s, i)) lastSplit = i;
    move(i, 1.0f);
    if (i < n) continue;
    if (lastSplit >= 0) CalcRiseFallSums(barKind, s, i, n, rises, falls);
    const float both = rises + falls;
    rec.value[i] = both == 0.0f ? 100.0f : rises / both * 100.0f;
    const int oldest = i - n + 1;
    move(oldest, -1.0f);
    // The split bar's own change needs the adjusted sums until it has left the window.
    if (lastSplit < oldest) lastSplit = -1;
  }
}

void CKChartIndicators::CalcRiseFallSums(int barKind, const KChartSeries& s, int last, int n,
                                         float& rises, float& falls) {
  rises = falls = 0.0f;
  if (n <= 0 || last >= SeriesBarCount(s) || last - n < 0) return;
  const bool inWindow = AdjustsInWindow(s);
  float factor = 1.0f;
  for (int k = last; k >= last - n; --k) {
    workA[k] = static_cast<float>(static_cast<double>(s.close[k]) * factor);
    if (inWindow && IsSplitBar(s, k)) factor *= s.splitFactor[k];
  }
  for (int k = last; k > last - n; --k) {
    if (upDown[k] == kUp) rises += workA[k] - workA[k - 1];
    else if (upDown[k] == kDown) falls += workA[k - 1] - workA[k];
  }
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
  HighLowRange(s, k, a, b);
  double sumA = 0.0, sumB = 0.0, sumD = 0.0;
  for (int i = PercentKLookback(k); i < count; ++i) {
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
  CalcUpDownFlags(barKind == 0 ? 1 : 0, s);
  for (IndicatorRec& rec : volumeRatio) CalcVolumeRatio(barKind, s, rec);
}

void CKChartIndicators::CalcPsychoLines(int barKind, const KChartSeries& s) {
  CalcUpDownFlags(barKind == 0 ? 1 : 0, s);
  CalcPsychoLine(barKind, s, psychoLine);
  // The price-move line is the RSI formula over its own period.
  CalcUpDownFlags(1, s);
  CalcRsi(barKind, s, priceMovePsycho);
}

void CKChartIndicators::UpdateRsi(int barKind, const KChartSeries& s) {
  CalcUpDownFlags(1, s);
  CalcRsi(barKind, s, rsi);
}

void CKChartIndicators::CalcRcis(int barKind, const KChartSeries& s) {
  // CalcRci on each record, with the closes ordered once for the three.
  CloseOrder order;
  OrderCloses(s, order);
  for (IndicatorRec& rec : rci) RciLine(s, order, rec.period, rec.value);
}

void CKChartIndicators::UpdateStochastics(int barKind, const KChartSeries& s) {
  std::fill_n(stochastics.percentK, kChartBars, 0.0f);
  std::fill_n(stochastics.percentD, kChartBars, 0.0f);
  std::fill_n(stochastics.slowD, kChartBars, 0.0f);
  CalcStochastics(s, stochastics);
}
