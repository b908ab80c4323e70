/*
 * Exchanges six rates with fields whose control IDs run consecutively from IDC_TAX_CONSUMPTION,
 * checking each right after its transfer.
 */
#include "journal/tax_rate_dlg.h"

#include "platform/afx/ddx.h"
#include "resources/journal_dialog_resources.h"

CTaxRateDlg::CTaxRateDlg(CWnd* parent) : CDialog(IDD_TAX_RATE, parent) {}

void CTaxRateDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int i = 0; i < 6; ++i) {
    DDX_Text(dx, IDC_TAX_CONSUMPTION + i, m_rate[i]);
    DDV_MinMaxDouble(dx, m_rate[i], 0.0, 99.999);
  }
}
