/*
 * Draws the current group as a grid and keeps its scroll position. Layout fits the grid to the
 * view, OnPaint draws everything, and the input handlers repaint rows or the marked count through
 * a device context of their own. The data is shared: CurrentGroupList holds the cells and
 * theIssueTable the count and the current position, so SyncGrid renews the limits before scrolling
 * or painting. m_firstRow is the working value, and m_firstVisiblePos is what Layout and OnPaint
 * restore it from, so code that moves the one has to store the other.
 */
#include "realtime/issue_list_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "issuedata/engine/center_current.h"
#include "issuedata/engine/issue_table.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/user.h"
#include "realtime/engine/board_cell_text.h"
#include "resources/frame_commands.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"

CIssueListWnd* g_pIssueListView = nullptr;

namespace {

constexpr UINT kListId = 1120;
constexpr char kCountLabel[] = "グループ銘柄数：";
constexpr char kMarkedLabel[] = "選択銘柄数：";

}  // namespace

BEGIN_MESSAGE_MAP(CIssueListWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_VSCROLL()
ON_COMMAND(ID_LIST_ISSUE_INFO, OnOpenIssueInfo)
ON_COMMAND(ID_STOCK_CHART, OnOpenChart)
ON_COMMAND(ID_INTRADAY_CHART, OnOpenIntradayChart)
ON_COMMAND(ID_LIST_HOME_PAGE, OnOpenHomePage)
ON_COMMAND(ID_LIST_FUNDAMENTAL_PAGE, OnOpenFundamentalPage)
ON_COMMAND(ID_LIST_INDEPENDENT_PAGE, OnOpenIndependentPage)
ON_COMMAND(ID_LIST_CONSOLIDATE_PAGE, OnOpenConsolidatePage)
ON_COMMAND(ID_LIST_INTERIM_PAGE, OnOpenInterimPage)
ON_COMMAND(ID_LIST_TOGGLE_SELECT, OnToggleSelect)
END_MESSAGE_MAP()

CIssueListWnd::CIssueListWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, kListId);
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED | SBS_VERT, CRect(), this, 0);
  m_font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 49, "ＭＳ ゴシック");
}

// Destroyed here, while the scroll bar and font members still exist; they go only after this body.
CIssueListWnd::~CIssueListWnd() { DestroyWindow(); }

int CIssueListWnd::Count() const { return theIssueTable.CurrentGroupCount; }

void CIssueListWnd::SyncGrid() {
  // With 13 filled rows and 10 visible ones the first row can be at most 3; with 8 filled rows the
  // difference is negative and 0 is taken.
  m_grid.maxFirstRow = m_grid.HasCells() ? std::max(0, m_grid.FilledRows(Count()) - m_grid.rows) : 0;
  m_firstRow = m_grid.Clamp(m_firstRow);
}

CSize CIssueListWnd::Layout(CRect view) {
  const CWnd* frame = GetParent();
  if (frame != nullptr && frame->IsIconic()) return CSize(0, 0);
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  m_grid = LayOutIssueList(view.Width(), view.Height(), Count(), scrollWidth);
  // The frame clears the request once it has laid the views out, before this list paints.
  if (g_bCenterCurrent == 1) m_centreNext = true;
  // The remembered position is turned into a row of the new width: position 24 starts row 8 with 3
  // columns, and with 5 columns lies in row 4, which starts at 20.
  m_firstRow = m_grid.columns > 0 ? m_grid.Clamp(m_firstVisiblePos / m_grid.columns) : 0;
  m_scrollBar.MoveWindow(kIssueCellWidth * m_grid.columns, m_grid.listTop, scrollWidth,
                         kIssueCellHeight * m_grid.rows);
  m_scrollBar.EnableWindow(m_grid.HasCells() && Count() > m_grid.rows * m_grid.columns);
  return CSize(scrollWidth + kIssueCellWidth * m_grid.columns, view.Height());
}

void CIssueListWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  SyncGrid();
  if (m_centreNext) {
    m_firstRow = m_grid.Centre(theIssueTable.CurrentGroupPos);
    // Cleared at once, so that later paints keep the row the user scrolled to.
    m_centreNext = false;
  } else if (m_grid.columns > 0) {
    m_firstRow = m_grid.Clamp(m_firstVisiblePos / m_grid.columns);
  }
  if (m_grid.HasCells() && Count() > m_grid.rows * m_grid.columns) {
    // Windows lets the thumb go up to the maximum less the page plus one: with 10 rows and a
    // largest first row of 3 the maximum is 12, and 12 - 10 + 1 gives 3.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_grid.rows + m_grid.maxFirstRow - 1,
                    static_cast<UINT>(m_grid.rows), m_firstRow, 0};
    m_scrollBar.SetScrollInfo(&info);
    m_scrollBar.EnableWindow(TRUE);
  } else {
    m_scrollBar.EnableWindow(FALSE);
  }
  DrawRows(&dc, Rows::All);
  DrawCountLine(&dc);
  m_firstVisiblePos = m_grid.columns * m_firstRow;
}

