#include "realtime/verar_eduvi_wnd.h"

#include "platform/afx/wnd_class.h"

CVerarEduviWnd* g_pVerarEduviView = nullptr;

CVerarEduviWnd::CVerarEduviWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
}

CSize CVerarEduviWnd::Layout(CRect view) {
  m_bCenter = 0;
  return CSize(view.Width(), view.Height());
}

void CVerarEduviWnd::RedrawChanged(UpdatedIssueList) {}

void CVerarEduviWnd::RedrawIssue(int) {}

void CVerarEduviWnd::CenterOnCurrent(CRect) {}
