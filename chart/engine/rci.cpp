#include <algorithm>

#include "chart/engine/chart_indicators.h"

namespace {

// Price-rank counts of the bars of a window on raw closes: lower[b] is the number of the window's
// bars closing below bar b, equal[b] the number of its other bars closing at the same price, so
// the price rank of bar b is n - lower[b] - equal[b] / 2, as the pairwise ranking gives it.
struct RankCounts {
  int lower[kChartBars];
  int equal[kChartBars];

  void Rebuild(const std::int32_t* close, int oldest, int last) {
    for (int a = oldest; a <= last; ++a) {
      int below = 0, same = 0;
      for (int b = oldest; b <= last; ++b) {
        below += close[b] < close[a];
        same += close[b] == close[a];
      }
      lower[a] = below;
      equal[a] = same - 1;
    }
  }

  // From the window oldest-1..last-1 to oldest..last: one pass over the window.
  void Slide(const std::int32_t* close, int oldest, int last) {
    const std::int32_t leaving = close[oldest - 1];
    const std::int32_t entering = close[last];
    int below = 0, same = 0;
    for (int b = oldest; b < last; ++b) {
      lower[b] += (entering < close[b]) - (leaving < close[b]);
      equal[b] += (entering == close[b]) - (leaving == close[b]);
      below += close[b] < entering;
      same += close[b] == entering;
    }
    lower[last] = below;
    equal[last] = same;
  }

  // Σ (price rank - date rank)², date rank 1 for the newest bar.
  float Squares(int last, int n) const {
    float sum = 0.0f;
    for (int k = 0; k < n; ++k) {
      const float rank = static_cast<float>(n - lower[last - k]) - 0.5f * static_cast<float>(equal[last - k]);
      const float d = rank - static_cast<float>(k + 1);
      sum += d * d;
    }
    return sum;
  }
};

}  // namespace

float CKChartIndicators::CalcRankDiffSquares(const KChartSeries& s, int last, int n, float& out) const {
  out = 0.0f;
  if (n < 1 || last < 0 || last >= SeriesBarCount(s) || last - n + 1 < 0) return 0.0f;
  const bool inWindow = AdjustsInWindow(s);
  // Entry k is bar last-k: date rank k+1, price adjusted to bar last, price rank counted down from n.
  double price[kChartBars];
  float rank[kChartBars];
  float factor = 1.0f;
  for (int k = 0; k < n; ++k) {
    const int bar = last - k;
    price[k] = static_cast<double>(s.close[bar]) * factor;
    rank[k] = static_cast<float>(n);
    if (inWindow && IsSplitBar(s, bar)) factor *= s.splitFactor[bar];
  }
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (price[a] == price[b]) {
        rank[a] -= 0.5f;
        rank[b] -= 0.5f;
      } else if (price[a] > price[b]) {
        rank[a] -= 1.0f;
      } else {
        rank[b] -= 1.0f;
      }
    }
  }
  float sum = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float d = rank[k] - static_cast<float>(k + 1);
    sum += d * d;
  }
  out = sum;
  return sum;
}

void CKChartIndicators::CalcRci(int barKind, const KChartSeries& s, IndicatorRec& rec) const {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.value, count, 0.0f);
  const int n = rec.period;
  if (count < 2 || n < 1 || n > count) return;
  const int d = n * n * n - n;
  if (d == 0) return;
  const bool inWindow = AdjustsInWindow(s);
  // The counts slide with the window; a rights-off inside it changes the older prices, so such a
  // window is ranked afresh and the counts are rebuilt once it has passed.
  RankCounts counts;
  bool countsValid = false;
  int lastSplit = -1;
  for (int i = 0; i < count; ++i) {
    if (inWindow && IsSplitBar(s, i)) lastSplit = i;
    if (i < n - 1) continue;
    const int oldest = i - n + 1;
    float squares;
    if (lastSplit > oldest) {
      CalcRankDiffSquares(s, i, n, squares);
      countsValid = false;
    } else {
      if (countsValid) counts.Slide(s.close, oldest, i);
      else counts.Rebuild(s.close, oldest, i);
      countsValid = true;
      squares = counts.Squares(i, n);
    }
    rec.value[i] = (1.0f - squares * 6.0f / static_cast<float>(d)) * 100.0f;
  }
}
