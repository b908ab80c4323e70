#include "journal/bookkeep_dlg.h"

#include "resources/journal_book_resources.h"

BEGIN_MESSAGE_MAP(CBookkeepDlg, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CBookkeepDlg::CBookkeepDlg(CWnd* parent) : CDialog(IDD_BOOKKEEP, parent) { m_work.buyDate = CDealBook::Today(); }

CBookkeepDlg::~CBookkeepDlg() = default;

void CBookkeepDlg::Recompute(DWORD) {}
void CBookkeepDlg::ShowFields(DWORD) {}
void CBookkeepDlg::EnableButtons(DWORD, DWORD) {}
void CBookkeepDlg::SelectIssue(int) {}
void CBookkeepDlg::NewEntry() {}
void CBookkeepDlg::LockByState() {}
void CBookkeepDlg::CheckIssueKnown() {}
int CBookkeepDlg::RunPurchaseList(TradeRecord&) { return 0; }

BOOL CBookkeepDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
void CBookkeepDlg::OnOK() {}
BOOL CBookkeepDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }
void CBookkeepDlg::OnDestroy() { CDialog::OnDestroy(); }
