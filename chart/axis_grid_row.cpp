/*
 * Draws a grid row as two strokes and keeps its label inside the pane.
 */
#include "chart/axis_grid_row.h"

#include <algorithm>

#include "libs/paintkit/paintkit.h"

void DrawAxisGridRow(CDC* dc, const CKChartLayout& layout, const RECT& pane, int row, COLORREF line, COLORREF base) {
  GD_DrawLine(dc, layout.GridRowStartX(), row, layout.m_plot.right, row, line, PS_DOT, 1);
  GD_DrawLine(dc, pane.left, row, layout.m_plot.left, row, base, PS_SOLID, 1);
}

int AxisLabelTop(const CKChartLayout& layout, const RECT& pane, int row) {
  const int top = row - layout.m_fontHeight / 2;
  // The maximum is applied last, so in a pane lower than the font the label starts at the pane's
  // top.
  return std::max<int>(std::min<int>(top, pane.bottom - layout.m_fontHeight), pane.top);
}
