#include "chart/engine/chart_indicators.h"

void CKChartIndicators::SetPeriods(const CalcPeriodRec& p) {
  priceAverage[0].period = p.Kabuka1;
  priceAverage[1].period = p.Kabuka2;
  priceAverage[2].period = p.Kabuka3;
  priceChange.period = p.KabukaDev;
  priceChange.markPercent = 110;
  volumeAverage[0].period = p.Dekidaka1;
  volumeAverage[1].period = p.Dekidaka2;
  volumeAverage[2].period = p.Dekidaka3;
  volumeChange.period = p.VolumeDev;
  volumeChange.markPercent = 500;
  volumeRatio[0].period = p.VRatio1;
  volumeRatio[1].period = p.VRatio2;
  volumeRatio[2].period = p.VRatio3;
  psychoLine.period = p.SLogic1;
  priceMovePsycho.period = p.SLogic2;
  rsi.period = p.RSI;
  rci[0].period = p.RCI1;
  rci[1].period = p.RCI2;
  rci[2].period = p.RCI3;
  // The unsigned periods keep a negative setting as a value no series reaches, so it gives no values.
  ichimoku.BalBase = static_cast<std::uint16_t>(p.BalBase);
  ichimoku.BalConv = static_cast<std::uint16_t>(p.BalConv);
  ichimoku.BalLate = static_cast<std::uint16_t>(p.BalLate);
  ichimoku.BalPrece = static_cast<std::uint16_t>(p.BalPrece);
  stochastics.K = static_cast<std::uint16_t>(p.SRV_K);
  stochastics.D = static_cast<std::uint16_t>(p.SRV_D);
  newPrice.lines = p.Sinne;
  kagi.percent = p.Kagi;
  average25.period = 25;
}

void CKChartIndicators::CalcAll(int barKind, const KChartSeries& s) {
  // The 25-bar record is written by both average steps, and each oscillator step sets the
  // up/down bytes it needs first, so the order is fixed.
  CalcPriceAverages(s);
  CalcVolumeAverages(s);
  CalcVolumeRatios(barKind, s);
  CalcPsychoLines(barKind, s);
  UpdateRsi(barKind, s);
  CalcRcis(barKind, s);
  UpdateIchimoku(barKind, s);
  UpdateStochastics(barKind, s);
  UpdateNewPrice(barKind, s);
  UpdateKagi(barKind, s);
}
