// The issue information dialog "銘柄情報" (template 3500): one issue's dictionary data and live
// quote, and its price alarm with the rise and fall levels. One object for the run; the frame
// makes its window at start, closing only hides it, and while it exists every quote batch that
// touched the shown issue refreshes it, shown or hidden.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/afx/dialog.h"

class CIssueInfoDlg : public CDialog {
 public:
  CIssueInfoDlg();

  // Stores the owner, which hears of every alarm switch (WM_USER+64), and makes the window hidden
  // without a parent: TRUE, also when it exists already; FALSE without the template.
  BOOL Create(CWnd* owner);
  // Shows the dialog for an issue, filled and on top; nothing for an empty slot.
  void ShowIssue(int issue);
  // Refills the quote fields when the batch's list holds the shown issue.
  void RefreshIfShown(UpdatedIssueList list);
  // The issue shown, -1 before the first.
  SHORT ShownIssue() const { return m_shownIssue; }

 protected:
  DECLARE_MESSAGE_MAP()

  // Loads the dialog's icon.
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnAlarmClicked();
  void OnRiseChanged();
  void OnFallChanged();

 private:
  void FillAll();
  void FillQuote();
  // The level controls (the edits, their labels and "円") follow the alarm box.
  void EnableLevels(BOOL enable);
  // A level edit's value: its leading digits, at most nine, so no level is negative or wraps.
  LONG ReadLevel(int id) const;

  HWND m_hOwner = 0;
  WORD m_alarmState = 0;  // the shown issue's alarm bit at the last fill
  SHORT m_shownIssue = -1;
  UINT m_hIcon = 0;
  bool m_filling = false;  // the fill's own edit changes store nothing
};

extern CIssueInfoDlg g_issueInfoDlg;
