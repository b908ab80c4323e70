/*
 * Derives mid-price lines, new-price lines and Kagi lines from a series and writes them into the
 * records passed. Mid prices scale the older bars of a window by the rights-offs inside it,
 * whereas the new-price and Kagi passes over a raw series start afresh at a split bar from its own
 * close. The new-price pass runs forward once, each bar building on the state, top and bottom of
 * the earlier ones. Kagi needs two passes: the first places the turns, the second fills the bars
 * between them and assigns the kinds.
 */
#include <algorithm>

#include "chart/engine/chart_indicators.h"
#include "chart/engine/indicator_lines.h"
#include "chart/engine/window_extremes.h"

float MidPrice(const KChartSeries& s, int last, int n) {
  if (last < 0 || last >= SeriesBarCount(s)) return 0.0f;
  double high = s.high[last];
  double low = s.low[last];
  if (n <= 1) return static_cast<float>((low + high) * 0.5);
  if (last - n + 1 < 0) return 0.0f;
  const bool inWindow = AdjustsInWindow(s);
  float factor = 1.0f;
  // The newest bar has already seeded the extremes; the loop still visits it because its split
  // factor applies to the bars before it.
  for (int k = last; k > last - n; --k) {
    if (k < last) {
      const double h = static_cast<double>(s.high[k]) * factor;
      const double l = static_cast<double>(s.low[k]) * factor;
      if (h > high) high = h;
      if (l < low) low = l;
    }
    if (inWindow && IsSplitBar(s, k)) factor *= s.splitFactor[k];
  }
  return static_cast<float>((low + high) * 0.5);
}

void MidPriceLine(const KChartSeries& s, int n, float line[kChartBars]) {
  const int count = SeriesBarCount(s);
  if (n < 1 || n > count) return;
  const bool inWindow = AdjustsInWindow(s);
  // The extremes of all windows on the raw prices; a window with a rights-off after its oldest
  // bar adjusts its older bars, so it is scanned on its own. The bars past count are zeroed
  // only because the compiler cannot see that no window reads them.
  double high[kChartBars] = {}, low[kChartBars] = {}, highest[kChartBars], lowest[kChartBars];
  std::copy_n(s.high, count, high);
  std::copy_n(s.low, count, low);
  WindowExtremes(high, low, count, n, highest, lowest);
  int lastSplit = -1;
  for (int i = 0; i < count; ++i) {
    if (inWindow && IsSplitBar(s, i)) lastSplit = i;
    if (i < MidPriceLookback(n)) continue;
    // A split on the window's oldest bar affects only bars outside it. With n = 3 at bar 10, a
    // split on bar 9 or 10 needs the adjusted scan, one on bar 8 does not.
    line[i] = lastSplit > i - n + 1 ? MidPrice(s, i, n) : static_cast<float>((lowest[i] + highest[i]) * 0.5);
  }
}

float CKChartIndicators::CalcMidPrice(const KChartSeries& s, int last, int n) const { return MidPrice(s, last, n); }

void CKChartIndicators::CalcIchimoku(const KChartSeries& s, IchimokuRec& rec) const {
  const int count = SeriesBarCount(s);
  // MidPriceLine leaves the bars before its look-back untouched, and all of them when the period
  // does not fit, so the zeros must be laid down first.
  std::fill_n(rec.kijun, count, 0.0f);
  std::fill_n(rec.tenkan, count, 0.0f);
  std::fill_n(rec.senkouA, count, 0.0f);
  std::fill_n(rec.senkouB, count, 0.0f);
  const int base = rec.BalBase;
  const int conv = rec.BalConv;
  MidPriceLine(s, conv, rec.tenkan);
  MidPriceLine(s, base, rec.kijun);
  if (conv >= 1 && base >= 1) {
    // Starts where both lines have values, as an earlier bar would average a price with a zero:
    // periods 9 and 26 give bar 25. The result stays on the bar it is computed from, without a
    // shift ahead.
    for (int i = std::max(MidPriceLookback(conv), MidPriceLookback(base)); i < count; ++i)
      rec.senkouA[i] = (rec.tenkan[i] + rec.kijun[i]) * 0.5f;
  }
  // Span B looks back twice the leading period.
  if (rec.BalPrece >= 1) MidPriceLine(s, 2 * rec.BalPrece, rec.senkouB);
}

std::int32_t CKChartIndicators::FindNewPriceRef(const NewPriceRec& rec, int bar, std::uint16_t direction) const {
  if (bar < 1 || bar > kChartBars) return 0;
  const bool rising = (direction & kNewPriceRising) != 0;
  const std::uint16_t sameRun = rising ? kNewPriceRising : kNewPriceFalling;
  const std::uint16_t otherRun = rising ? kNewPriceFalling : kNewPriceRising;
  std::int32_t result = 0;
  int found = 0;
  // Walks back from the bar before, counting new lines of the same run. It ends at the lines-th of
  // them, at a bar without a state, or at the first bar of the opposite run, whose edge is then
  // the answer.
  for (int k = bar - 1; k >= 1; --k) {
    const std::uint16_t state = rec.state[k];
    if (found >= rec.lines || (state & 0x7) == 0) return result;
    const std::int32_t edge = rising ? rec.bottom[k] : rec.top[k];
    if ((state & sameRun) != 0 && (state & kNewPriceNewLine) != 0) {
      result = edge;
      ++found;
    } else if ((state & otherRun) != 0) {
      return edge;
    }
  }
  return result;
}

