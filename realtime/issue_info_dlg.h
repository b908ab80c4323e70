// The issue-information dialog. Until it is built it has no window.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/types.h"

class CWnd;

class CIssueInfoDlg {
 public:
  // Creates the dialog modeless and hidden; TRUE.
  BOOL Create(CWnd* frame);
  // Shows the dialog for an issue.
  void ShowIssue(int issue);
  // Refreshes the shown issue when the batch changed it.
  void RefreshIfShown(UpdatedIssueList list);
};

extern CIssueInfoDlg g_issueInfoDlg;
