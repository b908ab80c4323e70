/*
 * Ties the export dialog's check box and radio group to its members, the radio value being the
 * chosen button's zero-based position.
 */
#include "journal/deal_csv_dlg.h"

#include "platform/afx/ddx.h"
#include "resources/journal_option_resources.h"

CDealCsvDlg::CDealCsvDlg(CWnd* parent) : CDialog(IDD_DEAL_CSV, parent) {}

void CDealCsvDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, IDC_DEAL_CSV_TOTALS, m_totalFlg);
  DDX_Radio(dx, IDC_DEAL_CSV_FILE, m_convKind);
}
