// The grid's construction, layout and geometry.
#include "widgets/grid_wnd.h"

#include <algorithm>
#include <cstring>

#include "platform/afx/cursor.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/user.h"

BEGIN_MESSAGE_MAP(CKGridWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CKGridWnd::CKGridWnd() {
  // m_colWidths has no initializer in the class, so each of its kGridMaxColumns entries gets a
  // width here.
  std::fill(std::begin(m_colWidths), std::end(m_colWidths), 100);
  std::memset(&m_current, 0, sizeof m_current);
  // Zero would name the top left cell, so -1 marks that no cell is current yet.
  m_current.column = -1;
  m_current.row = -1;
  m_hArrowCursor = LoadStandardCursor(IDC_ARROW);
  m_hSizeCursor = LoadStandardCursor(IDC_SIZEWE);
  m_hCursorShown = m_hArrowCursor;
}

CKGridWnd::~CKGridWnd() {
  // The bars are children of this window and are destroyed while their parent still exists.
  m_vScroll.DestroyWindow();
  m_hScroll.DestroyWindow();
  DestroyWindow();
}

int CKGridWnd::GetCellInfo(KGridCell*) { return 0; }
void CKGridWnd::OnPaintExtra(CDC*) {}
void CKGridWnd::OnColumnWidthChanged(int, int) {}
void CKGridWnd::OnHScrollNotify(UINT, UINT, CScrollBar*) {}
void CKGridWnd::OnVScrollNotify(UINT, UINT, CScrollBar*) {}

BOOL CKGridWnd::Create(CWnd* parent) {
  constexpr DWORD kAllCursors = KGS_XORCURSOR | KGS_COLCURSOR | KGS_ROWCURSOR;
  if ((m_style & kAllCursors) == kAllCursors) return FALSE;
  return CWnd::Create(kAfxWndClass, "", WS_CHILD | WS_VISIBLE, m_gridRect, parent, 0);
}

int CKGridWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The bars start with empty rectangles; RecalcLayout later places, shows or hides them.
  const RECT none{};
  m_hScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, this, 0);
  m_vScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, 0);
  return 0;
}

void CKGridWnd::SetFont(CFont* font, BOOL redraw) {
  m_pFont = font;
  {
    // The inner block releases the DC before the repaint below. The old font is selected back
    // first, so the caller's font is not left in a released DC.
    CClientDC dc(this);
    CFont* old = dc.SelectObject(font);
    // Only the height of the sample text counts: a font 13 pixels high gives rows of 18.
    m_rowHeight = dc.GetTextExtent("KORVAN", 6).cy + 5;
    dc.SelectObject(old);
  }
  Invalidate(FALSE);
  if (redraw) UpdateWindow();
}

LOGFONT* CKGridWnd::GetLogFont(LOGFONT* out) const {
  if (m_pFont == nullptr || out == nullptr) return nullptr;
  m_pFont->GetLogFont(out);
  return out;
}

// Owners write m_colCount directly, so loops bound by this value stay inside m_colWidths whatever
// was stored: 70 gives 64 and -1 gives 0.
int CKGridWnd::ColCount() const { return std::clamp(m_colCount, 0, kGridMaxColumns); }

// A zero row height would divide by zero everywhere; the grid treats it as one pixel.
int CKGridWnd::RowHeight() const { return std::max(m_rowHeight, 1); }

int CKGridWnd::FixedWidth() const {
  int width = 0;
  for (int c = 0; c < std::min(m_fixedCols, ColCount()); ++c) width += m_colWidths[c];
  return width;
}

int CKGridWnd::FixedHeight() const { return m_fixedRows * RowHeight(); }

int CKGridWnd::ScrolledWidth() const { return m_gridRect.right - m_gridRect.left - FixedWidth(); }

