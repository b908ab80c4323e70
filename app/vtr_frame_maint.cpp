// The frame's dictionary maintenance (1112) and its issue look-ups by code (1181) and by
// reading (1182).
#include <cstring>
#include <string>
#include <vector>

#include "app/frame_command_owners.h"
#include "app/vtr_frame.h"
#include "issuedata/brand_maint_window_ui.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "realtime/engine/maint_notices.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/reception_state.h"
#include "resources/frame_commands.h"

namespace {

// A fixed text field up to its terminator or its end.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// The import manager's maintenance notices, in its order, as maintenance reads them.
std::vector<MaintNotice> ImportManagerNotices() {
  std::vector<MaintNotice> notices;
  if (g_pImportManager == nullptr) return notices;
  for (int i = 0; i < g_pImportManager->NoticeCount(); ++i) {
    const MaintInfoRecord& r = g_pImportManager->Notice(i);
    notices.push_back({r.code, FieldText(r.name, sizeof r.name), FieldText(r.text, sizeof r.text),
                       FieldText(r.reading, sizeof r.reading), r.market, r.kind});
  }
  return notices;
}

}  // namespace

void CVtr_Frame::OnBrandMaint() {
  // No quote batch may touch the issue table while it is rebuilt.
  const bool wasReceiving = g_bReceiving != 0;
  if (wasReceiving) CommandOwners().StopReceive(*this);
  CommandOwners().RunBrandMaintenance(*this);
  if (wasReceiving) {
    g_nUpdatedIssueTotal = 0;
    CommandOwners().StartReceive(*this);
    UpdateReceiveButton();
  }
  ArrangeChildren();
  FillGroupCombo();
}

void CVtr_Frame::RunBrandMaintenanceDialogs() {
  g_pBrandMaint = new CBrandMaint(m_hWnd);
  g_pBrandMaint->notices = ImportManagerNotices();
  {
    CBrandMaintWindowUi ui(this);
    g_pBrandMaint->Run(ui);
  }
  g_pBrandMaint->Cleanup();
  delete g_pBrandMaint;
  g_pBrandMaint = nullptr;
}

void CVtr_Frame::OnCallIssue(UINT id) {
  theIssueTable.GroupListReady = 0;
  const int position = CommandOwners().CallIssue(*this, id == ID_CALL_BY_READING ? 1 : 0);
  if (position >= 0 && position < theIssueTable.CurrentGroupCount) SelectGroupPosition(position);
  theIssueTable.GroupListReady = 1;
}
