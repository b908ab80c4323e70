/*
 * Shows alarm crossings in a list box with total, rising and falling counts, and passes a
 * double-clicked line's issue to the parent. Creating the window runs OnInitDialog, which sets the
 * list font and loads the saved history; AddAlarm then appends each new crossing. The counts have
 * no member variables: the three count controls are their store, and AddAlarm reads them back
 * before adding. Selection and closing are both posted to the parent, so the handler here finishes
 * before the parent acts.
 */
#include "realtime/alarm_log_dlg.h"

#include <cstdio>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/afx/controls.h"
#include "platform/win/files.h"
#include "platform/win/logfont.h"
#include "realtime/engine/alarm_history.h"
#include "resources/realtime_dialog_resources.h"
#include "settings/frame_messages.h"

CAlarmLogDlg* g_pAlarmLogWnd = nullptr;

BEGIN_MESSAGE_MAP(CAlarmLogDlg, CDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_ALARM_DELETE, OnDeleteHistory)
ON_LBN_DBLCLK(IDC_ALARM_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CAlarmLogDlg::CAlarmLogDlg(CWnd* parent) : CDialog(IDD_ALARM_LOG, parent), m_pParent(parent) {}

BOOL CAlarmLogDlg::Create(CWnd* parent) {
  // Replaces the constructor's parent, since this is the window that the select and close messages
  // are posted to.
  m_pParent = parent;
  return CDialog::Create(IDD_ALARM_LOG, parent);
}

BOOL CAlarmLogDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_listFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  if (CWnd* list = GetDlgItem(IDC_ALARM_LIST)) list->SetFont(&m_listFont);
  LoadHistory();
  return TRUE;
}

void CAlarmLogDlg::LoadHistory() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ALARM_LIST));
  if (list == nullptr) return;
  AlarmHistoryLines history;
  const int error = ReadAlarmHistory(AlarmHistoryPath(), kAlarmHistoryMaxLines, history);
  for (const std::string& line : history.lines) list->AddString(line.c_str());
  if (error != 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "ファイルアクセス中に例外が発生しました。アラーム履歴を表示できません。\n\n< ｴﾗｰNO. %d >", error);
    MessageBox(text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
  }
  SetCounts(static_cast<int>(history.lines.size()), history.rises, history.falls);
}

void CAlarmLogDlg::AddAlarm(int issue, int direction) {
  // Without a window there are no controls to read the counts from, so the crossing is dropped
  // here.
  if (m_hWnd == 0 || issue < 0 || issue >= kMaxIssues || IssueEntryTable[issue] == nullptr) return;
  const IssueEntry& e = *IssueEntryTable[issue];
  const bool rise = direction == 1;
  // A rise on counts of 5, 3 and 2 gives 6, 4 and 2.
  const int total = static_cast<int>(GetDlgItemInt(IDC_ALARM_TOTAL));
  int rises = static_cast<int>(GetDlgItemInt(IDC_ALARM_RISES));
  int falls = static_cast<int>(GetDlgItemInt(IDC_ALARM_FALLS));
  (rise ? rises : falls) += 1;
  const std::string line = FormatAlarmLine(e, rise ? e.riseAlarm : e.fallAlarm, rise ? 1 : 0);
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ALARM_LIST))) list->AddString(line.c_str());
  SetCounts(total + 1, rises, falls);
}

void CAlarmLogDlg::SetCounts(int total, int rises, int falls) {
  SetDlgItemInt(IDC_ALARM_TOTAL, static_cast<UINT>(total));
  SetDlgItemInt(IDC_ALARM_RISES, static_cast<UINT>(rises));
  SetDlgItemInt(IDC_ALARM_FALLS, static_cast<UINT>(falls));
}

void CAlarmLogDlg::OnDeleteHistory() {
  // The next alarm goes on from the old counts: after a total of 5 the list holds one line and the
  // total shows 6.
  DeleteFile(AlarmHistoryPath());
  // The counts keep what they showed.
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ALARM_LIST))) list->ResetContent();
}

void CAlarmLogDlg::OnListDoubleClick() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_ALARM_LIST));
  if (list == nullptr) return;
  const int selected = list->GetCurSel();
  // GetCurSel gives -1 (LB_ERR) when nothing is selected.
  if (selected < 0) return;
  CString text;
  list->GetText(selected, text);
  OpenIssueOfLine(text.GetString());
}

void CAlarmLogDlg::OpenIssueOfLine(const char* line) {
  const int issue = FindIssueOfAlarmLine(line != nullptr ? line : "");
  if (issue >= 0 && m_pParent != nullptr) m_pParent->PostMessage(WM_SELECT_ISSUE_CODE, static_cast<WPARAM>(issue), 0);
}

void CAlarmLogDlg::OnCancel() {
  // The base OnCancel is not called: it ends the dialog with EndDialog, which hides a modeless
  // window without destroying it.
  if (m_pParent != nullptr) m_pParent->PostMessage(WM_ALARMLOG_CLOSED, 0, 0);
}

void CAlarmLogDlg::OnDestroy() {
  m_listFont.DeleteObject();
  CDialog::OnDestroy();
}
