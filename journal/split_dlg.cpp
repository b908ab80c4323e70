#include "journal/split_dlg.h"

#include "journal/engine/deal_input.h"
#include "platform/afx/controls.h"
#include "resources/journal_book_resources.h"

BEGIN_MESSAGE_MAP(CSplitDlg, CDialog)
ON_WM_DESTROY()
ON_EN_SETFOCUS(IDC_SPLIT_SHARES, OnSharesFocus)
ON_EN_KILLFOCUS(IDC_SPLIT_SHARES, OnSharesKillFocus)
END_MESSAGE_MAP()

CSplitDlg::CSplitDlg(CWnd* parent) : CDialog(IDD_DEAL_SPLIT, parent) {}

BOOL CSplitDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Shares are typed without the input method.
  m_ime.Close(GetSafeHwnd());
  SetDealDialogFont(*this, m_font);
  SetDlgItemText(IDC_SPLIT_SOURCE, WholeText(m_shares).c_str());
  SetDlgItemText(IDC_SPLIT_SHARES, WholeText(m_splitShares).c_str());
  GotoDlgCtrl(GetDlgItem(IDC_SPLIT_SHARES));
  return FALSE;
}

void CSplitDlg::OnSharesFocus() {
  if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_SPLIT_SHARES))) edit->SetSel(0, -1);
}

void CSplitDlg::OnSharesKillFocus() {
  CString text;
  GetDlgItemText(IDC_SPLIT_SHARES, text);
  // A negative or too large number is refused: the shares stay as they were.
  ParseTypedWhole(text.GetString(), m_splitShares);
  SetDlgItemText(IDC_SPLIT_SHARES, WholeText(m_splitShares).c_str());
}

void CSplitDlg::OnOK() {
  // Enter in the edit comes before its focus leaves it.
  OnSharesKillFocus();
  if (m_splitShares >= m_shares) {
    MessageBox("分割株数は対象株数より小さい数字を設定してください。", "分割", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

void CSplitDlg::OnDestroy() {
  m_ime.Restore(GetSafeHwnd());
  CDialog::OnDestroy();
}
