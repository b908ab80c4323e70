/*
 * Feeds two grids from g_dealBook, which holds the cell contents. A grid asks for a cell through
 * GetCellInfo, and TakeCell translates the engine's DealCell for it. In the main list grid row 0
 * is the header, rows 1 to RowCount() are journal rows and the row after them is the empty one.
 * Setup copies counts and widths before creating the window, Relayout copies them again after the
 * engine changes, and dragged widths are written back.
 */
#include "journal/deal_lists.h"

#include <algorithm>
#include <cstring>

#include "journal/engine/deal_book.h"
#include "platform/afx/sys_colors.h"
#include "platform/win/user.h"
#include "resources/frame_commands.h"
#include "resources/journal_commands.h"
#include "settings/frame_messages.h"

namespace {


// Fills the grid's cell from the engine's; a cell the engine leaves alone (format 0: the empty last
// row and the rows below it) keeps the grid's defaults.
template <typename Fill>
void TakeCell(KGridCell* cell, Fill fill) {
  DealCell c{};
  c.column = cell->column;
  c.row = cell->row;
  fill(c);
  if (c.format == 0) return;
  // Copies the full size of the grid's buffer, so DealCell's text must be at least as large.
  std::memcpy(cell->text, c.text, sizeof cell->text);
  cell->format = c.format;
  cell->frame = c.frameStyle;
  // A look outside these three keeps the colours the grid put into the cell.
  switch (c.look) {
    case DealCellLook::Menu:
      cell->textColor = GetSysColor(COLOR_MENUTEXT);
      cell->bkColor = GetSysColor(COLOR_MENU);
      break;
    case DealCellLook::Highlight:
      cell->textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
      cell->bkColor = GetSysColor(COLOR_HIGHLIGHT);
      break;
    case DealCellLook::Colors:
      cell->textColor = c.textColor;
      cell->bkColor = c.backColor;
      break;
  }
}

void CommonLook(CKGridWnd& grid, CFont* font, DWORD style) {
  grid.m_pFont = font;
  grid.m_style = style;
  grid.m_hLineColor = grid.m_vLineColor = g_dealBook.lineColor;
  grid.m_bkColor = 0xFFFFFF;
  grid.m_textColor = 0;
  grid.m_outsideColor = 0xE8E8E8;
  grid.m_fixedCols = grid.m_fixedRows = 1;
  grid.m_firstCol = grid.m_firstRow = 1;
}

void Repaint(CKGridWnd& grid) {
  grid.m_hLineColor = grid.m_vLineColor = g_dealBook.lineColor;
  // Before the window exists there is nothing to repaint, but the new line colour is already
  // stored.
  if (grid.m_hWnd == 0) return;
  grid.Invalidate(TRUE);
  grid.UpdateWindow();
}

}  // namespace

// ---- main list ----

BEGIN_MESSAGE_MAP(CDealListWnd, CKGridWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CDealListWnd::Setup(CWnd* parent, CFont* font) {
  CommonLook(*this, font, 220);
  TakeCounts();
  return Create(parent);
}

void CDealListWnd::TakeCounts() {
  m_colCount = std::min(g_dealBook.columnOrderCount, kGridMaxColumns);
  // The two extra rows are the header and the empty last row: 10 journal rows give 12, with the
  // empty one at index 11.
  m_rowCount = g_dealBook.RowCount() + 2;
  // columnOrder maps a shown position to the engine's column, so widths follow the order on
  // screen.
  for (int c = 0; c < m_colCount; ++c) m_colWidths[c] = g_dealBook.columns[g_dealBook.columnOrder[c]].width;
  m_rowHeight = g_dealBook.listRowHeight;
}

void CDealListWnd::Relayout() {
  TakeCounts();
  // A shorter list may leave the cursor or the first row past the new end.
  m_firstRow = std::clamp(m_firstRow, 1, std::max(m_rowCount - 1, 1));
  // The inner max keeps the upper bound from falling below 1, where std::clamp would be undefined.
  m_firstCol = std::clamp(m_firstCol, 1, std::max(m_colCount - 1, 1));
  // A cursor past the end lands on the empty last row, not on a journal row.
  if (m_current.row >= m_rowCount) m_current.row = m_rowCount - 1;
  if (m_current.column >= m_colCount) m_current.column = 0;
  // The repaint that follows (ApplyLineColor) draws the new layout once.
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, FALSE);
}

