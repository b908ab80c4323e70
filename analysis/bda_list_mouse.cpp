// The list's mouse and commands: marks, sorting by a title, the condition labels and bar, the
// issue's menu and view.
#include <algorithm>

#include "analysis/bda_list_wnd.h"
#include "analysis/engine/bda_mgr.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/menu.h"
#include "platform/win/messages.h"
#include "resources/analysis_commands.h"
#include "resources/frame_commands.h"
#include "settings/frame_messages.h"

namespace {

// The commands of the condition labels of grid rows 1-4.
constexpr UINT kLabelCommands[] = {0, ID_CALC_PERIODS, ID_ANALYSIS_SEARCH, ID_ANALYSIS_HIGH_LOW, ID_ANALYSIS_RANKING};

// The menu's commands that the main frame carries out on the current issue: the list's id, the
// frame's.
struct FrameCommand {
  UINT list;
  UINT frame;
};
// OnCommand looks a menu id up in the first column and sends the frame the second. The two chart
// commands have the same id on both sides.
constexpr FrameCommand kFrameCommands[] = {
    {ID_ANALYSIS_LIST_ISSUE_INFO, ID_ISSUE_INFO},
    {ID_STOCK_CHART, ID_STOCK_CHART},
    {ID_INTRADAY_CHART, ID_INTRADAY_CHART},
    {ID_ANALYSIS_LIST_HOME_PAGE, ID_HOME_PAGE},
    {ID_ANALYSIS_LIST_FUNDAMENTAL_PAGE, ID_FUNDAMENTAL_PAGE},
    {ID_ANALYSIS_LIST_INDEPENDENT_PAGE, ID_INDEPENDENT_PAGE},
    {ID_ANALYSIS_LIST_CONSOLIDATE_PAGE, ID_CONSOLIDATE_PAGE},
    {ID_ANALYSIS_LIST_INTERIM_PAGE, ID_INTERIM_PAGE},
};

// Gives null for a position outside the group, and a slot inside it may hold null too, so callers
// test the result before using it.
GroupListEntry* CurrentEntry() {
  const LONG pos = theIssueTable.CurrentGroupPos;
  if (pos < 0 || pos >= theIssueTable.CurrentGroupCount) return nullptr;
  return CurrentGroupList[pos];
}

}  // namespace

