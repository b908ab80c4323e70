// The grid's painting: lines, cells, the XOR cursor, margins and the scroll-bar corners.
#include <algorithm>
#include <cstring>

#include "libs/paintkit/paintkit.h"
#include "platform/afx/sys_colors.h"
#include "widgets/grid_wnd.h"

// Fills in the defaults before GetCellInfo sees the cell, so whatever that leaves alone keeps the
// grid's own colours, font and format.
int CKGridWnd::PrepareCell(KGridCell* cell, int col, int row) {
  const bool fixed = IsFixed(col, row);
  DWORD frame = fixed ? m_fixedFrame : m_cellFrame;
  if (fixed && IsCurrent(col, row) && (m_style & KGS_FIXEDCOLSELECT) && (m_style & KGS_FIXEDROWSELECT)) {
    // The pressed look of a current fixed cell: raised and sunken change places.
    const DWORD box = frame & (KGF_RAISED | KGF_SUNKEN);
    // Both bits are cleared before the opposite one is set from the saved copy; flipping them one
    // after the other in place would undo the first change.
    frame &= ~(KGF_RAISED | KGF_SUNKEN);
    if (box & KGF_RAISED) frame |= KGF_SUNKEN;
    if (box & KGF_SUNKEN) frame |= KGF_RAISED;
  }
  cell->frame = frame;
  cell->format = fixed ? m_fixedFormat : m_cellFormat;

  COLORREF bk = m_bkColor;
  const bool both = (m_style & KGS_ROWCURSOR) && (m_style & KGS_COLCURSOR);
  // The order decides: a raised or sunken fixed cell keeps the button face even when it is
  // current, and cells past the last column or row take the outside colour.
  if (fixed && (frame & (KGF_RAISED | KGF_SUNKEN))) {
    bk = GetSysColor(COLOR_BTNFACE);
  } else if (col >= ColCount() || row >= m_rowCount) {
    bk = m_outsideColor;
  } else if (!(m_style & KGS_XORCURSOR)) {
    // With both cursors, the crossing cell has its own colour; otherwise the row cursor is tested
    // before the column cursor.
    if (both && IsCurrent(col, row)) {
      bk = m_cursorCellColor;
    } else if ((m_style & KGS_ROWCURSOR) && row == m_current.row) {
      bk = m_cursorRowColor;
    } else if ((m_style & KGS_COLCURSOR) && col == m_current.column) {
      bk = m_cursorColColor;
    }
  }
  cell->bkColor = bk;
  cell->text[0] = '\0';
  cell->textColor = m_textColor;
  cell->font = m_pFont;
  cell->column = col;
  cell->row = row;
  return GetCellInfo(cell);
}

void CKGridWnd::Draw3DFrame(CDC* dc, const RECT& r, COLORREF fill, bool raised) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  CPen outline(PS_SOLID, 1, raised ? light : shadow);
  CBrush inside(fill);
  CPen* oldPen = dc->SelectObject(&outline);
  CBrush* oldBrush = dc->SelectObject(&inside);
  // Rectangle draws all four outer edges in one colour and fills the inside; the bottom and right
  // edges inside it then get the opposite colour.
  dc->Rectangle(&r);
  // The inner bottom and right edges.
  CPen edge(PS_SOLID, 1, raised ? shadow : light);
  dc->SelectObject(&edge);
  // LineTo leaves out its end point. For a rectangle from 0,0 to 20,10 the inner edges run along y
  // = 8 up to x = 18 and along x = 18 down to y = 8.
  dc->MoveTo(r.left + 1, r.bottom - 2);
  dc->LineTo(r.right - 1, r.bottom - 2);
  dc->MoveTo(r.right - 2, r.top + 1);
  dc->LineTo(r.right - 2, r.bottom - 1);
  // The old pen and brush go back in before the local ones are destroyed, as GDI does not delete
  // an object that is still selected.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CKGridWnd::PaintCell(CDC* dc, KGridCell* cell) {
  RECT r = cell->rect;
  // The cell's rectangle includes the grid lines at its top and left. Stepping past them keeps the
  // lines that DrawGridLines drew before the cells.
  r.top += m_hLineWidth;
  r.left += m_vLineWidth;
  if (cell->frame & KGF_RAISED) {
    Draw3DFrame(dc, r, cell->bkColor, true);
  } else if (cell->frame & KGF_SUNKEN) {
    Draw3DFrame(dc, r, cell->bkColor, false);
  } else {
    const COLORREF keep = dc->GetBkColor();
    dc->FillSolidRect(&r, cell->bkColor);
    // FillSolidRect changes the background colour of the device context, so the earlier one is put
    // back.
    dc->SetBkColor(keep);
  }
  // GetCellInfo may have filled the buffer to its end, and strlen below needs a terminator.
  cell->text[sizeof cell->text - 1] = '\0';
  // Transparent text that is empty draws nothing.
  if ((cell->frame & KGF_NOTEXT) || cell->text[0] == '\0') return;
  CFont* oldFont = cell->font != nullptr ? dc->SelectObject(cell->font) : nullptr;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(cell->textColor);
  RECT text{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  dc->DrawText(cell->text, static_cast<int>(std::strlen(cell->text)), &text, cell->format);
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  if (oldFont != nullptr) dc->SelectObject(oldFont);
}

