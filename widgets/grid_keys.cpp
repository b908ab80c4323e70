// The grid's cursor moves: the keys that owners forward and SelectCell.
#include <algorithm>

#include "widgets/grid_wnd.h"

// The first scrolled column that makes col the last wholly shown one (col itself when it is wider
// than the scrolled width).
int CKGridWnd::FirstColShowingLast(int col) const {
  const int scrolledW = ScrolledWidth();
  int first = col;
  int width = m_colWidths[col];
  // The next column is added only if it still fits: with 200 pixels and widths 90, 80 and 50 from
  // col leftwards, 170 fits and 220 does not, so the result is col - 1.
  while (first - 1 >= m_fixedCols && width + m_colWidths[first - 1] <= scrolledW) {
    --first;
    width += m_colWidths[first];
  }
  return first;
}

// Scrolls the target into view first and sets the cursor afterwards, because the scroll handlers
// may change m_current themselves. Positions outside the grid are ignored.
void CKGridWnd::MoveTo(int col, int row, Move move, UINT key, BOOL update) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= m_rowCount) return;
  const RECT& g = m_gridRect;
  const int oldCol = m_current.column;
  const int oldRow = m_current.row;
  const int firstCol = m_firstCol;
  const int firstRow = m_firstRow;
  const bool xorMode = (m_style & KGS_XORCURSOR) != 0;
  KGridRange range{};
  const int wholeRows = GetVisibleRange(g.left, g.top, g.right, g.bottom, &range);

  if (col >= m_fixedCols) {
    if (col < m_firstCol) {
      // A key move to the column just before the view scrolls by one step; anything farther makes
      // col the first scrolled column.
      if (col == m_firstCol - 1 && move != Move::Jump) {
        OnHScroll(SB_LINELEFT, 0, &m_hScroll);
      } else {
        OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(col), &m_hScroll);
      }
    } else if (col >= range.lastCol && !IsFullyVisible(col, 1) && !(range.lastCol == m_firstCol && key != VK_RIGHT)) {
      // Here col is not wholly shown and lies at or past the last column in view. When one column
      // fills the view, only VK_RIGHT gets this far, so other moves leave the position alone.
      if (col == range.lastCol && move != Move::Jump) {
        OnHScroll(SB_LINERIGHT, 0, &m_hScroll);
      } else {
        OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(FirstColShowingLast(col)), &m_hScroll);
      }
    }
  }
  if (row >= m_fixedRows && m_vScrollRect.bottom > m_vScrollRect.top) {
    if (row < m_firstRow) {
      if (row == m_firstRow - 1 && move != Move::Jump) {
        OnVScroll(SB_LINEUP, 0, &m_vScroll);
      } else {
        OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(row), &m_vScroll);
      }
    } else if (row >= range.lastRow && !IsFullyVisible(row, 0) && !(range.lastRow == m_firstRow && key != VK_DOWN)) {
      // Stepping onto the cut-off last row, or moving in a view with one whole row, needs only a
      // line step.
      if (row == range.lastRow || wholeRows == 1) {
        OnVScroll(SB_LINEDOWN, 0, &m_vScroll);
      } else {
        // Places the target at the bottom of the page: row 50 with 10 whole rows asks for first
        // row 41. OnVScroll clamps the request.
        OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(std::max(row - wholeRows + 1, m_fixedRows)), &m_vScroll);
      }
    }
  }
  // Without a column (row) cursor the cursor's column (row) is the first scrolled one.
  if (!(m_style & KGS_COLCURSOR) && col >= m_fixedCols) col = m_firstCol;
  if (!(m_style & KGS_ROWCURSOR) && row >= m_fixedRows) row = m_firstRow;
  const bool scrolled = firstCol != m_firstCol || firstRow != m_firstRow;

  RECT rect{};
  // A cell without a rectangle on screen becomes current with an empty one.
  if (!GetCellRect(col, row, &rect, FALSE)) rect = RECT{};
  if (!xorMode) {
    SetCurrentCell(col, row, rect, update);
    return;
  }
  m_current.column = col;
  m_current.row = row;
  m_current.rect = rect;
  // Inverting the old cell back works only while the pixels have stayed put. A jump or a scroll
  // repaints everything instead.
  if (move == Move::Jump || scrolled) {
    Invalidate(FALSE);
    if (update) UpdateWindow();
  } else if (oldCol != col || oldRow != row) {
    XorCursorNow(oldCol, oldRow);
    XorCursorNow(col, row);
  }
}

