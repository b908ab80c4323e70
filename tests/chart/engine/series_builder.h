// Small hand-made series for the indicator tests.
#pragma once

#include <initializer_list>

#include "chart/engine/kchart_series.h"

// A raw series whose bars open, high, low and close at the given closes, volume 1000, no rights-offs.
inline KChartSeries SeriesOfCloses(std::initializer_list<int> closes) {
  KChartSeries s{};
  for (int c : closes) {
    const int i = s.count++;
    s.date[i] = 20240101 + i;
    s.open[i] = s.high[i] = s.low[i] = s.close[i] = c;
    s.volume[i] = 1000.0f;
    s.splitFactor[i] = 1.0f;
  }
  return s;
}

// A rising series of n bars (close 100 + 2i, high +1, low -1, volume 1000 + i).
inline KChartSeries RisingSeries(int n) {
  KChartSeries s{};
  for (int i = 0; i < n; ++i) {
    s.date[i] = 20240101 + i;
    s.open[i] = 100 + 2 * i;
    s.close[i] = 100 + 2 * i;
    s.high[i] = s.close[i] + 1;
    s.low[i] = s.close[i] - 1;
    s.volume[i] = 1000.0f + i;
    s.splitFactor[i] = 1.0f;
  }
  s.count = static_cast<std::int16_t>(n);
  return s;
}