BEGIN_MESSAGE_MAP(CBDAListWnd, CKGridWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CBDAListWnd::SendToFrame(UINT message, WPARAM wParam) {
  CWnd* frame = owner_ != nullptr ? owner_->GetParent() : nullptr;
  if (frame != nullptr) frame->SendMessage(message, wParam, 0);
}

// Ctrl is tested first and wins when both keys are down. With marks 1, 0, 0, 0 on rows 0-3, a
// Shift click on row 3 marks rows 3, 2 and 1 and stops at row 0, which already has the new mark.
// The walk starts on the clicked row, whose mark always differs from the new one, so at least one
// mark changes.
BOOL CBDAListWnd::ClickMark(LONG row, UINT flags) {
  if (row < 0 || row >= theIssueTable.CurrentGroupCount || CurrentGroupList[row] == nullptr) return FALSE;
  GroupListEntry* entry = CurrentGroupList[row];
  if (flags & MK_CONTROL) {
    entry->marked = entry->marked == 1 ? 0 : 1;
    return TRUE;
  }
  if (!(flags & MK_SHIFT)) return FALSE;
  const WORD mark = entry->marked == 1 ? 0 : 1;
  for (LONG r = row; r >= 0; --r) {
    GroupListEntry* above = CurrentGroupList[r];
    if (above == nullptr || above->marked == mark) break;
    above->marked = mark;
  }
  return TRUE;
}

void CBDAListWnd::SortByColumn(int column) {
  const BYTE item = ItemOf(column);
  // The flag is read here and flipped at the end: a column's first click sorts with 0 and leaves 1
  // for the next. Each column keeps its own flag, so sorting by another column does not reset it.
  const SHORT order = static_cast<SHORT>(SortFlagOf(column));
  if (g_pBDAMgr != nullptr) {
    g_pBDAMgr->sortItem = item;
    g_pBDAMgr->sortOrder = order;
  }
  if (data_ != nullptr && data_->loaded) data_->SortRows(item, order, 1);
  CenterRow(m_fixedRows + theIssueTable.CurrentGroupPos);
  Invalidate(FALSE);
  sortFlags_[column] = sortFlags_[column] == 0 ? 1 : 0;
}

CRect CBDAListWnd::PressedRect() const { return press_ == Press::Bar ? condBar_ : pressedCell_; }

void CBDAListWnd::RepaintPressed() {
  const CRect rect = PressedRect();
  InvalidateRect(&rect, FALSE);
  UpdateWindow();
}

void CBDAListWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (owner_ != nullptr) owner_->SetFocus();
  // The grid's handler runs first. If it has begun a column width drag, m_dragCol is not negative
  // and the press is neither a button nor a mark click.
  CKGridWnd::OnLButtonDown(flags, point);
  if (m_dragCol >= 0) return;
  // The bar is brought up to date and tested before the cells, because it lies over the top of the
  // first data row and a press on it would otherwise count as a click on that row.
  UpdateConditionBar();
  if (condBar_.PtInRect(point)) {
    press_ = Press::Bar;
    pressedLook_ = TRUE;
    RepaintPressed();
    SetCapture();
    return;
  }
  KGridPos pos{};
  if (!CellFromPoint(point.x, point.y, &pos)) return;
  // With five fixed rows, grid row 7 is display position 2.
  theIssueTable.CurrentGroupPos = m_current.row - m_fixedRows;
  if (pos.row < m_fixedRows) {
    // Among the fixed rows only the title row and column 0 act as buttons; a press on another
    // condition cell ends here.
    if (pos.row != 0 && pos.col != 0) return;
    RECT cell{};
    GetCellRect(pos.col, pos.row, &cell, FALSE);
    press_ = pos.row == 0 ? Press::Title : Press::Label;
    pressedLook_ = TRUE;
    pressedCol_ = pos.col;
    pressedRow_ = pos.row;
    pressedCell_ = cell;
    RepaintPressed();
    // With the capture, moves and the release still reach the list when the pointer has left its
    // window.
    SetCapture();
    return;
  }
  if (ClickMark(pos.row - m_fixedRows, flags)) {
    theIssueTable.GroupMarksChanged = 1;
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void CBDAListWnd::OnMouseMove(UINT flags, CPoint point) {
  if (press_ == Press::None) {
    CKGridWnd::OnMouseMove(flags, point);
    return;
  }
  const BOOL inside = PressedRect().PtInRect(point);
  // A repaint is due only when the pointer crosses the edge of the pressed item, not on each move.
  if (inside == pressedLook_) return;
  pressedLook_ = inside;
  RepaintPressed();
}

void CBDAListWnd::EndPress() {
  // The repaint comes before press_ is cleared, since PressedRect chooses between the bar and the
  // cell by it.
  pressedLook_ = FALSE;
  RepaintPressed();
  press_ = Press::None;
  ReleaseCapture();
}

void CBDAListWnd::OnLButtonUp(UINT flags, CPoint point) {
  if (press_ != Press::None) {
    // Copied first, because EndPress resets press_ and the switch below still needs it.
    const Press press = press_;
    const BOOL inside = PressedRect().PtInRect(point);
    const int column = pressedCol_;
    const int row = pressedRow_;
    // The capture goes before a command opens its sheet.
    EndPress();
    if (inside) {
      switch (press) {
        case Press::Bar: SendToFrame(WM_COMMAND, ID_ANALYSIS_CONDITION_WINDOW); break;
        // The row is 1-4 here: OnLButtonDown sets Label only for fixed rows below the title, so
        // entry 0 of the table is not used.
        case Press::Label: SendToFrame(WM_COMMAND, kLabelCommands[row]); break;
        case Press::Title: SortByColumn(column); break;
        case Press::None: break;
      }
    }
  }
  CKGridWnd::OnLButtonUp(flags, point);
}

void CBDAListWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  KGridPos pos{};
  if (CellFromPoint(point.x, point.y, &pos) && pos.row >= m_fixedRows) SendToFrame(WM_OPEN_ISSUE_VIEW, 0);
  CWnd::OnLButtonDblClk(flags, point);
}

void CBDAListWnd::OnRButtonDown(UINT flags, CPoint point) {
  // The cell under the pointer becomes current; a right press on a column border starts no
  // width drag, which only a left release would end.
  KGridPos pos{};
  RECT cell{};
  if (HitTest(point.x, point.y, &pos, &cell)) CKGridWnd::OnLButtonDown(flags, point);
  if (data_ != nullptr) theIssueTable.CurrentGroupPos = m_current.row - m_fixedRows;
  // TrackPopupMenu runs its own message loop, so another right press can arrive while the menu is
  // up; popupOpen_ keeps it from opening a second one.
  if (!popupOpen_) ShowPopupMenu(point);
}

void CBDAListWnd::ShowPopupMenu(CPoint point) {
  const GroupListEntry* entry = CurrentEntry();
  const IssueEntry* issue = entry != nullptr && entry->issueIndex < kMaxIssues ? IssueEntryTable[entry->issueIndex] : nullptr;
  // Without an issue the code is -1, which fails the test against 1002 below, so the page items
  // are left out.
  const SHORT code = issue != nullptr ? static_cast<SHORT>(issue->code) : -1;
  CMenu menu;
  menu.CreatePopupMenu();
  const bool alarm = issue != nullptr && (issue->alarmFlags & 1) != 0;
  menu.AppendMenu(MF_STRING | (alarm ? MF_CHECKED : 0), ID_ANALYSIS_LIST_ISSUE_INFO, "銘柄情報(ｱﾗｰﾑ設定)");
  menu.AppendMenu(MF_STRING, ID_STOCK_CHART, "株価チャート表示");
  menu.AppendMenu(MF_STRING, ID_INTRADAY_CHART, "ザラバチャート表示");
  // Indices and codes without a company of their own have no home page or portal pages.
  if (code > 1002) {
    menu.AppendMenu(MF_STRING, ID_ANALYSIS_LIST_HOME_PAGE, "ホームページ");
    menu.AppendMenu(MF_STRING, ID_ANALYSIS_LIST_FUNDAMENTAL_PAGE, "企業情報(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_ANALYSIS_LIST_INDEPENDENT_PAGE, "単独決算推移(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_ANALYSIS_LIST_CONSOLIDATE_PAGE, "連結決算推移(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_ANALYSIS_LIST_INTERIM_PAGE, "中間決算(ﾗｸﾞﾅﾙ)");
  }
  const bool marked = entry != nullptr && entry->marked == 1;
  menu.AppendMenu(MF_STRING, ID_ANALYSIS_LIST_TOGGLE_MARK, marked ? "選択解除" : "ｸﾞﾙｰﾌﾟ選択");
  ClientToScreen(&point);
  popupOpen_ = TRUE;
  // The menu's corner lies 5 pixels left of and above the pointer, in screen coordinates. The
  // choice comes back to this window as a WM_COMMAND, which OnCommand handles.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x - 5, point.y - 5, this);
  popupOpen_ = FALSE;
}

BOOL CBDAListWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_ANALYSIS_LIST_TOGGLE_MARK) {
    OnToggleMark();
    return TRUE;
  }
  for (const FrameCommand& command : kFrameCommands) {
    if (command.list != id) continue;
    SendToFrame(WM_COMMAND, command.frame);
    return TRUE;
  }
  return CKGridWnd::OnCommand(wParam, lParam);
}

void CBDAListWnd::OnToggleMark() {
  GroupListEntry* entry = CurrentEntry();
  if (entry == nullptr) return;
  entry->marked = entry->marked == 1 ? 0 : 1;
  theIssueTable.GroupMarksChanged = 1;
  Invalidate(FALSE);
  UpdateWindow();
}
