// The group selector's contents: the names of the issue groups, the active one selected.
#include "analysis/engine/bda_mgr.h"
#include "app/vtr_frame.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"

// Empties the selector and lists every group's name: the index of the active group, or -1.
int CVtr_Frame::ListGroupNames() {
  const bool shown = m_groupCombo.GetSafeHwnd() != 0;
  if (shown) m_groupCombo.ResetContent();
  int active = -1;
  char name[128];
  for (SHORT i = 0; i < g_issueGroupList.GetCount(); ++i) {
    if (!g_issueGroupList.GetName(i, name)) name[0] = '\0';
    if (shown) m_groupCombo.InsertString(i, name);
    if (active < 0 && theIssueTable.CurrentGroupName == name) active = i;
  }
  return active;
}

int CVtr_Frame::FillGroupCombo() {
  int active = ListGroupNames();
  // Without the analysis, or while it shows a search result, no group is the current one.
  if (g_pBDAMgr == nullptr || g_pBDAMgr->searchApplied) return 1;
  char name[128];
  if (active < 0 && g_issueGroupList.GetName(0, name)) {
    // The saved group is gone: the first group takes its place.
    theIssueTable.CurrentGroupName = name;
    active = ListGroupNames();
    g_issueGroupList.SelectGroup(name, 0);
  }
  if (m_groupCombo.GetSafeHwnd() != 0) m_groupCombo.SetCurSel(active);
  g_pBDAMgr->Refresh();
  return 1;
}
