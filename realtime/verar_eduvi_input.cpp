// The stock board's scrolling, clicks, keys and popup menu, and the per-issue commands it runs.
#include "issuedata/engine/issue_table.h"
#include "platform/afx/menu.h"
#include "platform/win/messages.h"
#include "realtime/engine/board_layout.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/issue_list_wnd.h"
#include "realtime/verar_eduvi_wnd.h"
#include "resources/frame_commands.h"
#include "settings/frame_messages.h"

namespace {


// Takes a position in the current group, not an issue index; the range test comes before the array
// is read.
GroupListEntry* GroupEntry(LONG position) {
  return position >= 0 && position < theIssueTable.CurrentGroupCount ? CurrentGroupList[position] : nullptr;
}

// Goes from position to group entry to issue table. The table slot can itself be null, so callers
// test the result.
const IssueEntry* IssueAt(LONG position) {
  const GroupListEntry* g = GroupEntry(position);
  return g != nullptr && g->issueIndex < kMaxIssues ? IssueEntryTable[g->issueIndex] : nullptr;
}

}  // namespace

// The scroll position counts rows. The result is false when clamping leaves it unchanged, for
// instance a line up at 0, and the callers then leave the picture alone.
bool CVerarEduviWnd::StepScroll(UINT code, int thumb) {
  BoardGrid& g = m_grid;
  LONG pos = g.scrollPos;
  switch (code) {
    case SB_LINEUP: pos = pos - 1; break;
    case SB_LINEDOWN: pos = pos + 1; break;
    case SB_PAGEUP: pos = pos - g.rows; break;
    case SB_PAGEDOWN: pos = pos + g.rows; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = thumb; break;
    default: break;
  }
  if (pos > g.scrollMax) pos = g.scrollMax;
  if (pos < 0) pos = 0;
  if (pos == g.scrollPos) return false;
  g.scrollPos = pos;
  // Keeps first on the start of a row: with 5 columns, position 3 makes issue 15 the first.
  g.first = g.columns * pos;
  return true;
}

// Call it only after StepScroll has returned true. When the height leaves a cut row, the board
// shows it at the bottom, or, with kBoardShifted set, at the top.
void CVerarEduviWnd::ScrollPicture(UINT code) {
  BoardGrid& g = m_grid;
  const LONG cell = g_boardLayout.cellHeight;
  const bool partialRow = (g.partial & kBoardPartialRow) != 0;
  const bool shifted = partialRow && (g.partial & kBoardShifted);
  const auto enterShifted = [&] {
    if (partialRow) g.partial |= kBoardShifted;
  };
  const auto leaveShifted = [&] { g.partial = static_cast<WORD>(g.partial & ~kBoardShifted); };
  switch (code) {
    case SB_LINEUP:
      // From the shifted state a line up only has to uncover the cut top row, so the picture moves
      // by its hidden part; otherwise by a whole cell. The flag changes before UpdateWindow
      // because OnPaint places the rows by it.
      ScrollWindow(0, static_cast<int>(shifted ? g.hiddenPart : cell), &m_rcCells, &m_rcCells);
      leaveShifted();
      break;
    case SB_LINEDOWN:
      // With cells 100 high and 30 hidden, the first line down moves the picture 30 up, which
      // completes the bottom row and cuts the top one; further ones move it 100.
      ScrollWindow(0, static_cast<int>(partialRow && !shifted ? -g.hiddenPart : -cell), &m_rcCells, &m_rcCells);
      enterShifted();
      break;
    case SB_PAGEUP:
      leaveShifted();
      InvalidateRect(&m_rcCells, FALSE);
      break;
    case SB_PAGEDOWN:
      enterShifted();
      InvalidateRect(&m_rcCells, FALSE);
      break;
    default:
      // At the top there is no row above the first to show cut.
      if (g.scrollPos <= 0) leaveShifted();
      InvalidateRect(&m_rcCells, FALSE);
      break;
  }
  UpdateWindow();
}

// Publishes the current position to the views that share it. SetScrollPos sends no WM_VSCROLL, so
// this doesn't come back into OnVScroll.
void CVerarEduviWnd::AfterMove() {
  theIssueTable.CurrentGroupPos = m_grid.current;
  UpdateBoardCurrentCell(m_grid);
  m_scrollBar.SetScrollPos(static_cast<int>(m_grid.scrollPos), TRUE);
}

void CVerarEduviWnd::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  if (!m_grid.HasCells()) return;
  // ScrollWindow copies pixels, so a header still drawn as current would be carried along to
  // another place.
  if (m_frameShown) DrawCurrent(false);
  if (StepScroll(code, static_cast<int>(pos))) ScrollPicture(code);
  AfterMove();
  if (m_frameShown) DrawCurrent(true);
}

bool CVerarEduviWnd::HitTest(UINT flags, CPoint point) {
  const CBoardLayout& b = g_boardLayout;
  const BoardHit h = BoardHitTest(m_grid, point.x - b.labelWidth, point.y, b.cellWidth, b.cellHeight);
  if (!h.inside) return false;
  // Must come before m_grid.current changes, as DrawCurrent finds the cell to unmark through it.
  DrawCurrent(false);
  if (h.hit) m_grid.current = h.position;
  if (h.scroll != 0) {
    const UINT code = h.scroll < 0 ? SB_LINEUP : SB_LINEDOWN;
    if (StepScroll(code, 0)) ScrollPicture(code);
    AfterMove();
  }
  m_frameShown = 1;
  const int changed = h.hit ? ApplyBoardClickMarks(h.position, flags) : 0;
  // A click that changed the marks of several issues needs the whole board; with at most one
  // change, redrawing the current header is enough.
  if (changed > 1) {
    RepaintAll();
  } else {
    DrawCurrent(true);
  }
  // AfterMove ran only if the click scrolled, so the shared position is set here for the other
  // clicks.
  theIssueTable.CurrentGroupPos = m_grid.current;
  UpdateBoardCurrentCell(m_grid);
  return h.hit;
}

void CVerarEduviWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (CWnd* frame = GetParent()) frame->SetFocus();
  HitTest(flags, point);
  CWnd::OnLButtonDown(flags, point);
}

void CVerarEduviWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  // Windows sends the double click in place of the second button-down, so the hit test is made
  // again here.
  if (HitTest(flags, point)) {
    if (CWnd* frame = GetParent()) frame->SendMessage(WM_OPEN_ISSUE_VIEW, 0, 0);
  }
  CWnd::OnLButtonDblClk(flags, point);
}

void CVerarEduviWnd::OnRButtonDown(UINT flags, CPoint point) {
  // TrackPopupMenu runs its own message loop, so another right click could arrive while the menu
  // is up.
  if (m_menuOpen) return;
  // The hit test first makes the clicked issue current; the menu and its commands work on the
  // current issue.
  if (HitTest(flags, point)) ShowPopupMenu(point);
  CWnd::OnRButtonDown(flags, point);
}

void CVerarEduviWnd::OnNavKey(UINT command) {
  BoardGrid& g = m_grid;
  if (!g.HasCells() || g.count <= 0) return;
  // When the current issue has been scrolled out of sight, the key only brings it back and the
  // position stays.
  if (!g.OnPage(g.current)) {
    CenterOnCurrent(m_rcClient);
    return;
  }
  m_frameShown = 0;
  DrawCurrent(false);
  g.current = BoardKeyTarget(g, command);
  if (!g.OnPage(g.current)) {
    // SB_ENDSCROLL stands for no scrolling; it remains for commands that the switch doesn't name.
    UINT code = SB_ENDSCROLL;
    switch (command) {
      case ID_KEY_DOWN:
      case ID_KEY_RIGHT: code = SB_LINEDOWN; break;
      case ID_KEY_UP:
      case ID_KEY_LEFT: code = SB_LINEUP; break;
      case ID_KEY_PAGE_DOWN: code = SB_PAGEDOWN; break;
      case ID_KEY_PAGE_UP: code = SB_PAGEUP; break;
      default: break;
    }
    if (code != SB_ENDSCROLL && StepScroll(code, 0)) ScrollPicture(code);
  }
  AfterMove();
  DrawCurrent(true);
  m_frameShown = 1;
}

void CVerarEduviWnd::ShowPopupMenu(CPoint point) {
  const IssueEntry* e = IssueAt(m_grid.current);
  if (e == nullptr) return;
  m_menuOpen = 1;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | ((e->alarmFlags & 1) ? MF_CHECKED : 0), ID_BOARD_ISSUE_INFO, "銘柄情報(ｱﾗｰﾑ設定)");
  menu.AppendMenu(MF_STRING, ID_STOCK_CHART, "株価チャート表示");
  menu.AppendMenu(MF_STRING, ID_INTRADAY_CHART, "ザラバチャート表示");
  if (e->code > ISSUE_CODE_TOPIX) {
    menu.AppendMenu(MF_STRING, ID_BOARD_HOME_PAGE, "ホームページ");
    menu.AppendMenu(MF_STRING, ID_FUNDAMENTAL_PAGE, "企業情報(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_INDEPENDENT_PAGE, "単独決算推移(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_CONSOLIDATE_PAGE, "連結決算推移(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_INTERIM_PAGE, "中間決算(ﾗｸﾞﾅﾙ)");
  }
  // GroupEntry can't be null here: IssueAt has already found an entry at this position.
  menu.AppendMenu(MF_STRING, ID_TOGGLE_MARK, GroupEntry(m_grid.current)->marked == 1 ? "選択解除" : "ｸﾞﾙｰﾌﾟ選択");
  ClientToScreen(&point);
  menu.TrackPopupMenu(TPM_LEFTALIGN, point.x - 5, point.y - 5, this);
  menu.DestroyMenu();
  m_menuOpen = 0;
}

void CVerarEduviWnd::OnIssueInfo() {
  const GroupListEntry* g = GroupEntry(m_grid.current);
  if (g != nullptr) g_issueInfoDlg.ShowIssue(g->issueIndex);
}

// The chart and the web pages of the current issue are the issue list's commands.
void CVerarEduviWnd::OnOpenChart() {
  if (g_pIssueListView != nullptr) g_pIssueListView->SendMessage(WM_COMMAND, ID_STOCK_CHART);
}

void CVerarEduviWnd::OnListCommand(UINT id) {
  if (g_pIssueListView == nullptr) return;
  // Carries the offset within the board's id range over to the list's range, so both must keep the
  // same order: ID_BOARD_HOME_PAGE + 2 is sent as ID_LIST_HOME_PAGE + 2.
  g_pIssueListView->SendMessage(WM_COMMAND, ID_LIST_HOME_PAGE + (id - ID_BOARD_HOME_PAGE));
}

// The intraday chart is the frame's routine, shared with the other views.
void CVerarEduviWnd::OnIntradayChart() {
  if (CWnd* frame = GetParent()) frame->SendMessage(WM_COMMAND, ID_INTRADAY_CHART);
}
