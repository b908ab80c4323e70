/*
 * Compares the periods of neighbouring visible bars and draws a vertical line where they differ.
 */
#include "chart/period_grid_lines.h"

#include <algorithm>

#include "chart/chart_values.h"
#include "libs/paintkit/paintkit.h"

void DrawPeriodGridLines(CDC* dc, const CKChartLayout& layout, const KChartSeries& s, COLORREF color, int top,
                         int bottom) {
  const int first = std::max<int>(layout.m_firstVisible, 0);
  const int end = layout.VisibleEnd(ShownBarCount(layout, s));
  // Starts at the second visible bar, so the comparison stays inside the visible range and the
  // leftmost bar gets no line.
  for (int bar = first + 1; bar < end; ++bar) {
    if (layout.PeriodOf(s.date[bar]) == layout.PeriodOf(s.date[bar - 1])) continue;
    const int x = layout.VisibleBarX(bar - first) - layout.m_barWidth / 2;
    GD_DrawLine(dc, x, top, x, bottom, color, PS_SOLID, 1);
  }
}
