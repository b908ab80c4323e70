// The group selector's contents: the names of the issue groups, the active one selected.
#include "analysis/bda_mgr.h"
#include "app/vtr_frame.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"

int CVtr_Frame::FillGroupCombo() {
  int active = -1;
  char name[128];
  for (SHORT i = 0; i < g_issueGroupList.GetCount(); ++i) {
    if (!g_issueGroupList.GetName(i, name)) continue;
    if (active < 0 && theIssueTable.CurrentGroupName == name) active = i;
  }
  // While the analysis shows a search result, no group is the current one.
  if (g_pBDAMgr == nullptr || g_pBDAMgr->m_bSearchResult) return 1;
  if (active < 0 && g_issueGroupList.GetName(0, name)) {
    // The saved group is gone: the first group takes its place.
    theIssueTable.CurrentGroupName = name;
    FillGroupCombo();
    g_issueGroupList.SelectGroup(name, 0);
  }
  g_pBDAMgr->Refresh();
  return 1;
}
