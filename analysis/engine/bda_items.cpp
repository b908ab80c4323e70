// Items 3..26 of one entry: single values of indicator lines over windows ending at the analysis
// bar, the two change rates and the four cross signals. A period below 1 leaves its items invalid
// and its crosses 0.
#include "analysis/engine/bda_data.h"

namespace {

// +1 up, -1 down, 0 none: the short line S against the long line L between the bar before (prev)
// and the analysis bar (cur).
float Cross(float sPrev, float sCur, float lPrev, float lCur) {
  if (sPrev < lPrev && sCur >= lCur && sPrev < sCur) return 1.0f;
  if (sPrev > lPrev && sCur <= lCur && sPrev > sCur) return -1.0f;
  return 0.0f;
}

}  // namespace

void CBDAData::CalcItems(BDAEntry* entry, SHORT index) {
  const int i = index;
  auto set = [entry](int item, float value) {
    entry->Value(item) = value;
    entry->valid[item] = 1;
  };
  auto win = [](int first) { return static_cast<SHORT>(first); };
  entry->valid[1] = entry->valid[2] = 1;
  // Nothing of an earlier computation of the entry survives: an item or a cross that cannot be
  // computed now is 0.0.
  for (int item = 3; item <= kBDAItemCount; ++item) entry->Value(item) = 0.0f;

  // Items 3 and 4: the long and short price deviations; a p+1 window when the bar before exists.
  bool averageLong[2] = {false, false};
  for (int j = 0; j < 2; ++j) {
    MovingAverageRec& rec = priceAverage[j];
    const int p = rec.period;
    if (p < 1) continue;
    if (i >= p && CalcPriceAverageWindow(win(i - p), win(p + 1), &rec)) {
      set(3 + j, rec.deviation[p]);
      averageLong[j] = true;
    } else if (i == p - 1 && CalcPriceAverageWindow(0, win(p), &rec)) {
      set(3 + j, rec.deviation[p - 1]);
    }
  }
  // Item 23: price average 2 (short) over price average 1 (long).
  if (averageLong[0] && averageLong[1]) {
    const MovingAverageRec& s = priceAverage[1];
    const MovingAverageRec& l = priceAverage[0];
    entry->Value(23) = Cross(s.average[s.period - 1], s.average[s.period], l.average[l.period - 1], l.average[l.period]);
  }
  entry->valid[23] = 1;

  // Item 5, items 6-8: deviations over the p bars ending at the analysis bar.
  if (const int p = priceAverage[2].period; p >= 1 && i >= p - 1 &&
                                         CalcPriceAverageWindow(win(i - p + 1), win(p), &priceAverage[2])) {
    set(5, priceAverage[2].deviation[p - 1]);
  }
  for (int j = 0; j < 3; ++j) {
    MovingAverageRec& rec = volumeAverage[j];
    const int p = rec.period;
    if (p >= 1 && i >= p - 1 && CalcVolumeAverageWindow(win(i - p + 1), win(p), &rec)) {
      set(6 + j, rec.deviation[p - 1]);
    }
  }

  // Items 9 and 10: the psychological line and the price-move line.
  if (const int p = psychoLine.period; p >= 1 && i >= p && CalcPsychoWindow(win(i - p), win(p + 1))) {
    set(9, psychoLine.value[p]);
  }
  if (const int p = priceMoveLine.period; p >= 1 && i >= p && CalcPriceMoveWindow(win(i - p), win(p + 1))) {
    set(10, priceMoveLine.value[p]);
  }

  // Items 11 and 12 over p+2 bars, their cross (item 24), then item 13 over p+1 bars.
  bool ratioDone[2] = {false, false};
  for (int j = 0; j < 2; ++j) {
    IndicatorRec& rec = volumeRatio[j];
    const int p = rec.period;
    if (p >= 1 && i >= p + 1 && CalcVolumeRatioWindow(win(i - p - 1), win(p + 2), &rec)) {
      set(11 + j, rec.value[p + 1]);
      ratioDone[j] = true;
    }
  }
  if (ratioDone[0] && ratioDone[1]) {
    const IndicatorRec& s = volumeRatio[1];
    const IndicatorRec& l = volumeRatio[0];
    entry->Value(24) = Cross(s.value[s.period], s.value[s.period + 1], l.value[l.period], l.value[l.period + 1]);
  }
  entry->valid[24] = 1;
  if (const int p = volumeRatio[2].period; p >= 1 && i >= p &&
                                       CalcVolumeRatioWindow(win(i - p), win(p + 1), &volumeRatio[2])) {
    set(13, volumeRatio[2].value[p]);
  }

  // Item 14: RSI.
  if (const int p = rsi.period; p >= 1 && i >= p && CalcRsiWindow(win(i - p), win(p + 1), &rsi)) {
    set(14, rsi.value[p]);
  }

  // Items 15 and 16, their cross (item 25), then item 17 over p bars.
  bool rciDone[2] = {false, false};
  for (int j = 0; j < 2; ++j) {
    IndicatorRec& rec = rci[j];
    const int p = rec.period;
    if (p >= 1 && i >= p && CalcRciWindow(win(i - p), win(p + 1), &rec)) {
      set(15 + j, rec.value[p]);
      rciDone[j] = true;
    }
  }
  if (rciDone[0] && rciDone[1]) {
    const IndicatorRec& s = rci[1];
    const IndicatorRec& l = rci[0];
    entry->Value(25) = Cross(s.value[s.period - 1], s.value[s.period], l.value[l.period - 1], l.value[l.period]);
  }
  entry->valid[25] = 1;
  if (const int p = rci[2].period; p >= 1 && i >= p - 1 && CalcRciWindow(win(i - p + 1), win(p), &rci[2])) {
    set(17, rci[2].value[p - 1]);
  }

  // Items 18-20 over K + 2D bars (fewer near the oldest bar), then their cross (item 26).
  if (const int k = stochastics.K, d = stochastics.D; k >= 1 && d >= 1) {
    const int n = k + 2 * d;
    const int first = i + 1 >= n ? i - n + 1 : 0;
    const int m = i - first + 1;
    if (CalcStochasticsWindow(win(first), win(m), &stochastics)) {
      set(18, stochastics.percentK[m - 1]);
      set(19, stochastics.percentD[m - 1]);
      set(20, stochastics.slowD[m - 1]);
      if (m >= 2) {
        entry->Value(26) = Cross(stochastics.percentK[m - 2], stochastics.percentK[m - 1],
                                 stochastics.percentD[m - 2], stochastics.percentD[m - 1]);
      }
    }
  }
  entry->valid[26] = 1;

  // Items 21 and 22: the analysis bar against the average of the p bars before it.
  if (const int p = priceChangePeriod; p >= 1 && i >= p) {
    MovingAverageRec local{};
    local.period = static_cast<SHORT>(p);
    if (CalcPriceAverageWindow(win(i - p), win(p), &local)) {
      const float a = local.average[p - 1];
      set(21, a == 0.0f ? 0.0f : (static_cast<float>(priceBlock.records[i].close) - a) / a * 100.0f);
    }
  }
  if (const int p = volumeChangePeriod; p >= 1 && i >= p) {
    MovingAverageRec local{};
    local.period = static_cast<SHORT>(p);
    if (CalcVolumeAverageWindow(win(i - p), win(p), &local)) {
      const float b = local.average[p - 1];
      set(22, b == 0.0f ? 0.0f : priceBlock.records[i].volume / b * 100.0f);
    }
  }
}
