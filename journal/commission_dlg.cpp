#include "journal/commission_dlg.h"

#include "resources/journal_filter_resources.h"

CCommissionDlg::CCommissionDlg(CWnd* parent) : CDialog(IDD_COMMISSION, parent) {}

BEGIN_MESSAGE_MAP(CCommissionDlg, CDialog)
END_MESSAGE_MAP()

BOOL CCommissionDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
void CCommissionDlg::OnOK() {}
void CCommissionDlg::OnCancel() { CDialog::OnCancel(); }
void CCommissionDlg::LoadForm(int) {}
void CCommissionDlg::AskSave(int) {}
int CCommissionDlg::ArrangeRows() { return 0; }
