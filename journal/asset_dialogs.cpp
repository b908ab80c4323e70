#include "journal/asset_dialogs.h"

CWnd* CreateDealFilterBar(CWnd*) { return nullptr; }

bool RunBookkeeping(CWnd*, int) { return false; }

bool RunCommissionForms(CWnd*) { return false; }

void RunDealPrint(CWnd*, int, int) {}

bool RunDealOptions(CWnd*, DealOptionValues&) { return false; }

bool RunDealCsvChoice(CWnd*, DWORD&, DWORD&) { return false; }
