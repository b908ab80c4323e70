#include <algorithm>

#include "chart/engine/indicator_lines.h"

namespace {

constexpr std::uint8_t kUp = 1;
constexpr std::uint8_t kDown = 255;

}  // namespace

void UpDownFlags(const KChartSeries& s, int mode, std::uint8_t upDown[kChartBars]) {
  const int count = SeriesBarCount(s);
  const bool inWindow = AdjustsInWindow(s);
  for (int i = 0; i < count; ++i) {
    double reference = s.open[i];
    if (mode == 1 && i > 0) {
      reference = s.close[i - 1];
      if (inWindow && IsSplitBar(s, i)) reference *= s.splitFactor[i];
    }
    // The class as the difference of two comparisons (255 for -1): a random walk's ups and downs
    // cost no mispredicted jump.
    const double close = s.close[i];
    upDown[i] = static_cast<std::uint8_t>((close > reference) - (close < reference));
  }
}

void VolumeRatioLine(const KChartSeries& s, const std::uint8_t upDown[kChartBars], int formula, int n,
                     float value[kChartBars]) {
  const int count = SeriesBarCount(s);
  std::fill_n(value, count, 0.0f);
  if (n < 1) return;
  // The volume sums of the up, down and unchanged bars, indexed by the bar's class so that the
  // running sums need no branch on it; the index is made of comparisons, not chosen by them.
  double sums[3] = {0.0, 0.0, 0.0};
  double total = 0.0;
  auto classOf = [&](int bar) {
    const std::uint8_t c = upDown[bar];
    return (c == kDown) + 2 * ((c != kUp) & (c != kDown));
  };
  for (int i = 0; i < count; ++i) {
    sums[classOf(i)] += s.volume[i];
    total += s.volume[i];
    if (i < VolumeRatioLookback(n)) continue;
    const double up = sums[0], down = sums[1], unchanged = sums[2];
    if (formula == 0) {
      const double half = 0.5 * unchanged;
      const double against = half + down;
      const double ratio = against >= 0.001 ? (half + up) * 100.0 / against : 99999.0;
      value[i] = static_cast<float>(std::min(ratio, 99999.0));
    } else {
      value[i] = total == 0.0 ? 100.0f : static_cast<float>((up - (unchanged + down)) / total * 100.0);
    }
    const int oldest = i - n + 1;
    sums[classOf(oldest)] -= s.volume[oldest];
    total -= s.volume[oldest];
  }
}

void PsychoLine(const KChartSeries& s, const std::uint8_t upDown[kChartBars], int n, float value[kChartBars]) {
  const int count = SeriesBarCount(s);
  std::fill_n(value, count, 0.0f);
  if (n < 1) return;
  int ups = 0;
  for (int i = 0; i < count; ++i) {
    ups += upDown[i] == kUp;
    if (i < PsychoLookback(n)) continue;
    value[i] = static_cast<float>(ups) / static_cast<float>(n) * 100.0f;
    ups -= upDown[i - n + 1] == kUp;
  }
}

namespace {

// The RSI loop of RsiLine; kSplits when split bars are to be adjusted for, so that the common
// series without them runs a loop with no test for them.
template <bool kSplits>
void RsiRun(const KChartSeries& s, int count, int n, std::uint8_t upDown[kChartBars], float prices[kChartBars],
            float value[kChartBars]) {
  // Each bar's part of the rise sum and of the fall sum: its raw change in the sum of its class
  // (a fall negated, which is its subtraction exactly) and a zero in the other, which leaves that
  // sum as it was (neither sum is ever a negative zero). The class is the sign of the raw change
  // but on a split bar, and is taken without a jump, so a random walk's ups and downs cost no
  // mispredicted branches; the sums stay in registers.
  float rise[kChartBars], fall[kChartBars];
  float rises = 0.0f, falls = 0.0f;
  int lastSplit = -1;
  for (int i = 1; i < count; ++i) {
    const std::int64_t change = static_cast<std::int64_t>(s.close[i]) - s.close[i - 1];
    bool up = change > 0, down = change < 0;
    if constexpr (kSplits) {
      if (IsSplitBar(s, i)) {
        lastSplit = i;
        const double reference = static_cast<double>(s.close[i - 1]) * s.splitFactor[i];
        up = s.close[i] > reference;
        down = s.close[i] < reference;
      }
    }
    upDown[i] = static_cast<std::uint8_t>(up - down);
    // Masks, as a conditional here is compiled into a jump around the conversion.
    rise[i] = static_cast<float>(change & -static_cast<std::int64_t>(up));
    fall[i] = static_cast<float>(-change & -static_cast<std::int64_t>(down));
    rises += rise[i];
    falls += fall[i];
    if (i < RsiLookback(n)) continue;
    if constexpr (kSplits) {
      if (lastSplit >= 0) {
        float r, f;
        RiseFallSums(s, upDown, i, n, prices, r, f);
        rises = r;
        falls = f;
      }
    }
    const float both = rises + falls;
    value[i] = both == 0.0f ? 100.0f : rises / both * 100.0f;
    const int oldest = i - n + 1;
    rises -= rise[oldest];
    falls -= fall[oldest];
    // The split bar's own change needs the adjusted sums until it has left the window.
    if constexpr (kSplits) {
      if (lastSplit < oldest) lastSplit = -1;
    }
  }
}

}  // namespace

void RsiLine(const KChartSeries& s, int n, std::uint8_t upDown[kChartBars], float prices[kChartBars],
             float value[kChartBars]) {
  const int count = SeriesBarCount(s);
  if (count < 2 || n < 1) {
    std::fill_n(value, count, 0.0f);
    UpDownFlags(s, 1, upDown);
    return;
  }
  // The bars before the first value; the run writes every later one.
  std::fill_n(value, std::min(count, RsiLookback(n)), 0.0f);
  upDown[0] = s.close[0] > s.open[0] ? kUp : s.close[0] < s.open[0] ? kDown : 0;
  if (HasSplitsToAdjust(s, 1)) RsiRun<true>(s, count, n, upDown, prices, value);
  else RsiRun<false>(s, count, n, upDown, prices, value);
}

void RiseFallSums(const KChartSeries& s, const std::uint8_t upDown[kChartBars], int last, int n,
                  float prices[kChartBars], float& rises, float& falls) {
  rises = falls = 0.0f;
  if (n <= 0 || last >= SeriesBarCount(s) || last - n < 0) return;
  const bool inWindow = AdjustsInWindow(s);
  float factor = 1.0f;
  for (int k = last; k >= last - n; --k) {
    prices[k] = static_cast<float>(static_cast<double>(s.close[k]) * factor);
    if (inWindow && IsSplitBar(s, k)) factor *= s.splitFactor[k];
  }
  for (int k = last; k > last - n; --k) {
    if (upDown[k] == kUp) rises += prices[k] - prices[k - 1];
    else if (upDown[k] == kDown) falls += prices[k - 1] - prices[k];
  }
}

