#include "analysis/bda_list_wnd.h"

#include <algorithm>
#include <cstdio>

#include "analysis/engine/bda_options.h"
#include "app/engine/sys_env.h"
#include "issuedata/engine/issue_table.h"

namespace {

constexpr int kConditionFixedRows = 5;
constexpr COLORREF kBothHitsColor = 0xA0A0A0;
constexpr UINT kToggleMarkCommand = 1227;
constexpr BYTE kCurrentPriceItem = 29;

// The condition row texts of grid rows 1-3 by the query's row kinds; row 4 has none.
constexpr int kConditionRowKinds[] = {0, 1, 2, 4, 0};

const char* KindWord(LONG kind) {
  static constexpr const char* kWords[] = {"日足", "週足", "月足"};
  return kind >= 0 && kind <= 2 ? kWords[kind] : "";
}

}  // namespace

CBDAListWnd::CBDAListWnd(CBDAData* data, CBDAQuery* query, CFont* displayFont, CFont* printFont, CWnd* owner)
    : owner_(owner), data_(data), query_(query), displayFont_(displayFont), printFont_(printFont) {}

BOOL CBDAListWnd::Init() {
  m_textColor = g_BDAOptions.textColor;
  m_hLineColor = m_vLineColor = g_BDAOptions.lineColor;
  m_bkColor = m_outsideColor = g_BDAOptions.backColor;
  m_colCount = 32;
  m_fixedCols = 1;
  m_firstCol = 1;
  m_fixedRows = m_firstRow = g_BDAOptions.showCond ? kConditionFixedRows : 1;
  m_rowCount = (data_ != nullptr ? data_->count : 100) + m_fixedRows;
  m_fixedFrame = KGF_RAISED;
  m_style = 212;
  if (!Create(owner_)) return FALSE;
  SetFont(displayFont_, TRUE);
  return TRUE;
}

void CBDAListWnd::SetColors(COLORREF text, COLORREF line, COLORREF back) {
  m_textColor = text;
  m_hLineColor = m_vLineColor = line;
  m_bkColor = m_outsideColor = back;
}

void CBDAListWnd::UpdateRowHeight() { SetFont(displayFont_, FALSE); }

void CBDAListWnd::ClearColumns() {
  std::fill(std::begin(items_), std::end(items_), 0);
  std::fill(std::begin(highColors_), std::end(highColors_), 0);
  std::fill(std::begin(lowColors_), std::end(lowColors_), 0);
}

void CBDAListWnd::SetColumn(SHORT n, BYTE item, DWORD width) {
  const int column = 1 + n;
  if (n < -1 || column >= kColumns) return;
  items_[column] = item;
  m_colWidths[column] = static_cast<std::int32_t>(width);
}

void CBDAListWnd::SetColumnCount(SHORT count, BOOL redraw) {
  if (count >= 0) m_colCount = std::min(count + m_fixedCols, kColumns);
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, redraw);
}

void CBDAListWnd::ApplyColumnWidths(const DWORD* widthByItem) {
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

void CBDAListWnd::ScrollToRow(LONG row, BOOL update) {
  SelectCell(std::max<int>(m_current.column, m_fixedCols), static_cast<int>(row) + m_fixedRows, update);
  Invalidate(FALSE);
  if (update) UpdateWindow();
}

void CBDAListWnd::ShowConditionRows(BOOL show, BOOL redraw) {
  const int fixedRows = show ? kConditionFixedRows : 1;
  m_firstRow = std::max(fixedRows, m_firstRow + fixedRows - m_fixedRows);
  m_fixedRows = fixedRows;
  m_rowCount = theIssueTable.CurrentGroupCount + fixedRows;
  const int column = std::max<int>(m_current.column, 0);
  const int row = fixedRows + std::max<LONG>(theIssueTable.CurrentGroupPos, 0);
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, redraw);
  SelectCell(column, row, redraw);
}

