// The alarm log "監視アラームログ" (dialog 3150): the crossings of the current run from the alarm
// history, then every new one as it comes, with the counts of all, rising and falling lines. One
// at a time, owned by the main frame through g_pAlarmLogWnd.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CAlarmLogDlg : public CDialog {
 public:
  explicit CAlarmLogDlg(CWnd* parent);

  // Makes the window, hidden, from dialog 3150 and fills it from the history; FALSE without the
  // template.
  BOOL Create(CWnd* parent);
  // Appends the line of an issue's crossing (direction 1 rise, any other fall) and counts it.
  void AddAlarm(int issue, int direction);
  // Fills the list from the alarm history; a failed read is told and keeps the lines read.
  void LoadHistory();
  // Asks the parent to select the issue that a line names; nothing for a line naming none.
  void OpenIssueOfLine(const char* line);

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Closing (Escape, "終了", the close box) tells the parent, which destroys the window.
  void OnCancel() override;
  void OnDestroy();
  void OnDeleteHistory();
  void OnListDoubleClick();

 private:
  void SetCounts(int total, int rises, int falls);

  CWnd* m_pParent;
  CFont m_listFont;
};

extern CAlarmLogDlg* g_pAlarmLogWnd;
