// The issue list's popup menu and what its items open for the current issue: the issue
// information, the stock and intraday charts, the home page and the finance portal's pages.
#include <cstdio>
#include <string>

#include "chart/chart_window_list.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/menu.h"
#include "platform/win/shell.h"
#include "platform/win/user.h"
#include "protocol/messages.h"
#include "realtime/home_page.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/issue_list_wnd.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

namespace {

// The market pseudo-issues and below have no pages of their own.
bool HasPages(const IssueEntry& issue) { return issue.code > ISSUE_CODE_TOPIX; }

}  // namespace

int CIssueListWnd::CurrentIssue() const {
  const LONG position = theIssueTable.CurrentGroupPos;
  if (position < 0 || position >= Count() || CurrentGroupList[position] == nullptr) return -1;
  const int issue = CurrentGroupList[position]->issueIndex;
  return issue < kMaxIssues && IssueEntryTable[issue] != nullptr ? issue : -1;
}

void CIssueListWnd::ShowPopup(CPoint point) {
  const int issue = CurrentIssue();
  if (issue < 0) return;
  const IssueEntry& entry = *IssueEntryTable[issue];
  const bool marked = CurrentGroupList[theIssueTable.CurrentGroupPos]->marked == 1;
  m_popupOpen = 1;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | ((entry.alarmFlags & 0x01) ? MF_CHECKED : 0), ID_LIST_ISSUE_INFO, "銘柄情報(ｱﾗｰﾑ設定)");
  menu.AppendMenu(MF_STRING, ID_STOCK_CHART, "株価チャート表示");
  menu.AppendMenu(MF_STRING, ID_INTRADAY_CHART, "ザラバチャート表示");
  if (HasPages(entry)) {
    menu.AppendMenu(MF_STRING, ID_LIST_HOME_PAGE, "ホームページ");
    menu.AppendMenu(MF_STRING, ID_LIST_FUNDAMENTAL_PAGE, "企業情報(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_LIST_INDEPENDENT_PAGE, "単独決算推移(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_LIST_CONSOLIDATE_PAGE, "連結決算推移(ﾗｸﾞﾅﾙ)");
    menu.AppendMenu(MF_STRING, ID_LIST_INTERIM_PAGE, "中間決算(ﾗｸﾞﾅﾙ)");
  }
  menu.AppendMenu(MF_STRING, ID_LIST_TOGGLE_SELECT, marked ? "選択解除" : "ｸﾞﾙｰﾌﾟ選択");
  CPoint screen = point;
  ClientToScreen(&screen);
  menu.TrackPopupMenu(TPM_LEFTALIGN, screen.x - 5, screen.y - 5, this);
  menu.DestroyMenu();
  m_popupOpen = 0;
}

void CIssueListWnd::OnOpenIssueInfo() {
  const int issue = CurrentIssue();
  if (issue >= 0) g_issueInfoDlg.ShowIssue(issue);
}

void CIssueListWnd::OnOpenChart() {
  const int issue = CurrentIssue();
  if (issue < 0) return;
  switch (g_chartWindowList.OpenChart(static_cast<WORD>(issue))) {
    case kChartNoSlot: MessageBox("株価チャート数オーバー", kTesvaneWindowTitle, MB_OK); break;
    case kChartNotShown: MessageBox("株価チャート表示失敗", kTesvaneWindowTitle, MB_OK); break;
    default: break;
  }
}

void CIssueListWnd::OnOpenIntradayChart() {
  // The frame's intraday-chart command opens the chart of the current issue, which is this list's.
  if (CurrentIssue() >= 0 && GetParent() != nullptr) GetParent()->SendMessage(WM_COMMAND, ID_INTRADAY_CHART, 0);
}

void CIssueListWnd::OnOpenHomePage() {
  const int issue = CurrentIssue();
  if (issue >= 0) ShowHomePage(this, IssueEntryTable[issue]->code);
}

void CIssueListWnd::OpenPortalPage(const char* folder) {
  const int issue = CurrentIssue();
  if (issue < 0) return;
  // The base address is a setting; an empty or foreign one makes no http or https address, which
  // the opener refuses like a browser that does not start.
  char code[16];
  std::snprintf(code, sizeof code, "%4d", static_cast<int>(IssueEntryTable[issue]->code));
  const std::string url = SysEnv::Common::PortalURL + "/biz/" + folder + "/" + code + ".html";
  if (!OpenWebAddress(url.c_str())) {
    MessageBox("ブラウザの起動に失敗しました。", kTesvaneWindowTitle, MB_OK | MB_ICONEXCLAMATION);
  }
}

void CIssueListWnd::OnOpenFundamentalPage() { OpenPortalPage("fundamental"); }
void CIssueListWnd::OnOpenIndependentPage() { OpenPortalPage("independent"); }
void CIssueListWnd::OnOpenConsolidatePage() { OpenPortalPage("consolidate"); }
void CIssueListWnd::OnOpenInterimPage() { OpenPortalPage("interim"); }