// With columns 100 wide, one of them fixed, and m_firstCol at 3, column 4 starts 100 + 100 = 200
// pixels from the left edge. A column scrolled out of view gets the same x as m_firstCol, so
// callers must rule such columns out themselves.
int CKGridWnd::ColLeft(int col) const {
  int x = m_gridRect.left;
  if (col < m_fixedCols) {
    for (int c = 0; c < col; ++c) x += m_colWidths[c];
    return x;
  }
  x += FixedWidth();
  for (int c = m_firstCol; c < col && c < kGridMaxColumns; ++c) x += m_colWidths[c];
  return x;
}

// With rows of 18, one fixed row and m_firstRow at 5, row 7 starts at 18 + 2 * 18 = 54 below the
// top. A row scrolled out of view gets a place above the scrolled area.
int CKGridWnd::RowTop(int row) const {
  if (row < m_fixedRows) return m_gridRect.top + row * RowHeight();
  return m_gridRect.top + FixedHeight() + (row - m_firstRow) * RowHeight();
}

bool CKGridWnd::IsCurrent(int col, int row) const { return col == m_current.column && row == m_current.row; }

bool CKGridWnd::IsFixed(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }

void CKGridWnd::RecalcLayout(int left, int top, int right, int bottom, BOOL redraw) {
  m_colCount = ColCount();
  m_layoutRect = RECT{left, top, right, bottom};
  // The fit is tested on the whole rectangle; the strips of the visible bars are cut off at the
  // end.
  m_gridRect = m_layoutRect;
  const int cxV = GetSystemMetrics(SM_CXVSCROLL);
  const int cxH = GetSystemMetrics(SM_CXHSCROLL);
  const int fixedW = FixedWidth();
  const int fixedH = FixedHeight();
  int scrollW = 0;
  for (int c = m_fixedCols; c < m_colCount; ++c) scrollW += m_colWidths[c];
  const int scrollH = (m_rowCount - m_fixedRows) * RowHeight();
  const int availW = right - left - fixedW;
  const int availH = bottom - top - fixedH;

  RECT h{left + fixedW, bottom - cxH, right, bottom};
  RECT v{right - cxV, top + fixedH, right, bottom};
  bool showH = false;
  bool showV = false;
  // Each bar takes room from the other direction, so needing one can force the other. A direction
  // that fits goes back to its first scrolled column or row, since no bar would be left to scroll
  // back with.
  if (scrollW <= availW && scrollH <= availH) {
    m_firstCol = m_fixedCols;
    m_firstRow = m_fixedRows;
  } else if (scrollW <= availW) {
    showV = true;
    h.right -= cxV;
    showH = scrollW > availW - cxV;
    if (!showH) m_firstCol = m_fixedCols;
  } else {
    showH = true;
    v.bottom -= cxH;
    // With 300 pixels available and a bar of 17, rows 290 high would fit alone, but they exceed
    // the 283 left under a horizontal bar, so both bars show.
    showV = scrollH > availH - cxH;
    if (showV) {
      h.right -= cxV;
    } else {
      m_firstRow = m_fixedRows;
    }
  }
  m_hScrollRect = showH ? h : RECT{};
  m_vScrollRect = showV ? v : RECT{};

  // A grid whose counts shrank keeps its first scrolled column and row inside the new ranges.
  const int lastFirstRow = m_rowCount - (m_vScrollRect.bottom - m_vScrollRect.top) / RowHeight();
  // std::clamp needs a lower bound no greater than the upper one; the inner max ensures that when
  // there are no scrolled columns.
  m_firstCol = std::clamp(m_firstCol, m_fixedCols, std::max(m_fixedCols, m_colCount - 1));
  // With 100 rows of 18 and a vertical bar 180 high, ten rows fit and the last allowed first row
  // is 90. A hidden bar has no height, but then m_firstRow was already reset above.
  m_firstRow = std::clamp(m_firstRow, m_fixedRows, std::max(m_fixedRows, lastFirstRow));
  // A bar without a window is skipped; the rectangles and first indices worked out above are still
  // stored.
  if (m_hScroll.m_hWnd != 0) {
    // Scroll positions are column and row indices themselves, starting at the fixed count and not
    // at zero.
    m_hScroll.SetScrollRange(m_fixedCols, m_colCount - 1, FALSE);
    m_hScroll.SetScrollPos(m_firstCol);
    m_hScroll.MoveWindow(&m_hScrollRect);
    m_hScroll.ShowWindow(showH ? SW_SHOW : SW_HIDE);
  }
  if (m_vScroll.m_hWnd != 0) {
    m_vScroll.SetScrollRange(m_fixedRows, lastFirstRow, FALSE);
    m_vScroll.SetScrollPos(m_firstRow);
    m_vScroll.MoveWindow(&m_vScrollRect);
    m_vScroll.ShowWindow(showV ? SW_SHOW : SW_HIDE);
  }
  if (showV) m_gridRect.right = m_vScrollRect.left;
  if (showH) m_gridRect.bottom = m_hScrollRect.top;
  // GetCellRect tests against m_gridRect and the first column and row, so this has to follow their
  // final values.
  RefreshCurrentRect();
  // Painted once the grid rectangle is final, so nothing is drawn under the bars.
  Invalidate(TRUE);
  if (redraw) UpdateWindow();
}

