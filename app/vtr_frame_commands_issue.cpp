// The main frame's commands on the current issue: which issue that is, what Enter and a double
// click open, the issue information, the charts and the home page, the mark toggle, the market
// call and the navigation keys handed to the shown view.
#include "analysis/engine/bda_mgr.h"
#include "app/frame_command_owners.h"
#include "app/vtr_frame.h"
#include "app/vtr_frame_command_handlers.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/user.h"
#include "journal/asset_wnd.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/home_page.h"
#include "realtime/issue_list_wnd.h"
#include "realtime/verar_eduvi_wnd.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

namespace {

bool GroupHasPosition(LONG position) {
  return position >= 0 && position < theIssueTable.CurrentGroupCount && CurrentGroupList[position] != nullptr;
}

}  // namespace

bool CVtr_Frame::ShowsDisplayList() const {
  switch (ShownViewBit(m_viewFlags)) {
    case kViewBoard: return g_pVerarEduviView != nullptr;
    case kViewIssueList: return g_pIssueListView != nullptr;
    case kViewAnalysis: return g_pBDAMgr != nullptr;
    default: return false;
  }
}

int CVtr_Frame::CommandIssue(bool homePage) {
  if (!(m_viewFlags & kViewAsset)) {
    const LONG position = theIssueTable.CurrentGroupPos;
    return GroupHasPosition(position) ? CurrentGroupList[position]->issueIndex : -1;
  }
  if (!homePage && CommandInputs().journalRecords == 0) {
    ShowMessage(224);
    return -1;
  }
  const int issue = CommandOwners().JournalSelectedIssue();
  if (issue < 0 || issue >= theIssueTable.IssueCount) {
    ShowMessage(homePage ? 223 : 226);
    return -1;
  }
  return issue;
}

void CVtr_Frame::OpenIssueView(int choice) {
  switch (choice) {
    case 0: OnIssueInfo(); break;
    case 1: OnOpenChart(); break;
    case 2: OnOpenIntradayChart(); break;
    case 3: OnOpenHomePage(); break;
    case 4:
      // ｱﾗｰﾑ設定: the issue information and alarm dialog of the current issue, in each view that
      // lists the display list.
      if (ShowsDisplayList()) CommandOwners().AnalysisListIssueInfo();
      break;
    case 5: OnToggleMark(); break;
    default: break;
  }
}

LRESULT CVtr_Frame::OnOpenIssueView(WPARAM, LPARAM) {
  OpenIssueView(SysEnv::Common::SelectInfoClick);
  return 1;
}

void CVtr_Frame::OnOpenIntradayChart() {
  StartPelgrinIfMissing();
  if (!g_realDataFile.m_bUsable) {
    ShowMessage(214);
    return;
  }
  const int issue = CommandIssue();
  if (issue < 0) return;
  switch (CommandOwners().IntradayOpenChart(*this, issue)) {
    case 0: break;
    case 1: ShowMessage(211); break;
    case 3: ShowMessage(213); break;
    default: ShowMessage(212); break;
  }
}

void CVtr_Frame::OnOpenHomePage() {
  const int issue = CommandIssue(true);
  if (issue < 0) return;
  ShowHomePage(this, IssueEntryTable[issue]->code);
  StartPelgrinIfMissing();
}

void CVtr_Frame::OnToggleMark() {
  StartPelgrinIfMissing();
  // The mark belongs to the current issue: an empty group has none.
  if (!GroupHasPosition(theIssueTable.CurrentGroupPos)) return;
  switch (ShownViewBit(m_viewFlags)) {
    case kViewIssueList:
      if (g_pIssueListView != nullptr) CommandOwners().ListToggleSelect();
      break;
    case kViewAnalysis:
      if (g_pBDAMgr != nullptr) CommandOwners().AnalysisPostToggleMark();
      break;
    case kViewBoard:
      if (g_pVerarEduviView != nullptr) CommandOwners().BoardToggleSelect();
      break;
    default:
      break;
  }
}

void CVtr_Frame::ForwardKeyCommand(UINT id) {
  FrameCommandOwners& owners = CommandOwners();
  switch (ShownViewBit(m_viewFlags)) {
    case kViewIssueList:
      if (g_pIssueListView != nullptr) owners.ListEnsureVisible(id);
      break;
    case kViewAnalysis:
      if (g_pBDAMgr != nullptr) owners.AnalysisForwardNavKey(id);
      break;
    case kViewBoard:
      if (g_pVerarEduviView != nullptr) owners.BoardNavKey(id);
      break;
    case kViewAsset:
      if (g_pAssetView != nullptr) owners.JournalKeyCommand(id);
      break;
    default:
      break;  // the market overview takes no keys
  }
}

int CVtr_Frame::FindFirstOfMarket(int market) const {
  for (int p = 0; p < theIssueTable.CurrentGroupCount; ++p) {
    const GroupListEntry* entry = CurrentGroupList[p];
    if (entry == nullptr || entry->issueIndex >= kMaxIssues || IssueEntryTable[entry->issueIndex] == nullptr) continue;
    if (IssueEntryTable[entry->issueIndex]->Market() == market) return p;
  }
  return -1;
}

namespace frame_commands {

void PortalPage(CVtr_Frame& f, UINT id) {
  if (f.m_viewFlags & kViewAsset) {
    // With a record selected the journal names an issue, but no page is settled for it.
    if (CommandOwners().JournalSelectedIssue() < 0) f.ShowMessage(223);
    return;
  }
  if (g_pIssueListView != nullptr && GroupHasPosition(theIssueTable.CurrentGroupPos)) {
    CommandOwners().ListOpenPortalPage(id);
  }
}

void MarketCall(CVtr_Frame& f, UINT id) {
  // The automatic board sort waits while the position moves.
  theIssueTable.GroupListReady = 0;
  const int position = f.FindFirstOfMarket(MarketCallMarket(id));
  if (position >= 0) f.SelectGroupPosition(position);
  theIssueTable.GroupListReady = 1;
}

void NavigationKey(CVtr_Frame& f, UINT id) { f.ForwardKeyCommand(id); }

void EnterKey(CVtr_Frame& f, UINT) {
  if ((f.m_viewFlags & kViewAsset) && CommandOwners().JournalKeyAction()) {
    f.SendMessage(WM_COMMAND, ID_JOURNAL_BOOKKEEPING, 0);
    return;
  }
  f.OpenIssueView(SysEnv::Common::SelectInfoEnter);
}

}  // namespace frame_commands
