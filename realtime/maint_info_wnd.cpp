#include "realtime/maint_info_wnd.h"

#include "issuedata/engine/running_data_job.h"
#include "platform/afx/wnd_class.h"

CMaintInfoWnd* g_pImportManager = nullptr;

CMaintInfoWnd::CMaintInfoWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
  // Data jobs write the panel's line too (on the user-interface thread, through their dialog).
  g_pShowPanelStatus = [](const char* text) {
    if (g_pImportManager != nullptr) g_pImportManager->SetStatusText(text, 1);
  };
}

CMaintInfoWnd::~CMaintInfoWnd() { g_pShowPanelStatus = nullptr; }

void CMaintInfoWnd::SetStatusText(const char* text, BOOL) {
  m_status.assign(text != nullptr ? text : "");
  if (m_status.size() > 256) m_status.resize(256);
}

void CMaintInfoWnd::StartImport() {}

void CMaintInfoWnd::SetReceivedFlag() {}
