// The price series of a chart or an analysis pass: up to 191 bars in columns, oldest first.
#pragma once

#include <cstdint>

#include "libs/pricebase/rights_off.h"

inline constexpr int kChartBars = 191;

struct KChartSeries {
  std::int16_t count;  // bars 0..count-1 are meaningful; 0..191
  std::uint32_t date[kChartBars];  // YYYYMMDD
  std::int32_t open[kChartBars];
  std::int32_t high[kChartBars];
  std::int32_t low[kChartBars];
  std::int32_t close[kChartBars];
  float volume[kChartBars];
  // Rights-off factor of the bar (1.0 none); it applies to every older bar, never to the bar itself.
  float splitFactor[kChartBars];
  // 1 when the prices already carry the rights-offs (adjusted once when read); 0 when they are
  // raw and every routine adjusts inside its own window. Kept with the bars, so a change of the
  // setting after the read never mixes the two conventions.
  std::uint32_t rightsAdjusted;
};

// The number of meaningful bars; a count outside 0..191 counts as no bars.
inline int SeriesBarCount(const KChartSeries& s) {
  return s.count >= 0 && s.count <= kChartBars ? s.count : 0;
}

// True when the bar carries a rights-off: any factor other than exactly 1.0, a non-number too.
inline bool IsSplitBar(const KChartSeries& s, int bar) { return !(s.splitFactor[bar] == 1.0f); }

// True when routines must adjust the bars of their windows themselves.
inline bool AdjustsInWindow(const KChartSeries& s) { return s.rightsAdjusted == 0; }

// True when a raw series has a rights-off on a bar from `first` on, which the routines adjust for
// inside their windows; without an early exit, so it compiles to vector compares. A routine runs
// a loop without the adjustment's tests on a series that has none.
inline bool HasSplitsToAdjust(const KChartSeries& s, int first) {
  if (!AdjustsInWindow(s)) return false;
  bool any = false;
  for (int i = first; i < SeriesBarCount(s); ++i) any |= IsSplitBar(s, i);
  return any;
}

// Adjusts a raw series for its rights-offs, walking from the newest bar with a running factor that
// starts at factor: each bar AdjustBarForRights, then the running factor takes the bar's own split
// factor (RunningFactorBefore). Marks the series adjusted.
void AdjustSeriesForRights(KChartSeries& s, float factor);
