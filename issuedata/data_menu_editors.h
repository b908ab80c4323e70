// The data menu's routines that open the price and margin data editors and the scope dialogs.
#pragma once

#include "platform/afx/wnd.h"

// Copies the name of the first coded issue with code and market (low three bits) into buffer
// (13 bytes); the buffer stays as it was when there is none.
void FindIssueName(char* buffer, WORD code, BYTE market);

// The price data editor for the issue of code and market (flags & 7), showing bar kind 0 day,
// 1 week or 2 month first.
void OpenPriceDataEditor(WORD code, BYTE flags, BYTE barKind, CWnd* parent);
// The margin data editor for every coded issue of code and market; a box when there is none.
void OpenMarginDataEditor(WORD code, BYTE market, CWnd* parent);
// The scope dialog of price (kind 0) or margin data (kind 1) for a save, a delete, a period delete
// or a past-data download.
void OpenSaveScopeDialog(int kind, CWnd* parent);
void OpenDeleteScopeDialog(int kind, CWnd* parent);
void OpenPeriodDeleteScopeDialog(int kind, CWnd* parent);
void OpenFetchScopeDialog(int kind, CWnd* parent);

// Runs the editors' and scopes' data menu command id (1197-1199, 1204, 1206, 1207, 1216, 1217,
// 1219, 1220) for the current issue: false for another id.
bool RunEditorMenuCommand(CWnd& frame, UINT id, int issue);
