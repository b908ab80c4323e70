// The journal's dialogs as the asset window runs them: bookkeeping, commission forms, printing, the
// options sheet, the CSV choice, and the filter bar it stacks above its lists.
#pragma once

#include "journal/engine/deal_book.h"
#include "platform/afx/wnd.h"
#include "platform/win/logfont.h"

// Creates the filter bar as a child of parent; nullptr when it cannot be made.
CWnd* CreateDealFilterBar(CWnd* parent);

// The bookkeeping dialog on a record, or on a new trade with record -1; true after 登録.
bool RunBookkeeping(CWnd* parent, int record);
// The commission forms; true after OK.
bool RunCommissionForms(CWnd* parent);
// The print dialog with the record rows first..last now visible.
void RunDealPrint(CWnd* parent, int first, int last);

// What the options sheet edits.
struct DealOptionValues {
  LOGFONT font;
  LONG fontPoint;
  COLORREF colors[7];  // StkTxt, StkBak, DcdTxt, DcdBak, EtcTxt, EtcBak, Line
  WORD order[2][CDealBook::kMaxColumns];
  int orderCount[2];
  LONG keyAction;
};
// The options sheet on page 0 with the values; true after OK, the values then the sheet's.
bool RunDealOptions(CWnd* parent, DealOptionValues& values);
// The CSV choice: totals flag and kind (0 file, 1 clipboard); true after OK.
bool RunDealCsvChoice(CWnd* parent, DWORD& totalFlag, DWORD& kind);
