// The vertical grid lines that mark a new month (a new year on monthly charts) in the bar panes.
#pragma once

#include "chart/chart_layout.h"
#include "chart/engine/kchart_series.h"
#include "platform/afx/dc.h"

// A solid 1-pixel line in color from top to bottom, half a bar width left of the centre of each
// visible bar whose month (year for monthly bars) differs from the previous visible bar's.
void DrawPeriodGridLines(CDC* dc, const CKChartLayout& layout, const KChartSeries& s, COLORREF color, int top,
                         int bottom);
