/*
 * Exchanges one text field with m_name and opens the input method when that field gains focus.
 */
#include "journal/form_name_dlg.h"

#include "journal/engine/deal_records.h"
#include "platform/afx/ddx.h"
#include "resources/journal_dialog_resources.h"
#include "widgets/ime_ctrl.h"

CFormNameDlg::CFormNameDlg(CWnd* parent) : CDialog(IDD_FORM_NAME, parent) {}

BEGIN_MESSAGE_MAP(CFormNameDlg, CDialog)
  ON_EN_SETFOCUS(IDC_FORM_NAME, OnSetFocusName)
END_MESSAGE_MAP()

void CFormNameDlg::OnSetFocusName() { CImeCtrl::SetOpenStatus(GetSafeHwnd(), TRUE); }

void CFormNameDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_FORM_NAME, m_name);
  // The length check has to follow its field's DDX_Text directly, as it acts on the control
  // exchanged last.
  DDV_MaxChars(dx, m_name, static_cast<int>(kFormNameMaxChars));
}
