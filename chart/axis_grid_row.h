// The horizontal grid rows and their value labels on the price and volume panes' axes.
#pragma once

#include "chart/chart_layout.h"
#include "platform/afx/dc.h"

// A dotted row in line across the bar area, from where the layout starts its grid rows, then the
// part left of the bar area wiped in base from the pane's left edge (the label strip stays clean).
void DrawAxisGridRow(CDC* dc, const CKChartLayout& layout, const RECT& pane, int row, COLORREF line, COLORREF base);

// The top of the label of a grid row: half a font height above the row, not above the pane's top
// and not lower than one font height above its bottom.
int AxisLabelTop(const CKChartLayout& layout, const RECT& pane, int row);

// The x where axis labels and units start: four font heights left of the bar area, plus 2.
inline int AxisLabelX(const CKChartLayout& layout) { return layout.m_plot.left - 4 * layout.m_fontHeight + 2; }