void CKGridWnd::SetCellCount(WORD cols, WORD rows) {
  if (cols != 0xFFFF) m_colCount = std::min<int>(cols, kGridMaxColumns);
  if (rows != 0xFFFF) m_rowCount = rows;
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, TRUE);
}

// With 30 rows of 18, one fixed and m_firstRow at 25, the content ends 18 + 5 * 18 = 108 below
// top, or at bottom if that is nearer.
POINT CKGridWnd::GetContentExtent(int left, int top, int right, int bottom) const {
  int x = left + FixedWidth();
  for (int c = m_firstCol; c < ColCount(); ++c) x += m_colWidths[c];
  const int y = top + FixedHeight() + std::max(m_rowCount - m_firstRow, 0) * RowHeight();
  return POINT{std::min(x, right), std::min(y, bottom)};
}

POINT CKGridWnd::ContentExtent(bool fillRows) const {
  POINT p = GetContentExtent(m_gridRect.left, m_gridRect.top, m_gridRect.right, m_gridRect.bottom);
  if (fillRows && (m_style & KGS_FILLROWS)) p.y = m_gridRect.bottom;
  return p;
}

int CKGridWnd::GetVisibleRange(int left, int top, int right, int bottom, KGridRange* out) const {
  const int scrolledW = right - left - FixedWidth();
  int lastCol = ColCount() - 1;
  int running = 0;
  for (int c = m_firstCol; c < ColCount(); ++c) {
    running += m_colWidths[c];
    // The column that reaches the right edge is the last one in view, even when only part of it
    // shows.
    if (running >= scrolledW) {
      lastCol = c;
      break;
    }
  }
  // For a height of 190, rows of 18, one fixed row and m_firstRow at 5, this gives 10 + 5 - 1 =
  // 14, the partly shown row. The returned count of whole rows is 172 / 18 = 9.
  const int lastRow = std::min((bottom - top) / RowHeight() + m_firstRow - m_fixedRows, m_rowCount);
  if (out != nullptr) *out = KGridRange{lastCol, lastRow};
  return (bottom - top - FixedHeight()) / RowHeight();
}

