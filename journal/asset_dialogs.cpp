/*
 * Shows no window: printing returns at once, both choices report false.
 */
#include "journal/asset_dialogs.h"

void RunDealPrint(CWnd*, int, int) {}

bool RunDealOptions(CWnd*) { return false; }

bool RunDealCsvChoice(CWnd*, DWORD&, DWORD&) { return false; }
