/*
 * Registers the dialog template, keeps the text until the window exists, then sets up the bar and
 * steps it by messages.
 */
#include "widgets/progress_dlg.h"

#include "platform/win/text.h"
#include "resources/widget_resources.h"

namespace {

// The template is the widgets' own resource; it joins the program's the first time.
void AddTemplate() {
  // The static's initialiser runs once, so later dialogs don't add the resources again.
  static const bool added = [] {
    AfxAddResourceSet(WidgetResources());
    return true;
  }();
  (void)added;
}

}  // namespace

CProgressDlg::CProgressDlg(WORD steps, const char* text, CWnd* parent)
    : CDialog(IDD_PROGRESS, parent), m_steps(steps) {
  AddTemplate();
  if (text != nullptr) CopyToZeroField(m_text, text);
}

BOOL CProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pBar = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS_BAR));
  // MAKELPARAM packs both limits as 16-bit halves: 0 low, m_steps high.
  SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETRANGE, 0, MAKELPARAM(0, m_steps));
  SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETSTEP, 1, 0);
  if (m_text[0] != '\0') SetDlgItemText(IDC_PROGRESS_TEXT, m_text);
  return TRUE;
}

void CProgressDlg::StepIt() {
  if (m_hWnd != 0) SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_STEPIT);
}
