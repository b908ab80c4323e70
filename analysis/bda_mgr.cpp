/*
 * Creates a plain visible child window in the frame and moves it while its handle exists; the
 * other calls have empty bodies.
 */
#include "analysis/bda_mgr.h"

#include "platform/afx/wnd_class.h"

CBDAMgr* g_pBDAMgr = nullptr;

CBDAMgr::CBDAMgr(CWnd* frame, int) {
  m_view.Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
}

void CBDAMgr::Refresh() {}

void CBDAMgr::MoveWindow(CRect view, BOOL repaint) {
  if (m_view.m_hWnd != 0) m_view.MoveWindow(&view, repaint);
}

void CBDAMgr::OnClose() {}

void CBDAMgr::OnDictionaryChanged() {}

void CBDAMgr::ScrollToIssue(int) {}
