// The stock board (view F2). Until it is built it is a plain window that takes the whole view
// area it is offered.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/afx/wnd.h"

class CVerarEduviWnd : public CWnd {
 public:
  // Creates the board as a visible child of the frame; the frame's layout places it.
  explicit CVerarEduviWnd(CWnd* frame);

  // The size the board uses of the view rectangle.
  CSize Layout(CRect view);
  // Repaints the cells of the issues a quote batch changed.
  void RedrawChanged(UpdatedIssueList list);
  // Repaints one issue's cell.
  void RedrawIssue(int issue);
  // Scrolls the current issue into the middle of the view rectangle.
  void CenterOnCurrent(CRect view);
  // The cell-size setting: 0, 1 or 2.
  int CellSize() const { return m_cellSize; }
  // Sets the cell size 0, 1 or 2; -1 (the size of the board's font) comes with the board.
  void SetCellSize(int size) {
    if (size >= 0 && size <= 2) m_cellSize = size;
  }

  DWORD m_bCenter = 0;  // the next layout centres the current issue

 private:
  int m_cellSize = 0;
};

extern CVerarEduviWnd* g_pVerarEduviView;