void CKGridWnd::DrawGridLines(CDC* dc) {
  const RECT& g = m_gridRect;
  const POINT content = ContentExtent(false);
  const int limit = (m_style & KGS_FILLROWS) ? g.bottom : content.y;
  CPen hPen(m_hLineStyle, m_hLineWidth, m_hLineColor);
  CPen* old = dc->SelectObject(&hPen);
  // The limit is included, so a closing line can appear below the last row: three 20-pixel rows
  // from y = 0 up to a limit of 60 give lines at 0, 20, 40 and 60.
  for (int y = g.top; y <= limit; y += RowHeight()) {
    dc->MoveTo(g.left, y);
    dc->LineTo(content.x, y);
  }
  CPen vPen(m_vLineStyle, m_vLineWidth, m_vLineColor);
  dc->SelectObject(&vPen);
  auto vertical = [&](int x) {
    dc->MoveTo(x, g.top);
    dc->LineTo(x, limit);
  };
  int x = g.left;
  vertical(x);
  for (int c = 0; c < std::min(m_fixedCols, ColCount()); ++c) {
    x += m_colWidths[c];
    vertical(x);
  }
  // x carries on from the last fixed column while c jumps to m_firstCol, so columns scrolled out
  // of view take up no width.
  for (int c = m_firstCol; c < ColCount(); ++c) {
    x += m_colWidths[c];
    if (x > content.x) break;
    vertical(x);
  }
  dc->SelectObject(old);
}

void CKGridWnd::PaintCells(CDC* dc) {
  const RECT& g = m_gridRect;
  KGridRange range{};
  GetVisibleRange(g.left, g.top, g.right, g.bottom, &range);
  int lastRow = range.lastRow;
  // This may run past the last data row and the bottom edge. PrepareCell gives the extra rows the
  // outside colour, and the clip set in OnPaint cuts off what overshoots.
  if (m_style & KGS_FILLROWS) lastRow = m_firstRow + (g.bottom - g.top) / RowHeight();
  auto paintRow = [&](int row) {
    for (int col = 0; col <= range.lastCol; ++col) {
      if (col >= m_fixedCols && col < m_firstCol) continue;
      KGridCell cell{};
      cell.rect = RECT{ColLeft(col), RowTop(row), ColLeft(col) + m_colWidths[col], RowTop(row) + RowHeight()};
      PrepareCell(&cell, col, row);
      PaintCell(dc, &cell);
    }
  };
  for (int row = 0; row < m_fixedRows; ++row) paintRow(row);
  for (int row = m_firstRow; row <= lastRow; ++row) paintRow(row);
}

void CKGridWnd::XorBand(CDC* dc, RECT band) {
  const POINT content = ContentExtent(true);
  band.left = std::max(band.left, m_gridRect.left);
  band.top = std::max(band.top, m_gridRect.top);
  // Limiting the band to the content keeps the blank margins from being inverted.
  band.right = std::min<LONG>(band.right, content.x);
  band.bottom = std::min<LONG>(band.bottom, content.y);
  if (band.right <= band.left || band.bottom <= band.top) return;
  CBrush brush(m_bkColor);
  CBrush* old = dc->SelectObject(&brush);
  // PATINVERT XORs the pixels with the background colour: background pixels turn black, and the
  // same band drawn again restores them.
  dc->PatBlt(band.left, band.top, band.right - band.left, band.bottom - band.top, PATINVERT);
  dc->SelectObject(old);
}