void CIssueListWnd::DrawRows(CDC* dc, Rows which, int row) {
  if (!m_grid.HasCells()) return;
  int first = 0;
  int last = m_grid.rows - 1;
  switch (which) {
    case Rows::All: break;
    case Rows::First: last = 0; break;
    case Rows::Last: first = last; break;
    case Rows::One: first = last = row; break;
  }
  // A row outside the view draws nothing, so Rows::One cannot write over the count line or below
  // the grid.
  if (first < 0 || last >= m_grid.rows) return;
  CFont* oldFont = dc->SelectObject(&m_font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  for (int r = first; r <= last; ++r) {
    for (int c = 0; c < m_grid.columns; ++c) DrawCell(dc, r, c);
  }
  dc->SelectObject(oldFont);
}

void CIssueListWnd::DrawCell(CDC* dc, int row, int column) {
  const int left = kIssueCellWidth * column;
  const int top = m_grid.listTop + kIssueCellHeight * row;
  const RECT cell{left, top, left + kIssueCellWidth, top + kIssueCellHeight};
  // With 4 columns and first row 3, the cell in row 2, column 1 holds position (3 + 2) * 4 + 1 =
  // 21.
  const int position = (m_firstRow + row) * m_grid.columns + column;
  const GroupListEntry* entry = position < Count() ? CurrentGroupList[position] : nullptr;
  if (entry == nullptr) {
    GD_Draw3DBox(dc, cell, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
    return;
  }
  const bool marked = entry->marked == 1;
  const bool current = position == theIssueTable.CurrentGroupPos;
  if (!marked && !current) {
    GD_Draw3DBox(dc, cell, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  } else {
    const COLORREF face = marked && current ? kCurrentMarkedColor
                          : current         ? SysEnv::Common::BrandPointColor
                                            : SysEnv::Common::BrandMarkColor;
    GD_Draw3DBox(dc, cell, GD_SUNKEN, face, kGdDefault, kGdDefault, kGdDefault);
  }
  char text[64];
  FormatIssueRow(entry->issueIndex, text, sizeof text);
  dc->TextOut(left + 5, top + 2, text, static_cast<int>(std::strlen(text)));
}

void CIssueListWnd::RedrawPosition(CDC* dc, int position) {
  // A position out of view gives a negative row and is skipped; one in view has its whole row
  // redrawn.
  const int row = m_grid.VisibleRow(position, m_firstRow);
  if (row >= 0) DrawRows(dc, Rows::One, row);
}

void CIssueListWnd::ScrollRows(CDC* dc, UINT code) {
  if (!m_grid.HasCells()) return;
  // The caller has already changed m_firstRow, so only the uncovered row needs drawing after a
  // shift by one. The area is also the clip, which keeps the count line and the scroll bar still.
  const RECT area{0, m_grid.listTop, kIssueCellWidth * m_grid.columns,
                  m_grid.listTop + kIssueCellHeight * m_grid.rows};
  switch (code) {
    case SB_LINEUP:
      dc->ScrollDC(0, kIssueCellHeight, &area, &area, nullptr, nullptr);
      DrawRows(dc, Rows::First);
      break;
    case SB_LINEDOWN:
      dc->ScrollDC(0, -kIssueCellHeight, &area, &area, nullptr, nullptr);
      DrawRows(dc, Rows::Last);
      break;
    default:
      DrawRows(dc, Rows::All);
      break;
  }
}

void CIssueListWnd::DrawCountLine(CDC* dc) {
  CFont* oldFont = dc->SelectObject(&m_font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  char head[96];
  std::snprintf(head, sizeof head, "%s%4d    %s", kCountLabel, Count(), kMarkedLabel);
  char text[128];
  std::snprintf(text, sizeof text, "%s%4d", head, CountMarkedIssues());
  const CSize extent = dc->GetTextExtent(text, static_cast<int>(std::strlen(text)));
  const int y = (m_grid.listTop - extent.cy) / 2;
  dc->TextOut(5, y, text, static_cast<int>(std::strlen(text)));
  // Only the text before the marked count is measured, so DrawMarkedCount can later replace that
  // figure alone.
  m_markedX = dc->GetTextExtent(head, static_cast<int>(std::strlen(head))).cx;
  m_markedY = y;
  dc->SelectObject(oldFont);
}

void CIssueListWnd::DrawMarkedCount(CDC* dc) {
  CFont* oldFont = dc->SelectObject(&m_font);
  // The opaque background wipes the old figure; DrawCountLine must have run before, since it sets
  // the place.
  dc->SetBkMode(OPAQUE);
  dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
  dc->SetTextColor(GetSysColor(COLOR_MENUTEXT));
  char text[16];
  std::snprintf(text, sizeof text, " %4d", CountMarkedIssues());
  dc->TextOut(m_markedX, m_markedY, text, static_cast<int>(std::strlen(text)));
  dc->SelectObject(oldFont);
}

void CIssueListWnd::FollowFirstRow() {
  m_scrollBar.SetScrollPos(m_firstRow);
  m_firstVisiblePos = m_grid.columns * m_firstRow;
}

void CIssueListWnd::ScrollTo(int position) {
  SyncGrid();
  // CurrentGroupPos is not changed here: the highlight follows only if the caller has set it.
  m_firstRow = m_grid.Centre(position);
  FollowFirstRow();
  CClientDC dc(this);
  DrawRows(&dc, Rows::All);
}
