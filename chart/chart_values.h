// Conversions the chart's panes share: which bars they may read and how a float becomes a row.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/engine/kchart_series.h"

// The bars a pane may draw: the layout's bar count, never beyond what the series holds.
inline int ShownBarCount(const CKChartLayout& layout, const KChartSeries& s) {
  return std::clamp<int>(layout.m_barCount, 0, SeriesBarCount(s));
}

// v truncated toward zero into out; false, with out untouched, when v is not a number, infinite
// or beyond the 32-bit range (such a value is no value: no point, no bar, no extreme).
inline bool TruncToInt32(double v, std::int32_t& out) {
  if (!std::isfinite(v)) return false;
  const double t = std::trunc(v);
  if (t < -2147483648.0 || t > 2147483647.0) return false;
  out = static_cast<std::int32_t>(t);
  return true;
}
