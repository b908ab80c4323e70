// The windowed lines computed on sliding windows give, to the bit, what scanning every window
// afresh gives. The scans below are the reference: each window ranked or searched on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "chart/engine/chart_indicators.h"
#include "chart/engine/indicator_lines.h"

namespace {

// Values an output array holds before a routine runs, so bars it must leave alone are checked too.
constexpr unsigned char kUntouched = 0x5A;

// Random series of every length, in kinds that stress ties, flat stretches, zero bars without
// trading, negative prices, damaged extremes and rights-offs of every sort.
class SeriesSource {
 public:
  explicit SeriesSource(unsigned seed) : random_(seed) {}

  // The kind and the length are drawn once for the whole series. Each draw moves the one generator
  // on, so adding, dropping or reordering a Pick changes this series and those after it, and with
  // them the digests the last test expects.
  KChartSeries Next() {
    KChartSeries s{};
    const int kind = Pick(0, 5);
    const int count = Pick(0, kChartBars);
    int close = kind == 3 ? Pick(-40, 40) : Pick(1, 3000);
    for (int i = 0; i < count; ++i) {
      switch (kind) {
        case 0: close = std::max(1, close + Pick(-30, 30)); break;  // a random walk
        case 1: close = Pick(0, 3); break;                           // many ties
        case 2: break;                                               // flat
        case 3: close += Pick(-5, 5); break;                         // through zero and below
        // One bar in ten closes at 0; from there the next bar with a price lies between 1 and 10.
        case 4: close = Pick(0, 9) == 0 ? 0 : std::max(1, close + Pick(-10, 10)); break;
        default: close = Pick(-1000, 1000); break;
      }
      s.date[i] = 20240101 + i;
      s.open[i] = s.close[i] = close;
      s.high[i] = close + (kind == 2 ? 0 : Pick(0, 3));
      s.low[i] = close - (kind == 2 ? 0 : Pick(0, 3));
      if (kind == 4 && close == 0) s.open[i] = s.high[i] = s.low[i] = 0;  // a bar without trading
      if (kind == 5 && Pick(0, 4) == 0) std::swap(s.high[i], s.low[i]);  // damaged: high below low
      // A volume that is not a number stays in a running sum even after its bar has left the
      // window, since NaN minus NaN is NaN; routine and reference must both carry it on.
      s.volume[i] = kind == 5 && Pick(0, 30) == 0 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(Pick(0, 5000));
      s.splitFactor[i] = Pick(0, 15) == 0 ? Factor() : 1.0f;
    }
    s.count = static_cast<std::int16_t>(count);
    if (Pick(0, 40) == 0) s.count = Pick(0, 1) == 0 ? -1 : 250;  // a damaged count: no bars
    s.rightsAdjusted = Pick(0, 3) == 0 ? 1 : 0;
    return s;
  }

  // Periods 1..100 with the edges: below 1, longer than the series, the whole series.
  std::vector<int> Periods(int count) {
    std::vector<int> periods = {-3, 0, count, count + 1, kChartBars, kChartBars + 1};
    for (int n = 1; n <= 100; ++n) periods.push_back(n);
    return periods;
  }

  // Both ends are included. The standard leaves the distribution's algorithm to the library, so a
  // seed repeats its series only under the same standard library, which the digests rely on.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  float Factor() {
    const float factors[] = {0.5f,  2.0f, 1.0f / 3.0f, 0.1f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), 1e-30f};
    // The upper bound is the last index of the nine factors and has to move with the list.
    return factors[Pick(0, 8)];
  }

  std::mt19937 random_;
};

