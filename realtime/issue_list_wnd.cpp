#include "realtime/issue_list_wnd.h"

#include "platform/afx/wnd_class.h"

CIssueListWnd* g_pIssueListView = nullptr;

CIssueListWnd::CIssueListWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
}

CSize CIssueListWnd::Layout(CRect view) { return CSize(view.Width(), view.Height()); }

void CIssueListWnd::ScrollTo(int) {}
