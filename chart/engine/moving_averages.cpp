#include <algorithm>
#include <cstdint>

#include "chart/engine/chart_indicators.h"

namespace {

float Deviation(float value, float average) {
  return average == 0.0f ? 0.0f : (value - average) * 100.0f / average;
}

// The n-bar average of value(i) and its deviation into rec, with a running sum of type Sum. While
// a split bar lies inside the window (splitAt(i) marks them), resum(i) gives the window's sum
// again, adjusted; a split on the window's oldest bar changes nothing inside it. Whole values are
// summed as whole numbers: the sum of a window of 32-bit values is exact in a double too, so the
// averages are the same to the bit, and an integer addition does not hold the next bar up as a
// floating one does.
template <typename Sum, typename Value, typename SplitAt, typename Resum>
void RunningAverage(int count, Value value, SplitAt splitAt, Resum resum, MovingAverageRec& rec) {
  const int n = rec.period;
  // The bars before the first average; the loop writes every later one.
  const int lookback = n < 1 ? count : std::min(count, n - 1);
  std::fill_n(rec.average, lookback, 0.0f);
  std::fill_n(rec.deviation, lookback, 0.0f);
  if (n < 1) return;
  const double scale = 1.0 / n;
  Sum sum = 0;
  int lastSplit = -1;
  for (int i = 0; i < count; ++i) {
    sum += value(i);
    if (splitAt(i)) lastSplit = i;
    if (i < n - 1) continue;
    if (lastSplit >= 0) sum = resum(i);
    const float average = static_cast<float>(static_cast<double>(sum) * scale);
    rec.average[i] = average;
    rec.deviation[i] = Deviation(static_cast<float>(value(i)), average);
    const int oldest = i - n + 1;
    sum -= value(oldest);
    if (lastSplit <= oldest) lastSplit = -1;
  }
}

// Change rate and mark of value(i) against the previous bar's average m, from bar rec.period on.
template <typename Value, typename Rate>
void ChangeMarks(int count, Value value, const MovingAverageRec& m, Rate rate, ChangeRateRec& rec) {
  std::fill_n(rec.mark, count, std::uint8_t{0});
  std::fill_n(rec.changeRate, count, 0.0f);
  if (rec.period < 1) return;
  const float percent = static_cast<float>(rec.markPercent);
  for (int i = rec.period; i < count; ++i) {
    const float previous = m.average[i - 1];
    const float v = value(i);
    rec.changeRate[i] = previous == 0.0f ? 0.0f : rate(v, previous);
    rec.mark[i] = percent * previous * 0.01f <= v ? 1 : 0;
  }
}

}  // namespace

double CKChartIndicators::SumAdjustedCloses(const KChartSeries& s, int last, int n) const {
  if (n <= 0 || last < 0 || last >= SeriesBarCount(s) || last - n + 1 < 0) return 0.0;
  const bool inWindow = AdjustsInWindow(s);
  double sum = 0.0;
  float factor = 1.0f;
  for (int k = last; k > last - n; --k) {
    sum += static_cast<double>(s.close[k]) * factor;
    if (inWindow && IsSplitBar(s, k)) factor *= s.splitFactor[k];
  }
  return sum;
}

void CKChartIndicators::CalcPriceAverage(const KChartSeries& s, MovingAverageRec& rec) const {
  const int n = rec.period;
  if (HasSplitsToAdjust(s, 0)) {
    RunningAverage<double>(
        SeriesBarCount(s), [&](int i) { return static_cast<double>(s.close[i]); },
        [&](int i) { return IsSplitBar(s, i); }, [&](int i) { return SumAdjustedCloses(s, i, n); }, rec);
  } else {
    RunningAverage<std::int64_t>(
        SeriesBarCount(s), [&](int i) { return static_cast<std::int64_t>(s.close[i]); },
        [](int) { return false; }, [](int) { return std::int64_t{0}; }, rec);
  }
}

void CKChartIndicators::CalcAverageDeviation(const KChartSeries& s, MovingAverageRec& rec) const {
  RunningAverage<double>(
      SeriesBarCount(s), [&](int i) { return static_cast<double>(s.volume[i]); },
      [](int) { return false; }, [](int) { return 0.0; }, rec);
}

void CKChartIndicators::CalcPriceAverages(const KChartSeries& s) {
  for (MovingAverageRec& rec : priceAverage) CalcPriceAverage(s, rec);
  MovingAverageRec m;
  m.period = priceChange.period;
  CalcPriceAverage(s, m);
  ChangeMarks(
      SeriesBarCount(s), [&](int i) { return static_cast<float>(s.close[i]); }, m,
      [](float v, float previous) { return (v - previous) / previous * 100.0f; }, priceChange);
  CalcPriceAverage(s, average25);
}

void CKChartIndicators::CalcVolumeAverages(const KChartSeries& s) {
  for (MovingAverageRec& rec : volumeAverage) CalcAverageDeviation(s, rec);
  const int count = SeriesBarCount(s);
  MovingAverageRec m;
  m.period = volumeChange.period;
  CalcAverageDeviation(s, m);
  ChangeMarks(
      count, [&](int i) { return s.volume[i]; }, m,
      [](float v, float previous) { return v / previous * 100.0f; }, volumeChange);
  // The 25-bar record's second array carries the volume average for the reverse-watch curve.
  m.period = average25.period;
  CalcAverageDeviation(s, m);
  std::copy_n(m.average, count, average25.deviation);
}
