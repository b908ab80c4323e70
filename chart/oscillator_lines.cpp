/*
 * Maps a pane kind to the value arrays, colours and first drawable bars of its indicator lines.
 * The entries point into the indicator block, so they hold only as long as that block does.
 */
#include "chart/oscillator_lines.h"

#include <bit>

#include "chart/engine/chart_settings.h"

namespace {

// Averages and ratios are drawn from their first full window, bar period - 1.
int FromWindow(int period) { return period - 1; }

}  // namespace

int OscillatorLines(std::uint32_t kind, const CKChartIndicators& b, OscLineSource lines[3]) {
  switch (kind) {
    case kOscPsycho:
      lines[0] = {b.psychoLine.value, kCcASLogic1, FromWindow(b.psychoLine.period)};
      // Starts at bar period, one later than the line above would with the same period.
      lines[1] = {b.priceMovePsycho.value, kCcASLogic2, b.priceMovePsycho.period};
      return 2;
    case kOscKairi:
      for (int k = 0; k < 3; ++k)
        lines[k] = {b.priceAverage[k].deviation, kCcAKairi1 + k, FromWindow(b.priceAverage[k].period)};
      return 3;
    case kOscVRatio:
      for (int k = 0; k < 3; ++k)
        lines[k] = {b.volumeRatio[k].value, kCcAVRatio1 + k, FromWindow(b.volumeRatio[k].period)};
      return 3;
    case kOscRsi:
      // Bar 0 has no earlier close to change from, so 14 changes are complete only at bar 14, not
      // 13.
      lines[0] = {b.rsi.value, kCcARSI, b.rsi.period};
      return 1;
    case kOscRci:
      for (int k = 0; k < 3; ++k) lines[k] = {b.rci[k].value, kCcARCI1 + k, FromWindow(b.rci[k].period)};
      return 3;
    case kOscStochastics: {
      const int K = b.stochastics.K;
      const int D = b.stochastics.D;
      // Each smoothing by D starts D bars later: K = 9 and D = 3 give first bars 8, 11 and 14.
      lines[0] = {b.stochastics.percentK, kCcASRV_K, K - 1};
      lines[1] = {b.stochastics.percentD, kCcASRV_D, K + D - 1};
      lines[2] = {b.stochastics.slowD, kCcASRV_SD, K + 2 * D - 1};
      return 3;
    }
    case kOscVolumeDev:
      for (int k = 0; k < 3; ++k)
        lines[k] = {b.volumeAverage[k].deviation, kCcAVDev1 + k, FromWindow(b.volumeAverage[k].period)};
      return 3;
    case kOscMargin:
      lines[0] = {b.marginSell, kCcASinyo_URI, 0};
      lines[1] = {b.marginBuy, kCcASinyo_KAI, 0};
      return 2;
    default:
      return 0;
  }
}

int OscKindIndex(std::uint32_t kind) {
  // Rejects zero and combined bits; then 0x1000 is bit 12 and gives 3, while the line bit 0x2000
  // is bit 13 and gives -1.
  if (std::popcount(kind) != 1) return -1;
  const int bit = std::countr_zero(kind);
  return bit % 4 == 0 ? bit / 4 : -1;
}