// Bit for bit, but any two values that are not numbers are alike: which of several such operands
// a product passes on is the compiler's choice, not the routine's.
bool SameValue(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// More specialised than the template below, so float arrays come here, where NaNs of different
// bits pass as equal. It still tells 0.0 from -0.0, and it goes over the whole array, so a write
// past the last bar is found too.
template <std::size_t N>
bool SameBits(const float (&a)[N], const float (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (!SameValue(a[i], b[i])) return false;
  return true;
}

template <typename T, std::size_t N>
bool SameBits(const T (&a)[N], const T (&b)[N]) {
  return std::memcmp(a, b, sizeof a) == 0;
}

// Done to the routine's array and the expected one alike: bars neither writes then compare equal,
// and a bar only one of them writes stands out. It needs the array itself, as a pointer would give
// the wrong size.
template <typename T, std::size_t N>
void Untouched(T (&a)[N]) {
  std::memset(a, kUntouched, sizeof a);
}

// Each window's extremes by a scan from its newest bar, on the newest bar's basis.
void ScanHighLowRange(const KChartSeries& s, int n, float a[kChartBars], float b[kChartBars]) {
  const int count = SeriesBarCount(s);
  // Both arrays stay as they were, so the routine may not write a single bar for such a period.
  if (n < 1 || n > count) return;
  float basis[kChartBars];
  // The newest bar has basis 1, and each split bar passes its factor on to the bars before it.
  // With one factor of 0.5, at bar 10, bars 10 and later keep 1.0 and bars 0 to 9 get 0.5.
  basis[count - 1] = 1.0f;
  const bool inWindow = AdjustsInWindow(s);
  for (int k = count - 1; k > 0; --k)
    basis[k - 1] = inWindow && IsSplitBar(s, k) ? basis[k] * s.splitFactor[k] : basis[k];
  for (int i = count - 1; i >= n - 1; --i) {
    // Only a strictly greater or smaller value replaces the start. A start that is not a number is
    // therefore kept, for no comparison with it holds, while one met further back is passed over;
    // scanning from the oldest bar would give other results.
    double high = static_cast<double>(s.high[i]) * basis[i];
    double low = static_cast<double>(s.low[i]) * basis[i];
    for (int k = i - 1; k > i - n; --k) {
      const double h = static_cast<double>(s.high[k]) * basis[k];
      const double l = static_cast<double>(s.low[k]) * basis[k];
      if (h > high) high = h;
      if (l < low) low = l;
    }
    // Subtracted in double and rounded once; rounding the operands first could change the last
    // bit.
    a[i] = static_cast<float>(static_cast<double>(s.close[i]) * basis[i] - low);
    b[i] = static_cast<float>(high - low);
  }
}

// The new-price states with every reference found by walking the record back.
void WalkBackNewPriceBars(const KChartSeries& s, int lines, NewPriceRec& rec) {
  const CKChartIndicators block{};
  const int count = SeriesBarCount(s);
  std::fill_n(rec.state, count, std::uint16_t{0});
  std::fill_n(rec.top, count, 0);
  std::fill_n(rec.bottom, count, 0);
  // FindNewPriceRef is given only the record, the bar and the state, so the number of lines must
  // be in the record before the loop.
  rec.lines = static_cast<std::int16_t>(lines);
  if (count < 1 || lines < 1) return;
  std::int32_t hi = s.close[0], lo = s.close[0];
  rec.top[0] = rec.bottom[0] = s.close[0];
  std::uint16_t state = 0;
  for (int i = 1; i < count; ++i) {
    const std::int32_t cur = s.close[i];
    const bool rising = (state & kNewPriceRising) != 0;
    const bool falling = (state & kNewPriceFalling) != 0;
    // Tested before any price comparison, because closes on either side of a split are on
    // different bases; the lines start anew from this close.
    if (AdjustsInWindow(s) && IsSplitBar(s, i)) {
      state = 0;
      hi = lo = cur;
    } else if (state == 0) {
      // Only one of the two moves, so the first line runs from the starting close to this one. A
      // close equal to the start keeps state 0.
      if (cur > hi) state = 5, hi = cur;
      else if (cur < lo) state = 6, lo = cur;
    } else if (rising && cur > hi) {
      // The end mark goes on the bar before, as this bar opens a new line. lo must take the old
      // top before hi is overwritten: with a line from 100 to 103, a close of 104 gives a line
      // from 103 to 104.
      rec.state[i - 1] |= kNewPriceLineEnds, lo = hi, hi = cur, state = 5;
    } else if (rising && cur < block.FindNewPriceRef(rec, i, state)) {
      // The turn downwards starts at the bottom of the rising line: with a line from 103 to 104
      // and a close of 99 below the reference, the new line runs from 103 down to 99.
      rec.state[i - 1] |= kNewPriceLineEnds, hi = lo, lo = cur, state = 6;
    } else if (rising) {
      state = 1;
    } else if (falling && cur < lo) {
      rec.state[i - 1] |= kNewPriceLineEnds, hi = lo, lo = cur, state = 6;
    } else if (cur > block.FindNewPriceRef(rec, i, state)) {
      rec.state[i - 1] |= kNewPriceLineEnds, lo = hi, hi = cur, state = 5;
    } else {
      state = 2;
    }
    // FindNewPriceRef walks this record back from the next bar, so the bar's entries must be
    // complete before the loop goes on.
    rec.state[i] = state;
    rec.top[i] = hi;
    rec.bottom[i] = lo;
  }
  rec.state[count - 1] |= kNewPriceLineEnds;
}

// The volume ratio with a branch on each bar's class.
void BranchingVolumeRatio(const CKChartIndicators& block, int formula, const KChartSeries& s, int n, float* value) {
  const int count = SeriesBarCount(s);
  std::fill_n(value, count, 0.0f);
  if (n < 1) return;
  double up = 0.0, down = 0.0, unchanged = 0.0, total = 0.0;
  // Gives the sum itself, not a copy, so the same call serves to add a bar and later to take it
  // out. The classes do not change in between, so a bar leaves the sum it entered.
  auto classSum = [&](int bar) -> double& {
    return block.upDown[bar] == 1 ? up : block.upDown[bar] == 255 ? down : unchanged;
  };
  for (int i = 0; i < count; ++i) {
    classSum(i) += s.volume[i];
    total += s.volume[i];
    if (i < n - 1) continue;
    if (formula == 0) {
      // Unchanged volume counts half for each side. With up 600, down 300 and unchanged 200,
      // against is 400 and the ratio 700 * 100 / 400 = 175; the other formula gives (600 - 500) /
      // 1100 * 100, about 9.09.
      const double half = 0.5 * unchanged;
      const double against = half + down;
      // Sums that are not numbers fail this comparison too and give 99999.
      const double v = against >= 0.001 ? (half + up) * 100.0 / against : 99999.0;
      value[i] = static_cast<float>(std::min(v, 99999.0));
    } else {
      value[i] = total == 0.0 ? 100.0f : static_cast<float>((up - (unchanged + down)) / total * 100.0);
    }
    // The oldest bar leaves only after the value is taken, so the next bar finds n - 1 bars in the
    // sums.
    classSum(i - n + 1) -= s.volume[i - n + 1];
    total -= s.volume[i - n + 1];
  }
}

// The RSI with a branch on each bar's class.
void BranchingRsi(CKChartIndicators& block, const KChartSeries& s, int n, float* value) {
  const int count = SeriesBarCount(s);
  std::fill_n(value, count, 0.0f);
  if (count < 2 || n < 1) return;
  // Float sums round at every step, so equal bits need the same order of steps: add the new move,
  // take the value, remove the oldest move.
  float rises = 0.0f, falls = 0.0f;
  auto move = [&](int k, float sign) {
    // The difference is taken in 64 bits, so distant closes cannot overflow. A fall from 100 to 97
    // gives -3, which the subtraction below turns into 3 more in falls.
    const float change = static_cast<float>(static_cast<std::int64_t>(s.close[k]) - s.close[k - 1]);
    if (block.upDown[k] == 1) rises += sign * change;
    else if (block.upDown[k] == 255) falls -= sign * change;
  };
  int lastSplit = -1;
  for (int i = 1; i < count; ++i) {
    if (AdjustsInWindow(s) && IsSplitBar(s, i)) lastSplit = i;
    move(i, 1.0f);
    if (i < n) continue;
    // While a split is remembered, CalcRiseFallSums supplies the sums in place of the running
    // ones.
    if (lastSplit >= 0) block.CalcRiseFallSums(s, block.upDown, i, n, rises, falls);
    const float both = rises + falls;
    value[i] = both == 0.0f ? 100.0f : rises / both * 100.0f;
    move(i - n + 1, -1.0f);
    // A split is remembered for one bar after its move has left, so the sums are found afresh once
    // more before they run on. With n = 3 and a split at bar 10, bar 12 keeps it, bar 13 still
    // recalculates and then forgets it.
    if (lastSplit < i - n + 1) lastSplit = -1;
  }
}

}  // namespace

TEST(SlidingWindows, VolumeRatioAndRsiEqualTheSumsBranchingOnEachBar) {
  SeriesSource source(16);
  auto block = std::make_unique<CKChartIndicators>();
  for (int round = 0; round < 200; ++round) {
    const KChartSeries s = source.Next();
    for (int n : source.Periods(SeriesBarCount(s))) {
      for (int mode : {0, 1}) {
        // Routine and reference read the same classes, so a difference below can come only from
        // the summing.
        block->CalcUpDownFlags(mode, s);
        for (int formula : {0, 1, 2}) {
          IndicatorRec rec;
          float expected[kChartBars];
          Untouched(rec.value);
          Untouched(expected);
          rec.period = static_cast<std::int16_t>(n);
          block->CalcVolumeRatio(formula, s, block->upDown, rec);
          BranchingVolumeRatio(*block, formula, s, n, expected);
          ASSERT_TRUE(SameBits(rec.value, expected)) << "round " << round << " n " << n << " formula " << formula;
        }
      }
      // The RSI finds the classes of mode 1 itself and leaves them for the lines after it.
      IndicatorRec rec;
      float expected[kChartBars];
      Untouched(rec.value);
      Untouched(expected);
      rec.period = static_cast<std::int16_t>(n);
      // Wipes the classes left by the loop above, so an RSI that leaned on them instead of finding
      // its own would fail.
      Untouched(block->upDown);
      block->CalcRsi(s, rec);
      // Must follow CalcRsi, whose classes it reads.
      BranchingRsi(*block, s, n, expected);
      ASSERT_TRUE(SameBits(rec.value, expected)) << "round " << round << " n " << n;
      // Copied first, because CalcUpDownFlags writes over the same row.
      CKChartIndicators::UpDownRow left;
      std::memcpy(left, block->upDown, sizeof left);
      block->CalcUpDownFlags(1, s);
      ASSERT_TRUE(SameBits(left, block->upDown)) << "round " << round << " n " << n;
    }
  }
}

TEST(SlidingWindows, RciEqualsEveryWindowRankedPairwise) {
  SeriesSource source(11);
  for (int round = 0; round < 30; ++round) {
    const KChartSeries s = source.Next();
    const int count = SeriesBarCount(s);
    for (int n : source.Periods(count)) {
      float value[kChartBars], expected[kChartBars];
      Untouched(value);
      Untouched(expected);
      CloseOrder order;
      OrderCloses(s, order);
      RciLine(s, order, n, value);
      std::fill_n(expected, count, 0.0f);
      // Zero for n = 0 and n = 1, where the formula would divide by it. For n = 3 it is 24: fully
      // reversed ranks have squared differences 4 + 0 + 4 = 8, and 1 - 8 * 6 / 24 = -1 gives -100.
      const int d = n * n * n - n;
      if (count >= 2 && n >= 1 && n <= count && d != 0) {
        for (int i = n - 1; i < count; ++i)
          expected[i] = (1.0f - RankDiffSquares(s, i, n) * 6.0f / static_cast<float>(d)) * 100.0f;
      }
      ASSERT_TRUE(SameBits(value, expected)) << "round " << round << " count " << count << " n " << n;
    }
  }
}

TEST(SlidingWindows, HighLowRangeAndStochasticsEqualEveryWindowScanned) {
  SeriesSource source(12);
  for (int round = 0; round < 200; ++round) {
    const KChartSeries s = source.Next();
    for (int n : source.Periods(SeriesBarCount(s))) {
      float a[kChartBars], b[kChartBars], expectedA[kChartBars], expectedB[kChartBars];
      Untouched(a);
      Untouched(b);
      Untouched(expectedA);
      Untouched(expectedB);
      HighLowRange(s, n, a, b);
      ScanHighLowRange(s, n, expectedA, expectedB);
      ASSERT_TRUE(SameBits(a, expectedA) && SameBits(b, expectedB)) << "round " << round << " n " << n;
    }
  }
}

TEST(SlidingWindows, MidPricesEqualEveryWindowScanned) {
  SeriesSource source(13);
  for (int round = 0; round < 200; ++round) {
    const KChartSeries s = source.Next();
    const int count = SeriesBarCount(s);
    for (int n : source.Periods(count)) {
      float line[kChartBars], expected[kChartBars];
      Untouched(line);
      Untouched(expected);
      MidPriceLine(s, n, line);
      if (n >= 1) {
        // Bars before the first full window keep the fill pattern in both arrays, so the routine
        // must leave them alone, unlike the RCI, which sets them to 0.
        for (int i = n - 1; i < count; ++i) expected[i] = MidPrice(s, i, n);
      }
      ASSERT_TRUE(SameBits(line, expected)) << "round " << round << " count " << count << " n " << n;
    }
  }
}

TEST(SlidingWindows, IchimokuLinesEqualTheirMidPrices) {
  SeriesSource source(14);
  for (int round = 0; round < 100; ++round) {
    const KChartSeries s = source.Next();
    const int count = SeriesBarCount(s);
    CKChartIndicators block{};
    IchimokuRec& r = block.ichimoku;
    r.BalConv = static_cast<std::uint16_t>(source.Pick(0, 60));
    r.BalBase = static_cast<std::uint16_t>(source.Pick(0, 100));
    r.BalPrece = static_cast<std::uint16_t>(round % 10 == 0 ? 0xFFFF : source.Pick(0, 100));
    block.UpdateIchimoku(0, s);
    // Computed as int, so a BalPrece of 0xFFFF gives 131070 without wrapping; no bar reaches such
    // a window and the line is expected to be 0 throughout.
    const int conv = r.BalConv, base = r.BalBase, spanB = 2 * r.BalPrece;
    for (int i = 0; i < count; ++i) {
      const float tenkan = conv >= 1 && i >= conv - 1 ? MidPrice(s, i, conv) : 0.0f;
      const float kijun = base >= 1 && i >= base - 1 ? MidPrice(s, i, base) : 0.0f;
      // Needs both windows full: with periods 9 and 26 the first value is at bar 25.
      const float spanA = conv >= 1 && base >= 1 && i >= conv - 1 && i >= base - 1 ? (tenkan + kijun) * 0.5f : 0.0f;
      const float b = spanB >= 2 && i >= spanB - 1 ? MidPrice(s, i, spanB) : 0.0f;
      ASSERT_TRUE(SameValue(r.tenkan[i], tenkan) && SameValue(r.kijun[i], kijun) && SameValue(r.senkouA[i], spanA) &&
                  SameValue(r.senkouB[i], b))
          << "round " << round << " bar " << i;
    }
  }
}

TEST(SlidingWindows, NewPriceBarsEqualReferencesWalkedBack) {
  SeriesSource source(15);
  for (int round = 0; round < 300; ++round) {
    const KChartSeries s = source.Next();
    std::vector<int> lines = source.Periods(SeriesBarCount(s));
    // The largest count of lines the 16-bit field can hold, far more than the bars can form.
    lines.push_back(32767);
    for (int n : lines) {
      NewPriceRec rec, expected;
      std::memset(&rec, kUntouched, sizeof rec);
      std::memset(&expected, kUntouched, sizeof expected);
      rec.lines = static_cast<std::int16_t>(n);
      NewPriceBars(s, n, rec);
      WalkBackNewPriceBars(s, n, expected);
      ASSERT_TRUE(SameBits(rec.state, expected.state) && SameBits(rec.top, expected.top) &&
                  SameBits(rec.bottom, expected.bottom))
          << "round " << round << " lines " << n;
    }
  }
}

namespace {

// A running FNV-1a digest of every value a line gives; values that are not numbers count alike.
class LineDigest {
 public:
  template <typename T, std::size_t N>
  void Add(const T (&values)[N], int count) {
    for (int i = 0; i < count; ++i) {
      T v = values[i];
      if constexpr (std::is_floating_point_v<T>) {
        // One bit pattern for every NaN, as the digest would otherwise depend on which operand the
        // compiler passed on.
        if (std::isnan(v)) v = std::numeric_limits<T>::quiet_NaN();
      }
      unsigned char bytes[sizeof v];
      std::memcpy(bytes, &v, sizeof v);
      // The hash depends on the order of the bytes, so the order of bars, periods and rounds is
      // part of each digest.
      for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ull;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

// The RSI, the price-move line, the close and volume averages with their deviations and the
// classes the RSI leaves, over 3,000 random series at every period, to the last bit as these
// lines have always given them: the digests were taken of the running sums as first written.
TEST(SlidingWindows, RsiAndAveragesKeepTheValuesTheyHaveAlwaysGiven) {
  SeriesSource source(2024);
  auto block = std::make_unique<CKChartIndicators>();
  LineDigest rsi, priceMove, classes, closeAverage, closeDeviation, volumeAverage, volumeDeviation;
  for (int round = 0; round < 3000; ++round) {
    const KChartSeries s = source.Next();
    const int count = SeriesBarCount(s);
    std::vector<int> periods = {-1, 0, 1, 2, 5, 9, 14, 25, 75, count, count + 1};
    // These draws come from the generator that also makes the series, so changing their number
    // changes every later round.
    for (int n = 0; n < 3; ++n) periods.push_back(source.Pick(1, kChartBars));
    for (int n : periods) {
      block->rsi.period = block->priceMovePsycho.period = block->psychoLine.period = static_cast<std::int16_t>(n);
      block->UpdateRsi(0, s);
      rsi.Add(block->rsi.value, count);
      // Taken before CalcPsychoLines runs, so these are the classes as UpdateRsi left them.
      classes.Add(block->upDown, count);
      block->CalcPsychoLines(1, s);
      priceMove.Add(block->priceMovePsycho.value, count);
      MovingAverageRec average;
      average.period = static_cast<std::int16_t>(n);
      block->CalcPriceAverage(s, average);
      closeAverage.Add(average.average, count);
      closeDeviation.Add(average.deviation, count);
      // Writes into the record that held the close averages, which therefore had to be digested
      // first.
      block->CalcAverageDeviation(s, average);
      volumeAverage.Add(average.average, count);
      volumeDeviation.Add(average.deviation, count);
    }
  }
  EXPECT_EQ(rsi.value(), 13105376381926734778ull);
  // The same number as for the RSI: with equal periods both lines must agree bar for bar.
  EXPECT_EQ(priceMove.value(), 13105376381926734778ull);
  EXPECT_EQ(classes.value(), 2883506735168770985ull);
  EXPECT_EQ(closeAverage.value(), 17252080558872763434ull);
  EXPECT_EQ(closeDeviation.value(), 14173382000808615938ull);
  EXPECT_EQ(volumeAverage.value(), 14087910979196795133ull);
  EXPECT_EQ(volumeDeviation.value(), 4935014038620459899ull);
}
