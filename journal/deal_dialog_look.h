// What the bookkeeping dialog and the dialogs it opens share: their font, and the input method
// closed while they are open.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

// "ＭＳ ゴシック", height 12, weight 400, Shift-JIS.
void CreateDealDialogFont(CFont& font);
// Gives the font to every control of the dialog's template that has an id.
void SetDealDialogFont(CDialog& dlg, CFont* font);

// The input method's open state, saved when a dialog closes it and given back when it ends.
class DealDialogIme {
 public:
  void Close(HWND dialog);
  void Restore(HWND dialog);

 private:
  BOOL saved_ = FALSE;
  bool held_ = false;
};
