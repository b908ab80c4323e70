/*
 * Rescales a series in place, newest bar first, so that each rights-off reaches only the older
 * bars.
 */
#include "chart/engine/kchart_series.h"

void AdjustSeriesForRights(KChartSeries& s, float factor) {
  float running = factor;
  for (int i = SeriesBarCount(s) - 1; i >= 0; --i) {
    AdjustBarForRights(s.open[i], s.high[i], s.low[i], s.close[i], s.volume[i], running);
    running = RunningFactorBefore(running, s.splitFactor[i]);
  }
  s.rightsAdjusted = 1;
}