namespace {

// The run of lines of the newest bar: its new-line bars, oldest first, and the bar before it, so
// the price a reversal must break (FindNewPriceRef's answer) is found without walking the run back.
class NewPriceRun {
 public:
  // Bar bar took state after the bar before it had previous.
  void Enter(int bar, std::uint16_t previous, std::uint16_t state) {
    if ((state & kNewPriceNewLine) == 0) return;
    // No direction in common with the previous bar means a reversal or a start from state 0, so
    // the lines of the old run are dropped.
    if ((previous & state & (kNewPriceRising | kNewPriceFalling)) == 0) {
      lines_ = 0;
      before_ = bar - 1;
    }
    newLines_[lines_++] = bar;
  }

  // The bottom (top) of the lines-th newest line of a rising (falling) run; with fewer lines, the
  // bottom (top) of the bar before the run when that bar is of the opposite run, else of the
  // run's first line.
  std::int32_t Reference(const NewPriceRec& rec, int lines, std::uint16_t direction) const {
    const bool rising = (direction & kNewPriceRising) != 0;
    const std::int32_t* edge = rising ? rec.bottom : rec.top;
    // With lines = 3 and new lines on bars 4, 6, 9 and 12, index 4 - 3 = 1 picks bar 6.
    if (lines_ >= lines) return edge[newLines_[lines_ - lines]];
    const std::uint16_t otherRun = rising ? kNewPriceFalling : kNewPriceRising;
    if (before_ >= 1 && (rec.state[before_] & otherRun) != 0) return edge[before_];
    return edge[newLines_[0]];
  }

 private:
  int newLines_[kChartBars];
  int lines_ = 0;
  int before_ = 0;
};

}  // namespace

void NewPriceBars(const KChartSeries& s, int lines, NewPriceRec& rec) {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.state, count, std::uint16_t{0});
  std::fill_n(rec.top, count, 0);
  std::fill_n(rec.bottom, count, 0);
  if (count < 1 || lines < 1) return;
  const bool inWindow = AdjustsInWindow(s);
  constexpr std::uint16_t kNewRising = kNewPriceNewLine | kNewPriceRising;
  constexpr std::uint16_t kNewFalling = kNewPriceNewLine | kNewPriceFalling;
  std::int32_t hi = s.close[0];
  std::int32_t lo = s.close[0];
  rec.top[0] = rec.bottom[0] = s.close[0];
  std::uint16_t state = 0;
  NewPriceRun run;
  for (int i = 1; i < count; ++i) {
    const std::int32_t cur = s.close[i];
    const std::uint16_t previous = state;
    // The closes are not rescaled here, so prices across the split cannot be compared; the next
    // line has to start from this close.
    if (inWindow && IsSplitBar(s, i)) {
      state = 0;
      hi = lo = cur;
    } else if (state == 0) {
      if (cur > hi) {
        state = kNewRising;
        hi = cur;
      } else if (cur < lo) {
        state = kNewFalling;
        lo = cur;
      }
    } else if ((state & kNewPriceRising) != 0) {
      if (cur > hi) {
        // The old line's last bar is known only now that bar i starts another. The mark goes into
        // the record alone, not into the running state.
        rec.state[i - 1] |= kNewPriceLineEnds;
        lo = hi;
        hi = cur;
        state = kNewRising;
      } else if (cur < run.Reference(rec, lines, state)) {
        // With lines = 3, closes 100, 105, 110 make two rising lines with bottoms 100 and 105. The
        // reference is 100, so 108 only continues the run, while 99 reverses it with a line from
        // 105 down to 99.
        rec.state[i - 1] |= kNewPriceLineEnds;
        hi = lo;
        lo = cur;
        state = kNewFalling;
      } else {
        state = kNewPriceRising;
      }
    } else {
      if (cur < lo) {
        rec.state[i - 1] |= kNewPriceLineEnds;
        hi = lo;
        lo = cur;
        state = kNewFalling;
      } else if (cur > run.Reference(rec, lines, state)) {
        rec.state[i - 1] |= kNewPriceLineEnds;
        lo = hi;
        hi = cur;
        state = kNewRising;
      } else {
        state = kNewPriceFalling;
      }
    }
    run.Enter(i, previous, state);
    rec.state[i] = state;
    rec.top[i] = hi;
    rec.bottom[i] = lo;
  }
  // No later bar will end the line still open, so the newest bar does.
  rec.state[count - 1] |= kNewPriceLineEnds;
}

