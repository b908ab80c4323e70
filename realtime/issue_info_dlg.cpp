#include "realtime/issue_info_dlg.h"

CIssueInfoDlg g_issueInfoDlg;

BOOL CIssueInfoDlg::Create(CWnd*) { return TRUE; }

void CIssueInfoDlg::ShowIssue(int) {}

void CIssueInfoDlg::RefreshIfShown(UpdatedIssueList) {}
