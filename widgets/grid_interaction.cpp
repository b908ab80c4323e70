// The grid's interaction: the current cell, the mouse (width drags, clicks), the scroll bars and the
// keys that owners forward.
#include <algorithm>

#include "platform/afx/sys_colors.h"
#include "widgets/grid_wnd.h"

void CKGridWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Under KGS_FIXEDLAYOUT a resize leaves the layout as it was last computed.
  if (!(m_style & KGS_FIXEDLAYOUT)) RecalcLayout(0, 0, cx, cy, TRUE);
}

// ---- the current cell ----

void CKGridWnd::InvalidateCursorBands(int col, int row) {
  // Turns away the -1 of a grid without a current cell, and columns past the limit, before
  // m_colWidths is indexed.
  if (col < 0 || row < 0 || col >= kGridMaxColumns) return;
  const RECT& g = m_gridRect;
  const POINT content = ContentExtent(true);
  // Cuts each band to the grid rectangle and drops what is empty, so the scroll bars and corners
  // are not repainted for a cursor move.
  auto invalidate = [&](RECT r) {
    r.left = std::max(r.left, g.left);
    r.top = std::max(r.top, g.top);
    r.right = std::min(r.right, g.right);
    r.bottom = std::min(r.bottom, g.bottom);
    if (r.right > r.left && r.bottom > r.top) InvalidateRect(&r, FALSE);
  };
  // Fixed columns are on screen at any scroll position, scrolled ones from m_firstCol on. With 2
  // fixed columns and m_firstCol 5, columns 2 to 4 are hidden.
  const bool colShown = col < m_fixedCols || col >= m_firstCol;
  const bool rowShown = row < m_fixedRows || row >= m_firstRow;
  const int left = ColLeft(col);
  const int top = RowTop(row);
  if (colShown && rowShown) invalidate(RECT{left, top, left + m_colWidths[col], top + RowHeight()});
  if ((m_style & KGS_ROWCURSOR) && rowShown) invalidate(RECT{g.left, top, content.x, top + RowHeight()});
  if ((m_style & KGS_COLCURSOR) && colShown) invalidate(RECT{left, g.top, left + m_colWidths[col], content.y});
}

void CKGridWnd::SetCurrentCell(int col, int row, RECT rect, BOOL update) {
  // An unchanged cell returns before rect is stored, so this call does not refresh the rectangle
  // of the current cell.
  if (IsCurrent(col, row)) return;
  const int oldCol = m_current.column;
  const int oldRow = m_current.row;
  m_current.column = col;
  m_current.row = row;
  m_current.rect = rect;
  // Nothing is drawn here. PrepareCell picks the cursor colours from m_current when the paint
  // comes, so m_current has to hold the new cell before UpdateWindow.
  InvalidateCursorBands(oldCol, oldRow);
  InvalidateCursorBands(col, row);
  if (update) UpdateWindow();
}

// ---- scrolling ----

void CKGridWnd::ScrollColumns(int oldFirst) {
  // m_firstCol must already hold the new value. The widths between the old and new first column
  // give the distance: going from 3 to 5 over widths 40 and 60 gives -100, a move to the left.
  int dx = 0;
  for (int c = std::min(oldFirst, m_firstCol); c < std::max(oldFirst, m_firstCol); ++c) dx += m_colWidths[c];
  if (m_firstCol > oldFirst) dx = -dx;
  const RECT& g = m_gridRect;
  // The area begins after the fixed columns, so they stay in place while the rest moves.
  const RECT area{g.left + FixedWidth(), g.top, g.right, g.bottom};
  ScrollWindow(dx, 0, &area, &area);
  if ((m_style & KGS_XORCURSOR) && m_current.column >= 0) {
    // The inverted band right of the last shown column is painted anew.
    KGridRange range{};
    GetVisibleRange(g.left, g.top, g.right, g.bottom, &range);
    const RECT band{std::max(ColLeft(range.lastCol), area.left), g.top, g.right, g.bottom};
    InvalidateRect(&band, FALSE);
  }
}

void CKGridWnd::ScrollRows(int oldFirst, bool line) {
  const RECT& g = m_gridRect;
  const RECT area{g.left, g.top + FixedHeight(), g.right, g.bottom};
  // A line step moves the existing pixels by whole rows: from row 4 to 5 at 18 pixels the shift is
  // -18. Longer moves repaint the whole scrolled area instead.
  if (line) {
    ScrollWindow(0, (oldFirst - m_firstRow) * RowHeight(), &area, &area);
  } else {
    InvalidateRect(&area, FALSE);
  }
}

void CKGridWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  // The notice goes out before the position is worked out, so it also comes for requests that end
  // up scrolling nothing. MoveTo and OnLButtonDown call this handler directly and notify in the
  // same way.
  OnHScrollNotify(code, pos, bar);
  const int scrolledW = ScrolledWidth();
  int first = m_firstCol;
  switch (code) {
    case SB_LINELEFT: --first; break;
    case SB_LINERIGHT: ++first; break;
    case SB_PAGELEFT: {
      // Counts the columns left of the first one that fit in the scrolled width. With 200 pixels
      // and widths 90, 80 and 70 going left, 170 fits and 240 does not, so the step is 2.
      int n = 0;
      int width = 0;
      for (int c = m_firstCol - 1; c >= m_fixedCols; --c) {
        width += m_colWidths[c];
        if (width > scrolledW) break;
        ++n;
      }
      first -= std::max(n, 1);
      break;
    }
    case SB_PAGERIGHT: {
      int n = 0;
      int width = 0;
      for (int c = m_firstCol; c < ColCount(); ++c) {
        width += m_colWidths[c];
        if (width > scrolledW) break;
        ++n;
      }
      // The column that did not fit whole becomes the first one. The minimum of 1 gets past a
      // column wider than the view.
      first += std::max(n, 1);
      break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: first = static_cast<int>(pos); break;
    default: return;
  }
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow: with 2 columns, both fixed, the bounds are 2 and 2.
  first = std::clamp(first, m_fixedCols, std::max(m_fixedCols, ColCount() - 1));
  if (first == m_firstCol) return;
  const int oldFirst = m_firstCol;
  const int oldCurrent = m_current.column;
  m_firstCol = first;
  // Without a column cursor the current column follows the first scrolled one; a current fixed
  // column, or none, is left alone.
  if (!(m_style & KGS_COLCURSOR) && m_current.column >= m_fixedCols) m_current.column = m_firstCol;
  ScrollColumns(oldFirst);
  // A lone inverted cell does not move with the pixels when the cursor column follows the scroll.
  if ((m_style & KGS_XORCURSOR) && !(m_style & KGS_ROWCURSOR) && oldCurrent != m_current.column) Invalidate(FALSE);
  RefreshCurrentRect();
  m_hScroll.SetScrollPos(m_firstCol);
}

void CKGridWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (m_vScrollRect.bottom <= m_vScrollRect.top) return;
  OnVScrollNotify(code, pos, bar);
  // One row of the old page stays in view: a grid 200 pixels high with 20-pixel rows and one fixed
  // row pages by 10 - 1 - 1 = 8.
  const int page = (m_gridRect.bottom - m_gridRect.top) / RowHeight() - m_fixedRows - 1;
  int first = m_firstRow;
  switch (code) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: first = static_cast<int>(pos); break;
    default: return;
  }
  // The highest first row that still fills the bar's height with rows: 100 rows and a bar of 180
  // pixels at 20 each give 91, so rows 91 to 99 show.
  const int last = m_rowCount - (m_vScrollRect.bottom - m_vScrollRect.top) / RowHeight();
  first = std::clamp(first, m_fixedRows, std::max(m_fixedRows, last));
  if (first == m_firstRow) return;
  const int oldFirst = m_firstRow;
  const int oldCurrent = m_current.row;
  m_firstRow = first;
  if (!(m_style & KGS_ROWCURSOR) && m_current.row >= m_fixedRows) m_current.row = m_firstRow;
  ScrollRows(oldFirst, code == SB_LINEUP || code == SB_LINEDOWN);
  if ((m_style & KGS_XORCURSOR) && !(m_style & KGS_COLCURSOR) && oldCurrent != m_current.row) Invalidate(FALSE);
  RefreshCurrentRect();
  UpdateWindow();
  m_vScroll.SetScrollPos(m_firstRow);
}

// ---- the mouse ----

void CKGridWnd::DrawDragLine(int x) {
  CClientDC dc(this);
  CPen pen(m_vLineStyle, 3, GetSysColor(COLOR_BTNFACE));
  CPen* old = dc.SelectObject(&pen);
  // XOR drawing makes a second line at the same x erase the first. Each line drawn during a drag
  // therefore needs exactly one more call with the same x.
  const int oldRop = dc.SetROP2(R2_XORPEN);
  dc.MoveTo(x, m_gridRect.top);
  dc.LineTo(x, m_gridRect.bottom);
  dc.SetROP2(oldRop);
  dc.SelectObject(old);
}

void CKGridWnd::EndDrag() {
  SetCursor(m_hArrowCursor);
  m_hCursorShown = m_hArrowCursor;
  ReleaseCapture();
  // Erases the line still on screen, so callers reset m_dragX only after this returns.
  DrawDragLine(m_dragX);
}

