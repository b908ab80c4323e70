// The issue list's mouse, keys and scrolling: what moves the current issue, its marks and the
// first visible row.
#include "issuedata/engine/issue_table.h"
#include "platform/afx/dc.h"
#include "realtime/issue_list_wnd.h"
#include "settings/frame_messages.h"

namespace {

// Any position beyond the group's end, for telling a cell past it from a miss.
constexpr int kAnyCount = 0x7FFF;

}  // namespace

void CIssueListWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (CWnd* frame = GetParent()) frame->SetFocus();
  // Tested against a count far beyond the group's, so an empty cell past the end gives its own
  // number and returns below, while a miss gives a negative one and goes on to Default.
  const int cell = m_grid.HitTest(point.x, point.y, m_firstRow, kAnyCount);
  if (cell >= Count()) return;  // an empty cell past the group's end takes the click
  if (cell >= 0) {
    CClientDC dc(this);
    const int previous = theIssueTable.CurrentGroupPos;
    theIssueTable.CurrentGroupPos = cell;
    // The position is changed before the old cell is redrawn, since DrawCell compares with
    // CurrentGroupPos: the other order would leave two cells looking current.
    RedrawPosition(&dc, previous);
    if (flags & MK_SHIFT) {
      MarkRunBackwards(cell);
      theIssueTable.GroupMarksChanged = 1;
      // A run can change marks in several rows, so every visible row is redrawn, not only this
      // cell's.
      DrawRows(&dc, Rows::All);
      DrawMarkedCount(&dc);
    } else if (flags & MK_CONTROL) {
      ToggleIssueMark(cell);
      theIssueTable.GroupMarksChanged = 1;
      RedrawPosition(&dc, cell);
      DrawMarkedCount(&dc);
    } else {
      RedrawPosition(&dc, cell);
    }
  }
  Default();
}

void CIssueListWnd::OnLButtonDblClk(UINT, CPoint point) {
  // The first click of the two made the issue current.
  if (m_grid.HitTest(point.x, point.y, m_firstRow, Count()) >= 0 && GetParent() != nullptr) {
    GetParent()->SendMessage(WM_OPEN_ISSUE_VIEW, 0, 0);
  }
  m_firstVisiblePos = m_grid.columns * m_firstRow;
  Default();
}

void CIssueListWnd::OnRButtonDown(UINT, CPoint point) {
  if (m_popupOpen != 0) return;
  const int cell = m_grid.HitTest(point.x, point.y, m_firstRow, Count());
  if (cell >= 0) {
    {
      // The block gives the device context back before ShowPopup, which does not return until the
      // menu is closed.
      CClientDC dc(this);
      const int previous = theIssueTable.CurrentGroupPos;
      theIssueTable.CurrentGroupPos = cell;
      RedrawPosition(&dc, previous);
      RedrawPosition(&dc, cell);
      DrawMarkedCount(&dc);
    }
    ShowPopup(point);
  }
  Default();
}

void CIssueListWnd::OnVScroll(UINT code, UINT position, CScrollBar*) {
  // The group may have changed size since the last paint, so the limit that Clamp uses is renewed
  // first.
  SyncGrid();
  int first = m_firstRow;
  switch (code) {
    case SB_LINEUP: first = m_grid.Clamp(first - 1); break;
    case SB_LINEDOWN: first = m_grid.Clamp(first + 1); break;
    case SB_PAGEUP: first = m_grid.Clamp(first - m_grid.rows); break;
    case SB_PAGEDOWN: first = m_grid.Clamp(first + m_grid.rows); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: first = m_grid.Clamp(static_cast<int>(position)); break;
    default: break;
  }
  // At either end a line step changes nothing; shifting the pixels then would part the rows on
  // screen from the positions they stand for.
  if (first != m_firstRow) {
    m_firstRow = first;
    CClientDC dc(this);
    ScrollRows(&dc, code);
  }
  FollowFirstRow();
  Default();
}

void CIssueListWnd::EnsureVisible(UINT key) {
  SyncGrid();
  if (!m_grid.HasCells()) return;
  const int previous = theIssueTable.CurrentGroupPos;
  const IssueListKeyMove move = MoveByKey(m_grid, key, previous, m_firstRow, Count());
  theIssueTable.CurrentGroupPos = move.position;
  CClientDC dc(this);
  if (move.broughtIntoView || move.paged) {
    m_firstRow = move.firstRow;
    DrawRows(&dc, Rows::All);
  } else {
    // The two cells are redrawn while m_firstRow still matches the screen; ScrollRows then shifts
    // them and draws the row that came in, for which m_firstRow must already be new.
    RedrawPosition(&dc, previous);
    RedrawPosition(&dc, move.position);
    if (move.lineScroll != 0) {
      m_firstRow = move.firstRow;
      ScrollRows(&dc, move.lineScroll < 0 ? SB_LINEUP : SB_LINEDOWN);
    }
  }
  if (Count() > m_grid.rows * m_grid.columns) m_scrollBar.SetScrollPos(m_firstRow);
  m_firstVisiblePos = m_grid.columns * m_firstRow;
}

void CIssueListWnd::OnToggleSelect() {
  const int position = theIssueTable.CurrentGroupPos;
  // The current position can lie outside the group, so it is checked before anything is marked.
  if (!m_grid.HasCells() || position < 0 || position >= Count()) return;
  ToggleIssueMark(position);
  theIssueTable.GroupMarksChanged = 1;
  CClientDC dc(this);
  RedrawPosition(&dc, position);
  DrawMarkedCount(&dc);
}