// Serves both to show and to remove the cursor, so removal works only while scroll position,
// column widths and styles are the same as when it was drawn.
void CKGridWnd::DrawCursorXor(CDC* dc, int col, int row) {
  if (col < 0 || row < 0 || col >= kGridMaxColumns) return;
  const bool shown = (col < m_fixedCols || col >= m_firstCol) && (row < m_fixedRows || row >= m_firstRow);
  const RECT& g = m_gridRect;
  const POINT content = ContentExtent(true);
  const int left = ColLeft(col);
  const int right = left + m_colWidths[col];
  const int top = RowTop(row) + m_hLineWidth;
  const int bottom = RowTop(row) + RowHeight();
  const bool rows = (m_style & KGS_ROWCURSOR) != 0;
  const bool cols = (m_style & KGS_COLCURSOR) != 0;
  const bool colShown = col < m_fixedCols || col >= m_firstCol;
  const bool rowShown = row < m_fixedRows || row >= m_firstRow;
  if (!rows && !cols) {
    if (shown) XorBand(dc, RECT{left + m_vLineWidth, top, right, bottom});
    return;
  }
  if (rows && rowShown) XorBand(dc, RECT{g.left, top, content.x, bottom});
  if (cols && colShown) {
    const RECT column{left + m_vLineWidth, g.top + m_hLineWidth, right, content.y};
    if (rows && rowShown) {
      // The crossing cell is inverted once, by the row band.
      XorBand(dc, RECT{column.left, column.top, column.right, std::min(top, static_cast<int>(content.y))});
      // With a row band from 41 to 60 and a column band from 1 to 200, the column is inverted from
      // 1 to 41 and from 60 to 200. Inverting the crossing twice would make it look unselected.
      XorBand(dc, RECT{column.left, bottom, column.right, column.bottom});
    } else {
      XorBand(dc, column);
    }
  }
}

void CKGridWnd::XorCursorNow(int col, int row) {
  CClientDC dc(this);
  // This context covers the whole client area, so the clip keeps the inversion inside the grid.
  dc.IntersectClipRect(&m_gridRect);
  DrawCursorXor(&dc, col, row);
}

void CKGridWnd::DrawCorners(CDC* dc) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto box = [&](RECT r) {
    if (r.right > r.left && r.bottom > r.top) GD_Draw3DBox(dc, r, GD_RAISED, face, kGdDefault, kGdDefault, kGdDefault);
  };
  const RECT& l = m_layoutRect;
  const RECT& h = m_hScrollRect;
  const RECT& v = m_vScrollRect;
  if (h.right > h.left) {
    // The box left of the horizontal bar fills the space under the fixed columns, the one right of
    // it the lower right corner.
    box(RECT{l.left, h.top, h.left, h.bottom});
    box(RECT{h.right, h.top, l.right, l.bottom});
  }
  if (v.bottom > v.top) box(RECT{v.left, l.top, v.right, v.top});
}

void CKGridWnd::OnPaint() {
  CPaintDC dc(this);
  CFont* oldFont = m_pFont != nullptr ? dc.SelectObject(m_pFont) : nullptr;
  {
    // The clip holds for lines, cells and cursor only; RestoreDC lifts it so that corners outside
    // the grid can be drawn.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&m_gridRect);
    DrawGridLines(&dc);
    PaintCells(&dc);
    // The cursor comes last because it inverts finished pixels. In the area being repainted the
    // cells have just been drawn plain, and elsewhere the paint clip leaves the old inversion
    // untouched.
    if ((m_style & KGS_XORCURSOR) && m_current.column >= 0) DrawCursorXor(&dc, m_current.column, m_current.row);
    dc.RestoreDC(saved);
  }
  const RECT& g = m_gridRect;
  const POINT content = ContentExtent(false);
  const COLORREF keep = dc.GetBkColor();
  // The fill begins after the closing vertical line, so that line survives.
  if (content.x + m_vLineWidth < g.right) {
    dc.FillSolidRect(content.x + m_vLineWidth, g.top, g.right - content.x - m_vLineWidth, g.bottom - g.top, m_bkColor);
  }
  // With KGS_FILLROWS the cells already reach the bottom, and this fill would wipe them out.
  if (!(m_style & KGS_FILLROWS) && content.y + m_hLineWidth < g.bottom) {
    dc.FillSolidRect(g.left, content.y + m_hLineWidth, g.right - g.left, g.bottom - content.y - m_hLineWidth, m_bkColor);
  }
  dc.SetBkColor(keep);
  if (m_style & KGS_3DCORNERS) DrawCorners(&dc);
  if (oldFont != nullptr) dc.SelectObject(oldFont);
  // Runs after everything else and with the clip lifted, so it can draw over any part of the grid.
  OnPaintExtra(&dc);
}