// Right and bottom edges are outside, as in Win32 rectangles.
static bool Inside(const RECT& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void CKGridWnd::OnMouseMove(UINT flags, CPoint point) {
  if (!Inside(m_gridRect, point)) {
    if (m_dragCol >= 0) {
      // Leaving the grid cancels the drag; the column keeps its width.
      EndDrag();
      m_dragCol = -1;
      m_dragX = -1;
    }
    return;
  }
  if (m_dragCol >= 0) {
    // A dragged column stays at least 10 pixels wide: with its left edge at 100 and the pointer at
    // 104, the line stands at 110.
    const int x = std::max<int>(point.x, m_dragLeft + 10);
    if (x == m_dragX) return;
    DrawDragLine(m_dragX);
    m_dragX = x;
    DrawDragLine(m_dragX);
    return;
  }
  KGridPos pos{};
  m_hCursorShown = HitTest(point.x, point.y, &pos, nullptr) ? m_hArrowCursor : m_hSizeCursor;
  SetCursor(m_hCursorShown);
}

void CKGridWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (!Inside(m_gridRect, point)) return;
  KGridPos pos{};
  RECT rect{};
  // A false HitTest means that the pointer is on a column edge, and pos.col is then the column to
  // resize. Capture keeps the mouse messages coming until EndDrag releases it.
  if (!HitTest(point.x, point.y, &pos, &rect)) {
    m_hCursorShown = m_hSizeCursor;
    SetCursor(m_hSizeCursor);
    SetCapture();
    m_dragCol = pos.col;
    m_dragLeft = ColLeft(pos.col);
    m_dragX = std::max<int>(point.x, m_dragLeft + 10);
    DrawDragLine(m_dragX);
    return;
  }
  if (pos.col < 0 || pos.row < 0) return;
  if (pos.col < m_fixedCols && !(m_style & KGS_FIXEDCOLSELECT)) return;
  if (pos.row < m_fixedRows && !(m_style & KGS_FIXEDROWSELECT)) return;
  bool scrolled = false;
  // Clicking a cell cut off at the right edge scrolls one column to reveal more of it; the row
  // below is treated likewise.
  if (pos.col >= m_fixedCols && rect.right > m_gridRect.right) {
    const int before = m_firstCol;
    OnHScroll(SB_LINERIGHT, 0, &m_hScroll);
    scrolled = before != m_firstCol;
  }
  if (pos.row >= m_fixedRows && rect.bottom > m_gridRect.bottom && m_vScrollRect.bottom > m_vScrollRect.top) {
    const int before = m_firstRow;
    OnVScroll(SB_LINEDOWN, 0, &m_vScroll);
    scrolled = scrolled || before != m_firstRow;
  }
  // The scrolls above may have moved the cell and m_current with it, so the rectangle is read
  // again before the clicked cell is made current.
  GetCellRect(pos.col, pos.row, &rect, FALSE);
  if (!(m_style & KGS_XORCURSOR)) {
    SetCurrentCell(pos.col, pos.row, rect, TRUE);
    return;
  }
  // Going on with the same cell would invert it twice for nothing.
  if (IsCurrent(pos.col, pos.row) && !scrolled) return;
  const int oldCol = m_current.column;
  const int oldRow = m_current.row;
  m_current.column = pos.col;
  m_current.row = pos.row;
  m_current.rect = rect;
  // After a scroll the old inversion is no longer where the old cell's coordinates say, so the
  // grid is repainted instead of being inverted back.
  if (scrolled) {
    Invalidate(FALSE);
    UpdateWindow();
    return;
  }
  // The first call takes the old inversion away, the second sets the new one. An old cell of -1
  // draws nothing.
  XorCursorNow(oldCol, oldRow);
  XorCursorNow(pos.col, pos.row);
}

void CKGridWnd::ApplyColumnWidth() {
  const int col = m_dragCol;
  const int width = m_dragX - m_dragLeft;
  m_colWidths[col] = width;
  const RECT& g = m_gridRect;
  const RECT changed{m_dragLeft, g.top, g.right, g.bottom};
  InvalidateRect(&changed, TRUE);
  // A wider or narrower fixed column shifts the start of the scrolled part, and the horizontal bar
  // has to begin there.
  if (col < m_fixedCols && m_hScrollRect.right > m_hScrollRect.left) {
    m_hScrollRect.left = m_layoutRect.left + FixedWidth();
    m_hScroll.MoveWindow(&m_hScrollRect);
  }
  UpdateWindow();
  OnColumnWidthChanged(col, width);
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, TRUE);
}

void CKGridWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (m_dragCol < 0) return;
  EndDrag();
  // ApplyColumnWidth reads m_dragCol and m_dragX, so both are cleared only afterwards.
  ApplyColumnWidth();
  m_dragCol = -1;
  m_dragX = -1;
}
