#include <algorithm>

#include "chart/engine/chart_indicators.h"

float CKChartIndicators::CalcMidPrice(const KChartSeries& s, int last, int n) const {
  if (last < 0 || last >= SeriesBarCount(s)) return 0.0f;
  double high = s.high[last];
  double low = s.low[last];
  if (n <= 1) return static_cast<float>((low + high) * 0.5);
  if (last - n + 1 < 0) return 0.0f;
  const bool inWindow = AdjustsInWindow(s);
  float factor = 1.0f;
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

void CKChartIndicators::CalcIchimoku(const KChartSeries& s, IchimokuRec& rec) const {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.kijun, count, 0.0f);
  std::fill_n(rec.tenkan, count, 0.0f);
  std::fill_n(rec.senkouA, count, 0.0f);
  std::fill_n(rec.senkouB, count, 0.0f);
  const int base = rec.BalBase;
  const int conv = rec.BalConv;
  const int spanB = 2 * rec.BalPrece;  // span B looks back twice the leading period
  for (int i = 0; i < count; ++i) {
    const bool hasConv = conv >= 1 && i >= conv - 1;
    const bool hasBase = base >= 1 && i >= base - 1;
    if (hasConv) rec.tenkan[i] = CalcMidPrice(s, i, conv);
    if (hasBase) rec.kijun[i] = CalcMidPrice(s, i, base);
    if (hasConv && hasBase) rec.senkouA[i] = (rec.tenkan[i] + rec.kijun[i]) * 0.5f;
    if (spanB >= 2 && i >= spanB - 1) rec.senkouB[i] = CalcMidPrice(s, i, spanB);
  }
}

std::int32_t CKChartIndicators::FindNewPriceRef(const NewPriceRec& rec, int bar, std::uint16_t direction) const {
  if (bar < 1 || bar > kChartBars) return 0;
  const bool rising = (direction & kNewPriceRising) != 0;
  const std::uint16_t sameRun = rising ? kNewPriceRising : kNewPriceFalling;
  const std::uint16_t otherRun = rising ? kNewPriceFalling : kNewPriceRising;
  std::int32_t result = 0;
  int found = 0;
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

void CKChartIndicators::CalcNewPriceBars(const KChartSeries& s, NewPriceRec& rec) const {
  const int count = SeriesBarCount(s);
  std::fill_n(rec.state, count, std::uint16_t{0});
  std::fill_n(rec.top, count, 0);
  std::fill_n(rec.bottom, count, 0);
  if (count < 1 || rec.lines < 1) return;
  const bool inWindow = AdjustsInWindow(s);
  constexpr std::uint16_t kNewRising = kNewPriceNewLine | kNewPriceRising;
  constexpr std::uint16_t kNewFalling = kNewPriceNewLine | kNewPriceFalling;
  std::int32_t hi = s.close[0];
  std::int32_t lo = s.close[0];
  rec.top[0] = rec.bottom[0] = s.close[0];
  std::uint16_t state = 0;
  for (int i = 1; i < count; ++i) {
    const std::int32_t cur = s.close[i];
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
        rec.state[i - 1] |= kNewPriceLineEnds;
        lo = hi;
        hi = cur;
        state = kNewRising;
      } else if (cur < FindNewPriceRef(rec, i, state)) {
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
      } else if (cur > FindNewPriceRef(rec, i, state)) {
        rec.state[i - 1] |= kNewPriceLineEnds;
        lo = hi;
        hi = cur;
        state = kNewRising;
      } else {
        state = kNewPriceFalling;
      }
    }
    rec.state[i] = state;
    rec.top[i] = hi;
    rec.bottom[i] = lo;
  }
  rec.state[count - 1] |= kNewPriceLineEnds;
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
    const std::int64_t amount = percent * x / 100;
    if (cur > x) {
      if (direction == kRising) {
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
      peak = trough = rec.price[i];
    } else {
      rec.price[i] = previous;
    }
    rec.flags[i] |= kind;
    previous = rec.price[i];
  }
}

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
