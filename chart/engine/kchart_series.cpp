#include "chart/engine/kchart_series.h"

#include <cmath>
#include <limits>

std::int32_t AdjustPrice(std::int32_t price, float factor) {
  const double value = std::trunc(static_cast<double>(price) * static_cast<double>(factor));
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

void AdjustSeriesForRights(KChartSeries& s, float factor) {
  float running = factor;
  for (int i = SeriesBarCount(s) - 1; i >= 0; --i) {
    s.open[i] = AdjustPrice(s.open[i], running);
    s.high[i] = AdjustPrice(s.high[i], running);
    s.low[i] = AdjustPrice(s.low[i], running);
    s.close[i] = AdjustPrice(s.close[i], running);
    s.volume[i] /= running;
    running *= s.splitFactor[i];
  }
  s.rightsAdjusted = 1;
}