BOOL CKGridWnd::CellFromPoint(int x, int y, KGridPos* out) const {
  const RECT& g = m_gridRect;
  if (x < g.left || x >= g.right || y < g.top || y >= g.bottom) return FALSE;
  int col = -1;
  for (int c = 0; c < ColCount() && col < 0; ++c) {
    // ColLeft places scrolled-out columns on top of m_firstCol, so without this skip they would
    // catch its points.
    if (c >= m_fixedCols && c < m_firstCol) continue;
    // Columns are tried from left to right, so the first right edge beyond x decides and no left
    // edge need be tested.
    if (x < ColLeft(c) + m_colWidths[c]) col = c;
  }
  if (col < 0) return FALSE;
  int row = -1;
  if (y < g.top + FixedHeight()) {
    row = (y - g.top) / RowHeight();
  } else {
    // With one fixed row of 18 and m_firstRow at 5, a point 60 below the top gives 5 + 42 / 18 =
    // row 7.
    row = m_firstRow + (y - g.top - FixedHeight()) / RowHeight();
  }
  if (row >= m_rowCount) row = -1;
  // Below the last row the column is still reported, with row -1; the earlier FALSE returns leave
  // out untouched.
  if (out != nullptr) *out = KGridPos{col, row};
  return row != -1;
}

BOOL CKGridWnd::HitTest(int x, int y, KGridPos* out, RECT* cellRect) const {
  KGridPos pos{-1, -1};
  RECT rect{};
  const RECT& g = m_gridRect;
  const bool inside = x >= g.left && x < g.right && y >= g.top && y < g.bottom;
  for (int c = 0; inside && c < ColCount(); ++c) {
    if (c >= m_fixedCols && c < m_firstCol) continue;
    const int right = ColLeft(c) + m_colWidths[c];
    if (right < x) continue;
    // A column ending at 100 owns x from 97 to 100 as its border, so the first pixel of the next
    // column still grabs this one.
    if (right - 3 <= x && y < ContentExtent(false).y) {
      if (out != nullptr) *out = KGridPos{c, 0};
      if (cellRect != nullptr) *cellRect = RECT{};
      return FALSE;
    }
    pos.col = c;
    break;
  }
  if (pos.col >= 0) {
    KGridPos cell{};
    // CellFromPoint fails below the last row; the row then stays -1 and the rectangle empty, but
    // the column is kept.
    if (CellFromPoint(x, y, &cell)) {
      pos.row = cell.row;
      GetCellRect(pos.col, pos.row, &rect, FALSE);
    }
  }
  if (out != nullptr) *out = pos;
  if (cellRect != nullptr) *cellRect = rect;
  return TRUE;
}

BOOL CKGridWnd::GetCellRect(int col, int row, RECT* out, BOOL whole) const {
  if (col < 0 || col >= kGridMaxColumns || row < 0) return FALSE;
  const RECT r{ColLeft(col), RowTop(row), ColLeft(col) + m_colWidths[col], RowTop(row) + RowHeight()};
  // Written before the visibility tests, so a FALSE result can still come with a rectangle; only a
  // bad index leaves out untouched.
  if (out != nullptr) *out = r;
  if ((col >= m_fixedCols && col < m_firstCol) || (row >= m_fixedRows && row < m_firstRow)) return FALSE;
  if (whole) return r.right <= m_gridRect.right && r.bottom <= m_gridRect.bottom;
  return r.left < m_gridRect.right && r.top < m_gridRect.bottom;
}

BOOL CKGridWnd::IsFullyVisible(int index, int axis) const {
  if (axis == 1) {
    // A fixed column lies before a scrolled m_firstCol and gives FALSE here, although it is on
    // screen.
    if (index < m_firstCol || index >= ColCount()) return FALSE;
    return ColLeft(index) + m_colWidths[index] <= m_gridRect.right;
  }
  if (index < m_firstRow) return FALSE;
  return RowTop(index) + RowHeight() <= m_gridRect.bottom;
}

void CKGridWnd::RefreshCurrentRect() {
  RECT r{};
  // GetCellRect may fill r and still return FALSE, so the rectangle is emptied again for a cell
  // out of view.
  if (m_current.column < 0 || !GetCellRect(m_current.column, m_current.row, &r, FALSE)) r = RECT{};
  m_current.rect = r;
}
