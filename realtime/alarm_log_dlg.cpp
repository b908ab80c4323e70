#include "realtime/alarm_log_dlg.h"

CAlarmLogDlg* g_pAlarmLogWnd = nullptr;

void CAlarmLogDlg::AddAlarm(int, int) {}
