#include <algorithm>

#include "chart/engine/chart_indicators.h"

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
  double up = 0.0, down = 0.0, unchanged = 0.0, total = 0.0;
  auto classSum = [&](int bar) -> double& {
    return upDown[bar] == kUp ? up : upDown[bar] == kDown ? down : unchanged;
  };
  for (int i = 0; i < count; ++i) {
    classSum(i) += s.volume[i];
    total += s.volume[i];
    if (i < n - 1) continue;
    if (formula == 0) {
      const double half = 0.5 * unchanged;
      const double against = half + down;
      const double value = against >= 0.001 ? (half + up) * 100.0 / against : 99999.0;
      rec.value[i] = static_cast<float>(std::min(value, 99999.0));
    } else {
      rec.value[i] = total == 0.0 ? 100.0f : static_cast<float>((up - (unchanged + down)) / total * 100.0);
    }
    const int oldest = i - n + 1;
    classSum(oldest) -= s.volume[oldest];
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
  float rises = 0.0f, falls = 0.0f;
  // The raw change of bar k enters (sign 1) or leaves (sign -1) the sum of its class.
  auto move = [&](int k, float sign) {
    const float change = static_cast<float>(static_cast<std::int64_t>(s.close[k]) - s.close[k - 1]);
    if (upDown[k] == kUp) rises += sign * change;
    else if (upDown[k] == kDown) falls -= sign * change;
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

void CKChartIndicators::CalcHighLowRange(const KChartSeries& s, int n, float a[kChartBars],
                                         float b[kChartBars]) const {
  const int count = SeriesBarCount(s);
  if (n < 1 || n > count) return;
  // basis[k]: the factor that puts bar k on the newest bar's prices (the rights-offs of newer bars).
  float basis[kChartBars];
  basis[count - 1] = 1.0f;
  const bool inWindow = AdjustsInWindow(s);
  for (int k = count - 1; k > 0; --k)
    basis[k - 1] = inWindow && IsSplitBar(s, k) ? basis[k] * s.splitFactor[k] : basis[k];
  for (int i = count - 1; i >= n - 1; --i) {
    double high = static_cast<double>(s.high[i]) * basis[i];
    double low = static_cast<double>(s.low[i]) * basis[i];
    for (int k = i - 1; k > i - n; --k) {
      const double h = static_cast<double>(s.high[k]) * basis[k];
      const double l = static_cast<double>(s.low[k]) * basis[k];
      if (h > high) high = h;
      if (l < low) low = l;
    }
    a[i] = static_cast<float>(static_cast<double>(s.close[i]) * basis[i] - low);
    b[i] = static_cast<float>(high - low);
  }
}

void CKChartIndicators::CalcStochastics(const KChartSeries& s, StochasticsRec& rec) {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.percentK, count, 0.0f);
  std::fill_n(rec.percentD, count, 0.0f);
  std::fill_n(rec.slowD, count, 0.0f);
  const int k = rec.K;
  const int d = rec.D;
  if (k < 1 || d < 1 || k > count) return;
  CalcHighLowRange(s, k, workA, workB);
  double sumA = 0.0, sumB = 0.0, sumD = 0.0;
  for (int i = k - 1; i < count; ++i) {
    rec.percentK[i] = workB[i] == 0.0f ? 100.0f : workA[i] / workB[i] * 100.0f;
    sumA += workA[i];
    sumB += workB[i];
    if (i < k + d - 2) continue;
    rec.percentD[i] = sumB == 0.0 ? 100.0f : static_cast<float>(sumA / sumB * 100.0);
    sumD += rec.percentD[i];
    // Until D values of %D exist this is a partial average over the ones there are.
    rec.slowD[i] = static_cast<float>(sumD / d);
    const int oldest = i - d + 1;
    sumA -= workA[oldest];
    sumB -= workB[oldest];
    sumD -= rec.percentD[oldest];
  }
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
  for (IndicatorRec& rec : rci) CalcRci(barKind, s, rec);
}

void CKChartIndicators::UpdateStochastics(int barKind, const KChartSeries& s) {
  std::fill_n(stochastics.percentK, kChartBars, 0.0f);
  std::fill_n(stochastics.percentD, kChartBars, 0.0f);
  std::fill_n(stochastics.slowD, kChartBars, 0.0f);
  CalcStochastics(s, stochastics);
}
