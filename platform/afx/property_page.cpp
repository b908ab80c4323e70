/*
 * Supplies a property page's default answers to its sheet: data is exchanged when the page is
 * left, shown again when it returns, and Apply and Cancel are accepted. The sheet makes the calls;
 * the page only reports back through SetModified.
 */
#include "platform/afx/property_page.h"

#include "platform/afx/property_sheet.h"
#include "platform/afx/resources.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), pageTemplateId_(templateId), captionId_(captionId) {}

CPropertyPage::~CPropertyPage() = default;

CPropertySheet* CPropertyPage::Sheet() const { return dynamic_cast<CPropertySheet*>(GetParent()); }

void CPropertyPage::SetModified(BOOL changed) {
  // The flag is kept even without a sheet, but the sheet clears it when it makes the page's
  // window.
  modified_ = changed != FALSE;
  if (CPropertySheet* sheet = Sheet()) sheet->PageChanged();
}

CString CPropertyPage::GetCaption() const {
  if (captionId_ != 0) {
    // A caption id without a string falls through to the template's caption.
    if (const char* text = FindStringResource(captionId_)) return CString(text);
  }
  const DialogResource* r = FindDialogResource(pageTemplateId_);
  return CString(r != nullptr && r->caption != nullptr ? r->caption : "");
}

BOOL CPropertyPage::OnSetActive() {
  // The first showing follows OnInitDialog, which has filled the controls already; later ones
  // show what the members hold now (another page may have changed them).
  if (firstActivation_) {
    firstActivation_ = false;
  } else {
    UpdateData(FALSE);
  }
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// Left empty so that a page does not close by itself; the sheet ends the dialog.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }
