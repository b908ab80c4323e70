// The frame's dictionary maintenance (1112) and its issue look-ups by code (1181) and by
// reading (1182).
#include "app/vtr_frame.h"
#include "issuedata/brand_maint_window_ui.h"
#include "issuedata/call_dlg.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "realtime/reception_state.h"

void CVtr_Frame::OnBrandMaint() {
  // No quote batch may touch the issue table while it is rebuilt.
  const bool wasReceiving = g_bReceiving != 0;
  if (wasReceiving) OnStopReceive();
  g_pBrandMaint = new CBrandMaint(m_hWnd);
  {
    CBrandMaintWindowUi ui(this);
    g_pBrandMaint->Run(ui);
  }
  g_pBrandMaint->Cleanup();
  delete g_pBrandMaint;
  g_pBrandMaint = nullptr;
  if (wasReceiving) {
    g_nUpdatedIssueTotal = 0;
    OnStartReceive();
    UpdateReceiveButton();
  }
  ArrangeChildren();
  FillGroupCombo();
}

void CVtr_Frame::OnCallIssue(UINT id) {
  theIssueTable.GroupListReady = 0;
  CCallDlg call(id == 1182 ? 1 : 0, kCallSourceGroup, this);
  const SHORT position = call.GetSelected();
  if (position != -1) SelectGroupPosition(position);
  theIssueTable.GroupListReady = 1;
}
