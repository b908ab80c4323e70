// The stock board (view F2): the issues of the current group as a grid of quote cells, left to
// right and top to bottom, with a row-label column at the left and a scroll bar at the right. It
// keeps the current issue shared with the other views, marks issues by mouse, blinks the change
// lamps of fresh quotes, repaints the cells of each quote batch and offers a popup of per-issue
// commands.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/afx/message_map.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd.h"
#include "realtime/board_cell_painter.h"
#include "realtime/engine/board_grid.h"

class CVerarEduviWnd : public CWnd {
 public:
  // Creates the board as a visible child of the frame, its scroll bar, and starts the blink timer.
  explicit CVerarEduviWnd(CWnd* frame);
  ~CVerarEduviWnd() override;

  // Lays the board out in the view rectangle: (width used, height), or (0, 0) while the frame is
  // iconic. The strip right of the width used is left to the frame.
  CSize Layout(CRect view);
  // Lays out with the current issue centred and repaints; 1 when the size used is not empty.
  int CenterOnCurrent(CRect view);
  // The quote batch's repaint: the visible cells of the listed issues, whose change bit it clears.
  void RedrawChanged(const UpdatedIssueList& list);
  // Repaints the alarm lamp of the first visible cell of the issue.
  void RedrawIssue(int issue);
  // The cell-size setting: 0, 1, 2, or -1 for the size of the board's font.
  int CellSize() const;
  // Stores the cell size; the frame lays out again.
  void SetCellSize(int size);
  // The sixth line between time and volume, and the change base between the previous close and
  // today's open; both repaint the board.
  void ToggleVolumeTime();
  void ToggleChangeBase();
  // The frame's navigation commands 1700-1706.
  void OnNavKey(UINT command);
  // Command 1061: toggles the current issue's mark.
  void OnToggleSelect();

  // The state of the grid, for the frame and tests.
  const BoardGrid& Grid() const { return m_grid; }

  DWORD m_bCenter = 0;  // the next layout centres the current issue

 protected:
  DECLARE_MESSAGE_MAP()

  int OnCreate(CREATESTRUCT* cs);
  void OnPaint();
  void OnTimer(UINT_PTR id);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnSysColorChange();
  void OnDestroy();
  void OnIssueInfo();
  void OnOpenChart();
  void OnListCommand(UINT id);
  void OnIntradayChart();

 private:
  // Makes the fonts and measures them on the window's DC.
  void Measure();
  // Draws the current cell's header as current (on) or not, on its own window DC or on dc.
  void DrawCurrent(bool on);
  void DrawCurrent(CDC* dc, bool on);
  // Calls fn(position, x, y) for every cell row shown, partial rows included.
  template <typename Fn>
  void ForEachVisibleCell(Fn fn) const;
  // Repaints the visible cells whose entries blink.
  void RepaintFlashing();
  // Moves the picture for a scroll of one step (SB_ code) that changed the scroll position.
  void ScrollPicture(UINT code);
  // Applies a scroll code to the scroll position: true when it changed (first follows).
  bool StepScroll(UINT code, int thumb);
  // Sets the shared current position and the scroll bar after a move.
  void AfterMove();
  // The hit test of a click: true when it landed on an issue.
  bool HitTest(UINT flags, CPoint point);
  void ShowPopupMenu(CPoint point);
  void RepaintAll();

  CRect m_rcClient;
  CRect m_rcCells;
  BoardGrid m_grid;
  CBoardCellPainter m_painter;
  CScrollBar m_scrollBar;
  int m_scrollBarWidth = 0;
  int m_backgroundRequest = 0;
  int m_frameShown = 1;
  int m_menuOpen = 0;
};

extern CVerarEduviWnd* g_pVerarEduviView;
