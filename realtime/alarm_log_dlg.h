// The alarm-log window, open while g_pAlarmLogWnd is set. Until it is built it logs nothing.
#pragma once

#include "platform/afx/wnd.h"

class CAlarmLogDlg : public CWnd {
 public:
  // Adds a line for an alarm of an issue (direction 1 up, 2 down).
  void AddAlarm(int issue, int direction);
};

extern CAlarmLogDlg* g_pAlarmLogWnd;
