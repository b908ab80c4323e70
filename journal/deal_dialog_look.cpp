#include "journal/deal_dialog_look.h"

#include "platform/afx/control_styles.h"
#include "platform/afx/dialog_template.h"
#include "platform/win/logfont.h"
#include "widgets/ime_ctrl.h"

void CreateDealDialogFont(CFont& font) {
  font.DeleteObject();
  font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
}

void SetDealDialogFont(CDialog& dlg, CFont* font) {
  const DialogResource* r = FindDialogResource(dlg.TemplateId());
  if (font == nullptr || r == nullptr) return;
  for (const DialogControlResource& c : r->controls)
    if (CWnd* control = c.id != -1 ? dlg.GetDlgItem(c.id) : nullptr) control->SetFont(font);
}

void DealDialogIme::Close(HWND dialog) {
  saved_ = CImeCtrl::GetOpenStatus(dialog);
  held_ = true;
  CImeCtrl::SetOpenStatus(dialog, FALSE);
}

void DealDialogIme::Restore(HWND dialog) {
  if (held_) CImeCtrl::SetOpenStatus(dialog, saved_);
  held_ = false;
}

void FocusNextControl(CDialog& dlg) {
  const DialogResource* r = FindDialogResource(dlg.TemplateId());
  if (r == nullptr || r->controls.empty()) return;
  const CWnd* focus = CWnd::GetFocus();
  const int n = static_cast<int>(r->controls.size());
  int from = n - 1;
  for (int k = 0; k < n; ++k)
    if (r->controls[k].id != -1 && dlg.GetDlgItem(r->controls[k].id) == focus) from = k;
  for (int step = 1; step <= n; ++step) {
    const DialogControlResource& c = r->controls[(from + step) % n];
    CWnd* control = c.id != -1 ? dlg.GetDlgItem(c.id) : nullptr;
    if (control == nullptr || !(control->GetStyle() & WS_TABSTOP) || !control->IsWindowVisible() ||
        !control->IsWindowEnabled())
      continue;
    const bool radio = (control->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON && c.kind == ControlKind::Button;
    if (radio && dlg.IsDlgButtonChecked(c.id) != BST_CHECKED) continue;
    dlg.GotoDlgCtrl(control);
    return;
  }
}