void CKChartIndicators::CalcNewPriceBars(const KChartSeries& s, NewPriceRec& rec) const {
  NewPriceBars(s, rec.lines, rec);
}

void CKChartIndicators::CalcKagi(const KChartSeries& s, KagiRec& rec) const {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.flags, count, std::uint16_t{0});
  std::fill_n(rec.price, count, 0);
  if (count < 1 || rec.percent < 1) return;
  const std::int64_t percent = rec.percent;
  const bool inWindow = AdjustsInWindow(s);

  // Pass 1: turns. A line extends while the close keeps its direction and turns when the close
  // moves the reversal amount against the last extreme.
  enum { kNone, kRising, kFalling } direction = kNone;
  rec.price[0] = s.close[0];
  int extreme = 0;
  for (int i = 0; i < count; ++i) {
    if (inWindow && IsSplitBar(s, i)) {
      rec.flags[i] = kKagiSplit;
      rec.price[i] = s.close[i];
      extreme = i;
      direction = kNone;
      continue;
    }
    const std::int64_t cur = s.close[i];
    const std::int64_t x = rec.price[extreme];
    // At 3 percent an extreme of 1000 gives 30, so a turn needs a close above 1030 or below 970.
    // The 64-bit product cannot overflow, and the division drops fractions.
    const std::int64_t amount = percent * x / 100;
    if (cur > x) {
      if (direction == kRising) {
        // The new extreme is stored on the bar where the line turned, not on bar i. At 3 percent,
        // closes 1000, 1040, 1100 turn on bar 1 and leave 1100 there.
        rec.price[extreme] = s.close[i];
      } else if (cur > x + amount) {
        direction = kRising;
        rec.flags[i] |= kKagiTurn;
        rec.price[i] = s.close[i];
        extreme = i;
      }
    } else if (cur < x) {
      if (direction == kFalling) {
        rec.price[extreme] = s.close[i];
      } else if (cur < x - amount) {
        direction = kFalling;
        rec.flags[i] |= kKagiTurn;
        rec.price[i] = s.close[i];
        extreme = i;
      }
    }
  }

  // Pass 2: kinds and fill. Bars before the first turn take the kind of that turn.
  std::uint16_t kind = 0;
  for (int j = 1; j < count; ++j) {
    if ((rec.flags[j] & kKagiTurn) != 0) {
      kind = rec.price[j] > rec.price[0] ? kKagiKindPositive : kKagiKindNegative;
      break;
    }
  }
  std::int32_t peak = rec.price[0];
  std::int32_t trough = rec.price[0];
  std::int32_t previous = rec.price[0];
  for (int i = 0; i < count; ++i) {
    if ((rec.flags[i] & kKagiTurn) != 0) {
      // The peak and trough are still those of earlier lines, as they are updated after the test.
      // After turns at 1100 and 1060 from a start of 1000, a later fall to 1050 breaks the trough
      // 1060 and makes the kind negative.
      if (kind == kKagiKindPositive && rec.price[i] < trough) {
        kind = kKagiKindNegative;
        rec.flags[i] |= kKagiKindChange;
      } else if (kind == kKagiKindNegative && rec.price[i] > peak) {
        kind = kKagiKindPositive;
        rec.flags[i] |= kKagiKindChange;
      }
      if (rec.price[i] > previous) peak = rec.price[i];
      else if (rec.price[i] < previous) trough = rec.price[i];
    } else if ((rec.flags[i] & kKagiSplit) != 0) {
      // The earlier extremes are on another price basis, so both restart here; the kind carries
      // on.
      peak = trough = rec.price[i];
    } else {
      rec.price[i] = previous;
    }
    rec.flags[i] |= kind;
    previous = rec.price[i];
  }
}

// Gives the price of the second turn before bar, or that of a split bar or bar 0 if met sooner; -1
// for a bar outside 1..191. With turns on bars 5 and 9, bar 12 yields the price of bar 5.
std::int32_t CKChartIndicators::FindKagiTurn(const KagiRec& rec, int bar) const {
  if (bar <= 0 || bar > kChartBars) return -1;
  int turns = 0;
  for (int k = bar - 1; k >= 0; --k) {
    if ((rec.flags[k] & kKagiTurn) != 0) ++turns;
    if (turns == 2 || k == 0 || (rec.flags[k] & kKagiSplit) != 0) return rec.price[k];
  }
  return -1;
}

void CKChartIndicators::UpdateIchimoku(int barKind, const KChartSeries& s) { CalcIchimoku(s, ichimoku); }

void CKChartIndicators::UpdateNewPrice(int barKind, const KChartSeries& s) { CalcNewPriceBars(s, newPrice); }

void CKChartIndicators::UpdateKagi(int barKind, const KChartSeries& s) { CalcKagi(s, kagi); }
