#include "realtime/maint_info_wnd.h"

#include "platform/afx/wnd_class.h"

CMaintInfoWnd* g_pImportManager = nullptr;

CMaintInfoWnd::CMaintInfoWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
}

void CMaintInfoWnd::SetStatusText(const char* text, BOOL) {
  m_status.assign(text != nullptr ? text : "");
  if (m_status.size() > 256) m_status.resize(256);
}

void CMaintInfoWnd::StartImport() {}

void CMaintInfoWnd::SetReceivedFlag() {}