int CBDAListWnd::GetCellInfo(KGridCell* cell) {
  if (cell->column >= m_colCount || cell->row >= m_rowCount) return 0;
  if (cell->row == 0) {
    GetTitleCell(cell);
  } else if (cell->row < m_fixedRows) {
    GetConditionCell(cell);
  } else if (data_ != nullptr) {
    GetDataCell(cell);
  }
  return 0;
}

void CBDAListWnd::GetTitleCell(KGridCell* cell) const {
  if (data_ == nullptr) return;
  cell->frame = KGF_RAISED;
  cell->format = KGRID_CENTER;
  const DWORD date = data_->analysisDate;
  if (cell->column == 0 && date != 0) {
    std::snprintf(cell->text, sizeof cell->text, "%d年%d月%d日 %s", static_cast<int>(date / 10000),
                  static_cast<int>(date % 10000 / 100), static_cast<int>(date % 100), KindWord(data_->barKind));
    return;
  }
  CBDAData::GetItemTitle(items_[cell->column], cell->text, 0);
}

void CBDAListWnd::GetConditionCell(KGridCell* cell) const {
  if (cell->column == 0) {
    static constexpr const char* kPeriodLabels[] = {"計算期間(日数)", "計算期間(週数)", "計算期間(月数)"};
    static constexpr const char* kLabels[] = {"", "", "検索条件", "ﾊｲ＆ﾛｰ条件", "ﾗﾝｷﾝｸﾞ条件"};
    const SHORT kind = SysEnv::Common::ActiveDat;
    const char* label = cell->row == 1 ? (kind >= 0 && kind <= 2 ? kPeriodLabels[kind] : "") : kLabels[cell->row];
    std::snprintf(cell->text, sizeof cell->text, "%s", label);
    cell->frame = KGF_RAISED;
    cell->format = KGRID_CENTER;
    return;
  }
  cell->frame = KGF_SUNKEN;
  if (query_ == nullptr || kConditionRowKinds[cell->row] == 0) return;
  bool centred = false;
  query_->CellText(kConditionRowKinds[cell->row], items_[cell->column], cell->text, sizeof cell->text, &centred);
  cell->format = centred ? KGRID_CENTER : KGRID_LEFT;
}

void CBDAListWnd::GetDataCell(KGridCell* cell) const {
  const int row = cell->row - m_fixedRows;
  if (row >= theIssueTable.CurrentGroupCount) return;
  const GroupListEntry* entry = CurrentGroupList[row];
  const BYTE item = items_[cell->column];
  if (cell->column == 0) {
    data_->GetRowTitle(row, cell->text, 64, 1);
    cell->format = KGRID_LEFT;
    if (entry != nullptr && entry->marked == 1) cell->bkColor = SysEnv::Common::BrandMarkColor;
    return;
  }
  if (item == kCurrentPriceItem) {
    cell->textColor = data_->currentTextColor;
    cell->bkColor = data_->currentBackColor;
  } else if (entry != nullptr) {
    switch (data_->GetHitState(entry->issueIndex, item)) {
      case 0: cell->bkColor = kBothHitsColor; break;
      case 1: cell->bkColor = highColors_[cell->column]; break;
      case -1: cell->bkColor = lowColors_[cell->column]; break;
      default: break;
    }
  }
  char text[CBDAData::kItemTextSize] = {};
  data_->FormatItem(row, item, text);
  std::snprintf(cell->text, sizeof cell->text, "%s", text);
  cell->format = item >= 23 && item <= 26 ? KGRID_CENTER : KGRID_RIGHT;
}

BOOL CBDAListWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kToggleMarkCommand) return CKGridWnd::OnCommand(wParam, lParam);
  OnToggleMark();
  return TRUE;
}

void CBDAListWnd::OnToggleMark() {
  const LONG pos = theIssueTable.CurrentGroupPos;
  if (pos < 0 || pos >= theIssueTable.CurrentGroupCount || CurrentGroupList[pos] == nullptr) return;
  GroupListEntry* entry = CurrentGroupList[pos];
  entry->marked = entry->marked == 1 ? 0 : 1;
  theIssueTable.GroupMarksChanged = 1;
  Invalidate(FALSE);
  UpdateWindow();
}