void CDealListWnd::ScrollToEnd() {
  const int height = m_gridRect.bottom - m_gridRect.top;
  const int shown = height / std::max(m_rowHeight, 1) - m_fixedRows;
  const int rows = g_dealBook.RowCount();
  m_firstCol = 1;
  // Scrolls when the journal rows plus the empty one exceed the visible count. A 200-pixel grid
  // with 20-pixel rows and one fixed row shows 9; 30 journal rows then start at 30 - 9 + 3 = 24,
  // so rows 24-31 fill eight places and one stays free below.
  m_firstRow = rows + 1 > shown ? std::max(rows - shown + 3, 1) : 1;
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, FALSE);
  RECT rect{};
  GetCellRect(0, rows + 1, &rect, FALSE);
  m_current.row = -1;  // the empty last row is made current even when it was before
  SetCurrentCell(0, rows + 1, rect, FALSE);
  if (m_hWnd != 0) Invalidate(FALSE);
}

int CDealListWnd::GetCurrentRecord() const {
  const int r = m_current.row;
  // Grid row r is journal row r - 1; the header and a missing cursor give -1 too.
  return r >= 1 && r <= g_dealBook.RowCount() ? g_dealBook.Row(r - 1).record : -1;
}

void CDealListWnd::ApplyLineColor() { Repaint(*this); }

int CDealListWnd::GetCellInfo(KGridCell* cell) {
  TakeCell(cell, [](DealCell& c) { g_dealBook.GetCellText(c); });
  return 0;
}

void CDealListWnd::OnColumnWidthChanged(int column, int width) {
  if (column < 0 || column >= g_dealBook.columnOrderCount) return;
  g_dealBook.columns[g_dealBook.columnOrder[column]].width = width;
}

// Passes a zero-based journal row; on the empty last row that is RowCount(), one past the end.
void CDealListWnd::TellCursorRow() { g_dealBook.SetCursorRow(m_current.row - 1); }

void CDealListWnd::OnLButtonDown(UINT flags, CPoint point) {
  // The grid's handler goes first, so that a cursor move it makes is what the engine is told.
  CKGridWnd::OnLButtonDown(flags, point);
  TellCursorRow();
}

void CDealListWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  CWnd::OnLButtonDblClk(flags, point);
  TellCursorRow();
  KGridPos pos{};
  // A double click on the header row or outside the cells opens nothing, though the engine has
  // been told the cursor row by then.
  if (point.y < m_gridRect.top + m_rowHeight || !CellFromPoint(point.x, point.y, &pos)) return;
  CWnd* asset = GetParent();
  CWnd* frame = asset != nullptr ? asset->GetParent() : nullptr;
  if (frame == nullptr) return;
  if (g_dealBook.keyAction != 0) frame->SendMessage(WM_COMMAND, ID_JOURNAL_BOOKKEEPING, 0);
  else frame->SendMessage(WM_OPEN_ISSUE_VIEW, 0, 0);
}

// ---- totals list ----

bool TotalsFit(const LONG* widths, int windowWidth) {
  long sum = 0;
  for (int c = 0; c < 7; ++c) sum += widths[c];
  // An exact match still fits: seven widths of 100 fit into 700 but not into 699.
  return sum <= windowWidth;
}

BOOL CDealTotalWnd::Setup(CWnd* parent, CFont* font) {
  CommonLook(*this, font, 12);
  m_colCount = 7;
  m_rowCount = 4;
  m_rowHeight = g_dealBook.listRowHeight;
  for (int c = 0; c < 7; ++c) m_colWidths[c] = g_dealBook.totalWidths[c];
  return Create(parent);
}

void CDealTotalWnd::ApplyLineColor() { Repaint(*this); }

int CDealTotalWnd::GetCellInfo(KGridCell* cell) {
  TakeCell(cell, [](DealCell& c) { g_dealBook.GetTotalListCell(c); });
  return 0;
}

void CDealTotalWnd::OnColumnWidthChanged(int column, int width) {
  if (column < 0 || column >= 7) return;
  const int windowWidth = m_layoutRect.right - m_layoutRect.left;
  // Taken before the new width is stored, so both answers can be compared. In a 700-pixel window a
  // sum going from 690 to 710 sends the command, one going from 710 to 720 does not.
  const bool before = TotalsFit(g_dealBook.totalWidths, windowWidth);
  g_dealBook.totalWidths[column] = width;
  if (TotalsFit(g_dealBook.totalWidths, windowWidth) == before) return;
  if (CWnd* asset = GetParent()) asset->SendMessage(WM_COMMAND, ID_ASSET_TOTALS_WIDTH_CHANGED, 0);
}
