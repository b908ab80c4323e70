// The system settings sheet "各種設定": ten pages over the program-wide settings. The sheet edits
// copies; only OK writes them back into the settings in memory (the profile save at exit stores
// them).
#pragma once

#include "platform/win/types.h"

// 0 while the sheet runs, 1 after it was closed with OK.
extern DWORD g_bSettingsAccepted;

// Runs the sheet (no parent) with page 0-9 shown first: 0 ﾌｫﾙﾀﾞ, 1 ﾙﾒｸｽﾁｹｯﾄ情報, 2 自動機能,
// 3 操作, 4 管理市場, 5 株価ﾎﾞｰﾄﾞ, 6 総合市況, 7 ｱﾗｰﾑ・ｿｰﾄ, 8 印刷, 9 ﾎｰﾑﾄﾚｰﾄﾞ. OK copies the pages'
// values back and sets g_bSettingsAccepted.
void RunSystemSettings(SHORT page);
