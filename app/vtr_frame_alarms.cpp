// The price alarms of the main frame: the test after every applied quote, the history line of a
// crossing, the alarm log (command 1145) and the issue information dialog (command 1160).
#include "app/vtr_frame.h"
#include "issuedata/engine/alarm_sound.h"
#include "issuedata/engine/issue_table.h"
#include "realtime/alarm_log_dlg.h"
#include "realtime/engine/alarm_history.h"
#include "realtime/issue_info_dlg.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"

void CVtr_Frame::CheckAlarm(int issue, LONG price) {
  if (price == 0 || !(SysEnv::Alarm::AlarmCtrl & 0x1)) return;
  if (issue < 0 || issue >= kMaxIssues || IssueEntryTable[issue] == nullptr) return;
  IssueEntry& e = *IssueEntryTable[issue];
  if (!(e.alarmFlags & 0x1)) return;
  // Levels and price compare unsigned, so a rise level of 0 is below every price.
  const DWORD current = static_cast<DWORD>(price);
  if (static_cast<DWORD>(e.riseAlarm) < current) {
    PlayAlarmSound(SysEnv::Alarm::AlarmWaveUp);
    WriteAlarmHistory(static_cast<SHORT>(issue), e.riseAlarm, 1);
    OnAlarmNotify(issue, 1);
    if (SysEnv::Alarm::AlarmCtrl & 0x2) e.riseAlarm = price;
  }
  if (static_cast<DWORD>(e.fallAlarm) > current) {
    PlayAlarmSound(SysEnv::Alarm::AlarmWaveDown);
    WriteAlarmHistory(static_cast<SHORT>(issue), e.fallAlarm, 0);
    OnAlarmNotify(issue, 0);
    if (SysEnv::Alarm::AlarmCtrl & 0x2) e.fallAlarm = price;
  }
}

void CVtr_Frame::WriteAlarmHistory(SHORT issue, LONG level, int direction) {
  if (issue < 0 || IssueEntryTable[issue] == nullptr) return;
  // A history that cannot be written loses the line; the crossing is still signalled.
  AppendAlarmHistory(AlarmHistoryPath(), FormatAlarmLine(*IssueEntryTable[issue], level, direction));
}

void CVtr_Frame::OnAlarmLog() {
  if (g_pAlarmLogWnd == nullptr) {
    g_pAlarmLogWnd = new CAlarmLogDlg(this);
    if (!g_pAlarmLogWnd->Create(this)) {
      delete g_pAlarmLogWnd;
      g_pAlarmLogWnd = nullptr;
      return;
    }
  }
  g_pAlarmLogWnd->ShowWindow(SW_SHOW);
}

void CVtr_Frame::CloseAlarmLog() {
  if (g_pAlarmLogWnd == nullptr) return;
  g_pAlarmLogWnd->DestroyWindow();
  delete g_pAlarmLogWnd;
  g_pAlarmLogWnd = nullptr;
}

void CVtr_Frame::OnIssueInfo() {
  StartPelgrinIfMissing();
  const int issue = CommandIssue();
  if (issue >= 0) g_issueInfoDlg.ShowIssue(issue);
}
