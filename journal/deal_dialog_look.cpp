/*
 * Sets up the shared dialog font and remembers the input method's state between Close and Restore.
 */
#include "journal/deal_dialog_look.h"

#include "platform/afx/dialog_template.h"
#include "platform/win/logfont.h"
#include "widgets/ime_ctrl.h"

void CreateDealDialogFont(CFont& font) {
  // Frees a font the object already holds, so that it can be created again.
  font.DeleteObject();
  font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
}

void SetDealDialogFont(CDialog& dlg, CFont* font) {
  const DialogResource* r = FindDialogResource(dlg.TemplateId());
  if (font == nullptr || r == nullptr) return;
  // Controls with id -1 can't be told apart by id and are passed over.
  for (const DialogControlResource& c : r->controls)
    if (CWnd* control = c.id != -1 ? dlg.GetDlgItem(c.id) : nullptr) control->SetFont(font);
}

void DealDialogIme::Close(HWND dialog) {
  saved_ = CImeCtrl::GetOpenStatus(dialog);
  held_ = true;
  CImeCtrl::SetOpenStatus(dialog, FALSE);
}

void DealDialogIme::Restore(HWND dialog) {
  // Without an earlier Close, or on a second call, the input method is left alone.
  if (held_) CImeCtrl::SetOpenStatus(dialog, saved_);
  held_ = false;
}
