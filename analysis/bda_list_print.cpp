// The list on paper: how much of it fits a page, and its cells and grid lines drawn in screen
// units onto a printer DC that maps them.
#include <algorithm>
#include <cstdlib>

#include "analysis/bda_list_wnd.h"

int CBDAListWnd::GetPrintLineHeight(CDC* dc) {
  TEXTMETRIC metrics{};
  // A printer font without readable metrics is measured by a sample text instead.
  const int height = dc->GetTextMetrics(&metrics) ? metrics.tmHeight : dc->GetTextExtent("S", 1).cy;
  return std::abs(height + height / 2);
}

CBDAListWnd::PrintFit CBDAListWnd::CalcPrintPage(CDC* dc, int width, int height, int firstCol, int firstRow,
                                                 CFont* font) const {
  if (firstCol < 0 || firstCol >= m_colCount || firstRow < 0 || firstRow >= m_rowCount) return {0, 0};
  CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
  const int lineHeight = GetPrintLineHeight(dc);
  if (old != nullptr) dc->SelectObject(old);
  int columns = 0;
  int sum = 0;
  while (firstCol + columns < m_colCount && sum + m_colWidths[firstCol + columns] <= width) sum += m_colWidths[firstCol + columns++];
  // A column wider than the page prints alone, cut at the page's edge, rather than never.
  columns = std::max(columns, 1);
  const int rows = lineHeight > 0 ? std::min(height / lineHeight, m_rowCount - firstRow) : 0;
  return {columns, rows};
}

void CBDAListWnd::PrintCells(CDC* dc, int firstCol, int firstRow, int columns, int rows, int x, int y) {
  const int rowHeight = GetPrintLineHeight(dc);
  for (int r = 0; r < rows; ++r) {
    int left = x;
    for (int c = firstCol; c < firstCol + columns && c < m_colCount; ++c) {
      KGridCell cell{};
      cell.rect = RECT{left, y + r * rowHeight, left + m_colWidths[c], y + (r + 1) * rowHeight};
      PrepareCell(&cell, c, firstRow + r);
      cell.font = printFont_;
      PaintCell(dc, &cell);
      left += m_colWidths[c];
    }
  }
}

void CBDAListWnd::PrintGridLines(CDC* dc, int firstCol, int columns, int rows, int x, int y) const {
  const int rowHeight = GetPrintLineHeight(dc);
  int width = 0;
  for (int c = firstCol; c < firstCol + columns && c < m_colCount; ++c) width += m_colWidths[c];
  CPen hPen(m_hLineStyle, m_hLineWidth, m_hLineColor);
  CPen vPen(m_vLineStyle, m_vLineWidth, m_vLineColor);
  CPen* old = dc->SelectObject(&hPen);
  for (int r = 0; r <= rows; ++r) {
    dc->MoveTo(x, y + r * rowHeight);
    dc->LineTo(x + width, y + r * rowHeight);
  }
  dc->SelectObject(&vPen);
  auto vertical = [&](int at) {
    dc->MoveTo(at, y);
    dc->LineTo(at, y + rows * rowHeight);
  };
  int left = x;
  vertical(left);
  for (int c = firstCol; c < firstCol + columns && c < m_colCount; ++c) vertical(left += m_colWidths[c]);
  dc->SelectObject(old);
}
