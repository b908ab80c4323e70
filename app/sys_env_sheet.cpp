#include "app/sys_env_sheet.h"

DWORD g_bSettingsAccepted = 0;

void RunSystemSettings(SHORT) { g_bSettingsAccepted = 0; }
