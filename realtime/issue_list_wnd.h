// The issue list "銘柄リスト" (view F1): the current group as a grid of 130 x 16 cells, one issue
// each, filled row by row under a line with the group's issue count and its marked count. The
// user moves the current issue (CurrentGroupPos, shared with the board and the frame) by mouse
// and keys, marks issues, scrolls, and opens from a popup menu the issue information, a stock or
// intraday chart, the issue's home page and four pages of the finance portal.
#pragma once

#include "platform/afx/gdi.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd.h"
#include "realtime/engine/issue_list_grid.h"
#include "resources/frame_commands.h"

class CDC;

class CIssueListWnd : public CWnd {
 public:
  // Creates the list (child 1120 of the frame), its disabled scroll bar and its font; the frame's
  // layout places it.
  explicit CIssueListWnd(CWnd* frame);
  ~CIssueListWnd() override;

  // Lays the grid out in the view rectangle offered: the size used (the columns and the scroll
  // bar, the whole height), or (0, 0) with nothing changed while the frame is minimised. A
  // pending request to centre the current issue is taken here, for the paint that follows.
  CSize Layout(CRect view);
  // The frame's select-issue entry: centres the position (also one in view) and redraws the rows.
  void ScrollTo(int position);
  // The navigation keys 1700-1706 (ID_KEY_...).
  void EnsureVisible(UINT key);
  // Flips the current issue's mark.
  void OnToggleSelect();
  void OnOpenChart();
  void OnOpenIntradayChart();
  void OnOpenHomePage();
  void OnOpenIssueInfo();
  // The portal's pages of the current issue: company profile, non-consolidated and consolidated
  // results history, interim results.
  void OnOpenFundamentalPage();
  void OnOpenIndependentPage();
  void OnOpenConsolidatePage();
  void OnOpenInterimPage();

  const IssueListGrid& Grid() const { return m_grid; }
  int FirstRow() const { return m_firstRow; }
  bool PopupOpen() const { return m_popupOpen != 0; }
  CScrollBar& ScrollBar() { return m_scrollBar; }

 protected:
  DECLARE_MESSAGE_MAP()

  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnVScroll(UINT code, UINT position, CScrollBar* bar);

 private:
  enum class Rows { All, First, Last, One };
  // Brings the largest first row up to the group's count of now.
  void SyncGrid();
  int Count() const;
  void DrawRows(CDC* dc, Rows which, int row = 0);
  void DrawCell(CDC* dc, int row, int column);
  // The visible row of a position, redrawn when it is in view.
  void RedrawPosition(CDC* dc, int position);
  // Shifts the rows by one (SB_LINEUP down, SB_LINEDOWN up) and draws the row that came into
  // view; other codes redraw every row.
  void ScrollRows(CDC* dc, UINT code);
  void DrawCountLine(CDC* dc);
  void DrawMarkedCount(CDC* dc);
  // The scroll bar's position and the remembered first position follow the first row.
  void FollowFirstRow();
  void ShowPopup(CPoint point);
  // The current issue's index, -1 when the position holds none.
  int CurrentIssue() const;
  // Opens "<portal>/biz/<folder>/<code>.html" in the browser.
  void OpenPortalPage(const char* folder);

  CScrollBar m_scrollBar;
  CFont m_font;
  IssueListGrid m_grid;
  int m_firstRow = 0;
  int m_popupOpen = 0;
  int m_firstVisiblePos = 0;  // kept so that a relayout shows the same first issue
  int m_markedX = 0;          // where the count line's marked count stands
  int m_markedY = 0;
  bool m_centreNext = false;  // the next paint centres the current issue
};

extern CIssueListWnd* g_pIssueListView;
