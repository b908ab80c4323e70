// The issue list (view F1). Until it is built it is a plain window that takes the whole view area
// it is offered.
#pragma once

#include "platform/afx/wnd.h"

class CIssueListWnd : public CWnd {
 public:
  // Creates the list as a visible child of the frame; the frame's layout places it.
  explicit CIssueListWnd(CWnd* frame);

  // The size the list uses of the view rectangle.
  CSize Layout(CRect view);
  // Shows and selects the row of a position of the current group.
  void ScrollTo(int position);
};

extern CIssueListWnd* g_pIssueListView;
