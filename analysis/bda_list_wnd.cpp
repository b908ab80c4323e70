// The list's set-up from the pane and the controller: colours, columns, rows, scrolling and the
// condition rows.
#include "analysis/bda_list_wnd.h"

#include <algorithm>

#include "analysis/engine/bda_options.h"
#include "issuedata/engine/issue_table.h"
#include "resources/analysis_view_resources.h"

namespace {

// The title row and the four condition rows.
constexpr int kConditionFixedRows = 5;

}  // namespace

CBDAListWnd::CBDAListWnd(CBDAData* data, CBDAQuery* query, CFont* displayFont, CFont* printFont, CWnd* owner)
    : owner_(owner), data_(data), query_(query), displayFont_(displayFont), printFont_(printFont) {
  sortDown_.LoadBitmap(IDB_BDA_SORT_DOWN);
  sortUp_.LoadBitmap(IDB_BDA_SORT_UP);
}

// The pointers are only dropped; the list deletes none of the objects behind them.
CBDAListWnd::~CBDAListWnd() {
  owner_ = nullptr;
  data_ = nullptr;
  query_ = nullptr;
}

BOOL CBDAListWnd::Init() {
  m_textColor = g_BDAOptions.textColor;
  m_hLineColor = m_vLineColor = g_BDAOptions.lineColor;
  m_bkColor = m_outsideColor = g_BDAOptions.backColor;
  m_colCount = 32;
  m_fixedCols = 1;
  m_firstCol = 1;
  m_fixedRows = m_firstRow = g_BDAOptions.showCond ? kConditionFixedRows : 1;
  // Without data the grid starts with 100 rows under the fixed ones, 105 in all when the condition
  // rows show.
  m_rowCount = (data_ != nullptr ? data_->count : 100) + m_fixedRows;
  m_fixedFrame = KGF_RAISED;
  m_style = 212;
  return Create(owner_);
}

int CBDAListWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CKGridWnd::OnCreate(cs) == -1) return -1;
  SetFont(displayFont_, TRUE);
  return 0;
}

void CBDAListWnd::OnDestroy() {
  // A press still under way ends here without EndPress and its repaint, as the window is going
  // away.
  if (press_ != Press::None) ReleaseCapture();
  press_ = Press::None;
  CKGridWnd::OnDestroy();
}

void CBDAListWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (!(m_style & KGS_FIXEDLAYOUT)) RecalcLayout(0, 0, cx, cy, FALSE);
}

void CBDAListWnd::SetColors(COLORREF text, COLORREF line, COLORREF back) {
  m_textColor = text;
  m_hLineColor = m_vLineColor = line;
  m_bkColor = m_outsideColor = back;
}

void CBDAListWnd::UpdateRowHeight() { SetFont(displayFont_, FALSE); }

void CBDAListWnd::ClearColumns() {
  // Only items and hit colours are cleared; the widths and the sort flags stay.
  std::fill(std::begin(items_), std::end(items_), 0);
  std::fill(std::begin(highColors_), std::end(highColors_), 0);
  std::fill(std::begin(lowColors_), std::end(lowColors_), 0);
}

void CBDAListWnd::SetColumn(SHORT n, BYTE item, DWORD width) {
  const int column = 1 + n;
  // An n of -1 is the fixed column 0, and 62 is the last one accepted, column 63.
  if (n < -1 || column >= kColumns) return;
  items_[column] = item;
  m_colWidths[column] = static_cast<std::int32_t>(width);
  // A column takes its item's hit colours from the query: a run gives the colours before it lays
  // the columns out again, and a column left without them would paint its hits black.
  const bool coloured = query_ != nullptr && item >= 1 && item <= 26;
  // Items count from 1 and the query's rows from 0, so item 26 reads rows[25].
  highColors_[column] = coloured ? query_->rows[item - 1].highColor : 0;
  lowColors_[column] = coloured ? query_->rows[item - 1].lowColor : 0;
}

void CBDAListWnd::SetColumnCount(SHORT count, BOOL redraw) {
  if (count >= 0) m_colCount = std::min(count + m_fixedCols, kColumns);
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, redraw);
}

void CBDAListWnd::ApplyColumnWidths(const DWORD* widthByItem) {
  // The table must reach up to the largest item number in use. A cleared column has item 0 and
  // takes entry 0.
  for (int column = 0; column < m_colCount; ++column) m_colWidths[column] = static_cast<std::int32_t>(widthByItem[items_[column]]);
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, FALSE);
}

int CBDAListWnd::SetItemColors(BYTE item, COLORREF high, COLORREF low) {
  for (int column = 0; column < kColumns; ++column) {
    if (items_[column] != item) continue;
    highColors_[column] = high;
    lowColors_[column] = low;
    return column;
  }
  return kColumns;
}

void CBDAListWnd::SetRowCount(SHORT count, BOOL redraw) {
  if (count >= 0) m_rowCount = count + m_fixedRows;
  m_firstCol = m_fixedCols;
  m_firstRow = m_fixedRows;
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, redraw);
}

void CBDAListWnd::CenterRow(int gridRow) {
  // Without a row height the division below would fail.
  if (m_rowHeight <= 0) return;
  // The visible rows include the fixed ones. With 25 in view and 5 of them fixed, 20 are left for
  // data, so grid row 50 gives 50 - 20 / 2 = 40 as the first row. Near the top the result is held
  // at the first data row.
  const int visible = (m_gridRect.bottom - m_gridRect.top) / m_rowHeight;
  if (m_rowCount - m_fixedRows <= visible - m_fixedRows) return;
  const int first = std::max(gridRow - (visible - m_fixedRows) / 2, static_cast<int>(m_fixedRows));
  OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(first), &m_vScroll);
}

void CBDAListWnd::ScrollToRow(LONG row, BOOL update) {
  const int gridRow = static_cast<int>(row) + m_fixedRows;
  CenterRow(gridRow);
  // A current column left of the data columns is moved to the first of them.
  SelectCell(std::max<int>(m_current.column, m_fixedCols), gridRow, FALSE);
  Invalidate(FALSE);
  if (update) UpdateWindow();
}

void CBDAListWnd::ScrollToIssue(WORD issue) {
  if (data_ == nullptr) return;
  const SHORT row = data_->FindDisplayRow(issue);
  // A negative row, or one past the end of the current group, leaves the list where it is.
  if (row >= 0 && row < theIssueTable.CurrentGroupCount) ScrollToRow(row, TRUE);
}

void CBDAListWnd::ShowConditionRows(BOOL show, BOOL redraw) {
  condBar_.SetRectEmpty();
  const int fixedRows = show ? kConditionFixedRows : 1;
  // The top row shifts by the change in fixed rows: going from 5 to 1, first row 12 becomes 8,
  // which is data row 7 both times.
  m_firstRow = std::max(fixedRows, m_firstRow + fixedRows - m_fixedRows);
  m_fixedRows = fixedRows;
  m_rowCount = theIssueTable.CurrentGroupCount + fixedRows;
  const int column = std::max<int>(m_current.column, 0);
  // A negative position falls back to display row 0.
  const int row = fixedRows + std::max<LONG>(theIssueTable.CurrentGroupPos, 0);
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, redraw);
  SelectCell(column, row, redraw);
}
