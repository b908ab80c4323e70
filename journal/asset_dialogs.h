// The journal's print, options and CSV dialogs as the asset window runs them.
#pragma once

#include "platform/afx/wnd.h"

// The print dialog with the record rows first..last now visible.
void RunDealPrint(CWnd* parent, int first, int last);
// The options sheet on page 0 over the engine's display settings; true after OK, the settings then
// the sheet's.
bool RunDealOptions(CWnd* parent);
// The CSV choice: totals flag and kind (0 file, 1 clipboard); true after OK.
bool RunDealCsvChoice(CWnd* parent, DWORD& totalFlag, DWORD& kind);
