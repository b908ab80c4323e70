#include <algorithm>

#include "chart/engine/chart_indicators.h"
#include "chart/engine/indicator_lines.h"

namespace {

// The rank differences of a sliding window of raw closes, kept as sums so that a bar entering or
// leaving costs a few counts over the price order instead of a pass over the window.
//
// With g(b) = Σ sgn(close b - close c) over the window's bars c, the doubled price rank of bar b
// is n + 1 - g(b) (n minus the lower prices minus half the equal ones, doubled) and its doubled
// date rank 2 (last - b + 1). So 4 Σ (price rank - date rank)² = Σ (C + 2b - g(b))² with
// C = n - 1 - 2 last, which takes Σ b, Σ b², Σ b g(b) and Σ g(b)² (Σ g(b) is 0). Everything is
// an integer, and the sum the pairwise ranking adds up in float is a multiple of 1/4 below 2^22,
// so both are exact and equal.
class RankWindow {
 public:
  explicit RankWindow(const CloseOrder& order) : slot_(order.slot), slots_(order.slots) { Clear(); }

  void Clear() {
    std::fill_n(tree_, slots_ + 1, 0);
    std::fill_n(exact_, slots_ + 1, 0);
    size_ = 0;
    sumB_ = sumB2_ = sumBG_ = sumG2_ = 0;
  }

  void Insert(int bar) {
    Account(bar, 1);
    Add(bar, 1);
  }

  void Remove(int bar) {
    Add(bar, -1);
    Account(bar, -1);
  }

  // Σ (price rank - date rank)² of the window, which holds bars last-n+1..last.
  float Squares(int last, int n) const {
    const std::int64_t c = n - 1 - 2 * last;
    const std::int64_t quadruple = n * c * c + 4 * c * sumB_ + 4 * sumB2_ - 4 * sumBG_ + sumG2_;
    return static_cast<float>(quadruple) * 0.25f;
  }

 private:
  // A count of bars and the sum of their numbers in one word (the sum stays below 2^16).
  static constexpr int kCountShift = 32;
  static constexpr std::int64_t kSumMask = (std::int64_t{1} << kCountShift) - 1;
  static constexpr std::int64_t Entry(int bar) { return (std::int64_t{1} << kCountShift) + bar; }

  // The sums as bar enters (sign 1) or leaves (-1), counted over the window without it: g(bar) =
  // below - above; each bar above gains 1 in g, each below loses 1, and Σ g of those above is
  // above × (below + equal), of those below -below × (above + equal).
  void Account(int bar, int sign) {
    std::int64_t lower = 0;
    for (int k = slot_[bar] - 1; k > 0; k &= k - 1) lower += tree_[k];
    const std::int64_t same = exact_[slot_[bar]];
    const std::int64_t below = lower >> kCountShift;
    const std::int64_t equal = same >> kCountShift;
    const std::int64_t above = size_ - below - equal;
    const std::int64_t sumBelow = lower & kSumMask;
    const std::int64_t sumAbove = sumB_ - sumBelow - (same & kSumMask);
    const std::int64_t g = below - above;
    sumG2_ += sign * (2 * (above * (below + equal) + below * (above + equal)) + above + below + g * g);
    sumBG_ += sign * (sumAbove - sumBelow + bar * g);
  }

  void Add(int bar, int sign) {
    const std::int64_t entry = sign * Entry(bar);
    for (int k = slot_[bar]; k <= slots_; k += k & -k) tree_[k] += entry;
    exact_[slot_[bar]] += entry;
    size_ += sign;
    sumB_ += sign * bar;
    sumB2_ += sign * bar * bar;
  }

  const std::uint8_t* slot_;
  int slots_;
  std::int64_t tree_[kChartBars + 1];   // Fenwick sums over the price order of the window's entries
  std::int64_t exact_[kChartBars + 1];  // the window's entries at each price
  int size_ = 0;
  std::int64_t sumB_ = 0, sumB2_ = 0, sumBG_ = 0, sumG2_ = 0;
};

}  // namespace

float RankDiffSquares(const KChartSeries& s, int last, int n) {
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
  return sum;
}

void OrderCloses(const KChartSeries& s, CloseOrder& order) {
  // A radix sort by bytes, skipping the bytes all closes share.
  const int count = SeriesBarCount(s);
  std::uint32_t key[kChartBars];
  std::uint32_t all = 0xFFFFFFFFu, any = 0;
  for (int b = 0; b < count; ++b) {
    key[b] = static_cast<std::uint32_t>(s.close[b]) ^ 0x80000000u;
    all &= key[b];
    any |= key[b];
  }
  std::uint8_t bars[kChartBars], sorted[kChartBars];
  for (int b = 0; b < count; ++b) bars[b] = static_cast<std::uint8_t>(b);
  for (int shift = 0; shift < 32; shift += 8) {
    if (((all ^ any) >> shift & 0xFF) == 0) continue;
    int start[257] = {};
    for (int b = 0; b < count; ++b) ++start[(key[b] >> shift & 0xFF) + 1];
    for (int d = 0; d < 256; ++d) start[d + 1] += start[d];
    for (int k = 0; k < count; ++k) sorted[start[key[bars[k]] >> shift & 0xFF]++] = bars[k];
    std::copy_n(sorted, count, bars);
  }
  order.slots = 0;
  for (int k = 0; k < count; ++k) {
    if (k == 0 || key[bars[k]] != key[bars[k - 1]]) ++order.slots;
    order.slot[bars[k]] = static_cast<std::uint8_t>(order.slots);
  }
}

void RciLine(const KChartSeries& s, const CloseOrder& order, int n, float value[kChartBars]) {
  const int count = SeriesBarCount(s);
  std::fill_n(value, count, 0.0f);
  if (count < 2 || n < 1 || n > count) return;
  const int d = n * n * n - n;
  if (d == 0) return;
  const bool inWindow = AdjustsInWindow(s);
  // The window slides over the raw closes; a rights-off inside it changes the older prices, so
  // such a window is ranked afresh, and the sliding window is filled again once it has passed.
  RankWindow window(order);
  bool windowValid = true;
  int lastSplit = -1;
  for (int i = 0; i < count; ++i) {
    if (inWindow && IsSplitBar(s, i)) lastSplit = i;
    const int oldest = i - n + 1;
    if (lastSplit > std::max(oldest, 0)) {
      windowValid = false;
    } else if (!windowValid) {
      window.Clear();
      for (int b = oldest; b <= i; ++b) window.Insert(b);
      windowValid = true;
    } else {
      if (oldest > 0) window.Remove(oldest - 1);
      window.Insert(i);
    }
    if (i < RciLookback(n)) continue;
    const float squares = windowValid ? window.Squares(i, n) : RankDiffSquares(s, i, n);
    value[i] = (1.0f - squares * 6.0f / static_cast<float>(d)) * 100.0f;
  }
}

float CKChartIndicators::CalcRankDiffSquares(const KChartSeries& s, int last, int n, float& out) const {
  out = RankDiffSquares(s, last, n);
  return out;
}

void CKChartIndicators::CalcRci(int barKind, const KChartSeries& s, IndicatorRec& rec) const {
  CloseOrder order;
  OrderCloses(s, order);
  RciLine(s, order, rec.period, rec.value);
}