void CKGridWnd::PageMove(int col, int row, Move move) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= m_rowCount) return;
  const RECT& g = m_gridRect;
  const int oldCol = m_current.column;
  const int oldRow = m_current.row;
  m_current.column = col;
  m_current.row = row;
  // The view pages only when the target row is not already wholly visible; otherwise just the
  // cursor moves.
  if (!IsFullyVisible(row, 0) && row >= m_fixedRows && m_vScrollRect.bottom > m_vScrollRect.top) {
    const int step = GetVisibleRange(g.left, g.top, g.right, g.bottom, nullptr) - m_fixedRows;
    const int last = m_rowCount - (m_vScrollRect.bottom - m_vScrollRect.top) / RowHeight();
    // With first row 1, 12 visible rows and 1 fixed row the step is 11, so paging forward asks for
    // row 12, limited to the last full page.
    const int first = std::clamp(m_firstRow + (move == Move::Back ? -step : step), m_fixedRows,
                                 std::max(m_fixedRows, last));
    OnVScrollNotify(SB_THUMBPOSITION, static_cast<UINT>(first), &m_vScroll);
    // The row is set here and not through OnVScroll, which would pull the current row to
    // m_firstRow in a grid without KGS_ROWCURSOR and lose the target.
    m_firstRow = first;
    m_vScroll.SetScrollPos(m_firstRow);
    const RECT area{g.left, g.top + FixedHeight(), g.right, g.bottom};
    InvalidateRect(&area, FALSE);
  }
  // The rectangle depends on m_firstRow, so it is renewed after the scroll and before the paint.
  RefreshCurrentRect();
  if (m_style & KGS_XORCURSOR) {
    Invalidate(FALSE);
  } else {
    InvalidateCursorBands(oldCol, oldRow);
    InvalidateCursorBands(col, row);
  }
  UpdateWindow();
}

// As a jump it repaints an XOR grid even when the cell stays the same.
void CKGridWnd::SelectCell(int col, int row, BOOL update) { MoveTo(col, row, Move::Jump, 0, update); }

void CKGridWnd::OnKeyMove(UINT key) {
  const RECT& g = m_gridRect;
  KGridRange range{};
  const int wholeRows = GetVisibleRange(g.left, g.top, g.right, g.bottom, &range);
  const bool rowSelect = (m_style & KGS_FIXEDROWSELECT) != 0;
  const bool colSelect = (m_style & KGS_FIXEDCOLSELECT) != 0;
  int col = m_current.column;
  int row = m_current.row;
  const int page = wholeRows + (row < m_fixedRows ? m_fixedRows : 0);
  Move move = Move::Forward;
  switch (key) {
    case VK_PRIOR: {
      int target = row - page;
      // Paging up out of the scrolled rows stops at the first of them. With selectable fixed rows,
      // the next press goes on to row 0.
      if (target < 0) target = (rowSelect && row <= m_fixedRows) ? 0 : m_fixedRows;
      if (!rowSelect) target = std::max(target, m_fixedRows);
      PageMove(std::max(col, 0), target, Move::Back);
      return;
    }
    case VK_NEXT: {
      int target = std::min(row + page, m_rowCount - 1);
      if (!rowSelect) target = std::max(target, m_fixedRows);
      PageMove(std::max(col, 0), target, Move::Forward);
      return;
    }
    case VK_LEFT:
      // Without a column cursor the key aims just before the first scrolled column, so MoveTo
      // scrolls by one and sets the cursor on the new first column.
      col = (m_style & KGS_COLCURSOR) ? std::max(col - 1, 0) : m_firstCol - 1;
      move = Move::Back;
      break;
    case VK_UP:
      row = (m_style & KGS_ROWCURSOR) ? std::max(row - 1, 0) : m_firstRow - 1;
      move = Move::Back;
      break;
    case VK_RIGHT:
      if (col >= ColCount() - 1) return;
      // Without a column cursor the last column in view is the target, and MoveTo scrolls only if
      // it is cut off.
      col = (m_style & KGS_COLCURSOR) ? col + 1 : range.lastCol;
      // From a fixed column that cannot be selected, or from no current cell, the move lands on
      // the first scrolled column.
      if (!colSelect && m_current.column < m_fixedCols) col = m_fixedCols;
      break;
    case VK_DOWN:
      if (row >= m_rowCount - 1) return;
      row = std::min((m_style & KGS_ROWCURSOR) ? row + 1 : range.lastRow, m_rowCount - 1);
      break;
    default: return;
  }
  // A grid without a current cell starts from its first cell.
  row = std::max(row, rowSelect ? 0 : m_fixedRows);
  col = std::max(col, colSelect ? 0 : m_fixedCols);
  MoveTo(col, row, move, key);
}
