// The list's cells through the grid's hooks, and what it paints over them: the bar under the
// header, the pressed title or label, the sort arrow.
#include <cstdio>

#include "analysis/bda_list_wnd.h"
#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_options.h"
#include "issuedata/engine/issue_table.h"
#include "libs/paintkit/paintkit.h"
#include "resources/analysis_view_resources.h"
#include "settings/sys_env.h"

namespace {

constexpr COLORREF kBothHitsColor = 0xA0A0A0;
constexpr BYTE kCurrentPriceItem = 29;
constexpr int kRankingRow = 4;
constexpr int kMarkSize = 15;

// The condition row texts of grid rows 1-3 by the query's row kinds; row 4 has none.
constexpr int kConditionRowKinds[] = {0, 1, 2, 4, 0};

// A kind outside 0-2 gives an empty word, so the title then shows the date alone.
const char* KindWord(LONG kind) {
  static constexpr const char* kWords[] = {"日足", "週足", "月足"};
  return kind >= 0 && kind <= 2 ? kWords[kind] : "";
}

}  // namespace

// Sorts the cell by its row: 0 is the title, the rest below m_fixedRows are condition rows, and
// later ones are data. Cells outside the grid, and data cells without data_, are left as the grid
// passed them in.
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
  // 20240315 splits into 2024, 3 and 15. Without a date the name column falls through to the
  // ordinary item title.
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
    // Row 1 names the period by the active kind in the settings, while the title cell uses the
    // kind stored with the data. Both this label table and kConditionRowKinds have five entries,
    // so m_fixedRows must not exceed five.
    const char* label = cell->row == 1 ? (kind >= 0 && kind <= 2 ? kPeriodLabels[kind] : "") : kLabels[cell->row];
    std::snprintf(cell->text, sizeof cell->text, "%s", label);
    cell->frame = KGF_RAISED;
    cell->format = KGRID_CENTER;
    return;
  }
  cell->frame = KGF_SUNKEN;
  // The ranking row has kind 0 and stays an empty sunken cell, which leaves room for the sort
  // arrow painted later.
  if (query_ == nullptr || kConditionRowKinds[cell->row] == 0) return;
  bool centred = false;
  query_->CellText(kConditionRowKinds[cell->row], items_[cell->column], cell->text, sizeof cell->text, &centred);
  cell->format = centred ? KGRID_CENTER : KGRID_LEFT;
}

void CBDAListWnd::GetDataCell(KGridCell* cell) const {
  const int row = cell->row - m_fixedRows;
  // Grid rows count the fixed rows, list entries do not; rows past the end of the display list
  // stay blank.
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
    // State 0 means both conditions hit, 1 the high one and -1 the low one; other values keep the
    // normal background. The colours are indexed by grid column, not by item number.
    switch (data_->GetHitState(entry->issueIndex, item)) {
      case 0: cell->bkColor = kBothHitsColor; break;
      case 1: cell->bkColor = highColors_[cell->column]; break;
      case -1: cell->bkColor = lowColors_[cell->column]; break;
      default: break;
    }
  }
  // The item is formatted in a buffer of the size FormatItem works with, then copied with a limit,
  // so a long text is cut to the cell's own size.
  char text[CBDAData::kItemTextSize] = {};
  data_->FormatItem(row, item, text);
  std::snprintf(cell->text, sizeof cell->text, "%s", text);
  cell->format = item >= 23 && item <= 26 ? KGRID_CENTER : KGRID_RIGHT;
}

void CBDAListWnd::UpdateConditionBar() {
  RECT cell{};
  if (!GetCellRect(m_firstCol, m_firstRow, &cell, FALSE)) {
    condBar_.SetRectEmpty();
    return;
  }
  // Five pixels across the upper edge of the first scrolling row: with that row at 100 the bar
  // covers 98-103. When the row has no rectangle the bar is emptied, and OnPaintExtra skips it.
  condBar_ = CRect(m_gridRect.left, cell.top - 2, m_gridRect.right, cell.top + 3);
}

CRect CBDAListWnd::SortMarkCell() const {
  // The arrow stands in the ranking row, which only the condition rows have.
  if (g_pBDAMgr == nullptr || g_pBDAMgr->sortItem == 0 || m_fixedRows <= kRankingRow) return CRect();
  // The search starts at m_firstCol, so a sort item in a column before it gets no arrow.
  for (int column = m_firstCol; column < m_colCount; ++column) {
    if (items_[column] != g_pBDAMgr->sortItem) continue;
    RECT cell{};
    if (!GetCellRect(column, kRankingRow, &cell, TRUE)) return CRect();
    return CRect(cell);
  }
  return CRect();
}

void CBDAListWnd::OnPaintExtra(CDC* dc) {
  // Worked out again on each paint; the scroll handlers then invalidate the place where the bar
  // was last drawn.
  UpdateConditionBar();
  if (!condBar_.IsRectEmpty()) {
    GD_Draw3DBox(dc, condBar_, press_ == Press::Bar && pressedLook_ ? GD_SUNKEN : GD_RAISED, kGdDefault, kGdDefault,
                 kGdDefault, kGdDefault);
  }
  if ((press_ == Press::Label || press_ == Press::Title) && pressedLook_) {
    // Drawn again with the same pen and brush in XOR it comes back, so a pressed cell is inverted.
    CPen pen(PS_SOLID, 1, m_bkColor);
    CBrush brush(m_bkColor);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const int oldRop = dc->SetROP2(R2_XORPEN);
    dc->Rectangle(&pressedCell_);
    dc->SetROP2(oldRop);
    // The old brush and pen go back before the local ones are destroyed, since GDI objects must
    // not be deleted while selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  }
  const CRect mark = SortMarkCell();
  if (mark.IsRectEmpty()) return;
  // The 15-pixel arrow is centred when it fits: a cell at 100 and 60 wide puts it at 123-137. In a
  // narrower cell it starts at the left edge.
  const int x = mark.Width() > kMarkSize ? mark.left + mark.Width() / 2 - 7 : mark.left;
  const int y = mark.Height() >= kMarkSize ? mark.top + mark.Height() / 2 - 7 : mark.top;
  CBitmap& arrow = g_pBDAMgr->sortOrder == 0 ? sortDown_ : sortUp_;
  GD_DrawTransBitmap(dc, &arrow, x, y, 0, kBdaSortMarkKey, -1, -1);
}

// Stored by item, not by position, so a width follows its item when the query's column order
// changes. Slot 0 belongs to the name column.
void CBDAListWnd::OnColumnWidthChanged(int column, int width) {
  const BYTE item = column == 0 ? 0 : ItemOf(column);
  g_BDAOptions.cellWidth[item] = static_cast<DWORD>(width);
}

// The bar and the arrow are painted over the cells by OnPaintExtra, so they need a repaint of
// their own after a scroll.
void CBDAListWnd::OnHScrollNotify(UINT, UINT, CScrollBar*) {
  InvalidateRect(&condBar_, FALSE);
  const CRect mark = SortMarkCell();
  InvalidateRect(&mark, FALSE);
}

// The arrow stands in a fixed row, which vertical scrolling does not move, so only the bar is
// invalidated.
void CBDAListWnd::OnVScrollNotify(UINT, UINT, CScrollBar*) { InvalidateRect(&condBar_, FALSE); }
