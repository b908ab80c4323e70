/*
 * Looks up an issue while the user types and hands back its index in the searched source. The
 * entries are collected once on opening; each text change searches them again, refills the list
 * and stores the source index with each line, and OK reads that index back from the selected line.
 * The input method's open state is changed for the kind of search and put back when the window is
 * destroyed.
 */
#include "issuedata/call_dlg.h"

#include "platform/afx/controls.h"
#include "platform/afx/ime.h"
#include "platform/afx/list_controls.h"
#include "platform/win/logfont.h"
#include "resources/issue_call_resources.h"

BEGIN_MESSAGE_MAP(CCallDlg, CDialog)
ON_WM_DESTROY()
ON_EN_CHANGE(IDC_CALL_TEXT, OnTextChanged)
ON_LBN_DBLCLK(IDC_CALL_LIST, OnOK)
END_MESSAGE_MAP()

CCallDlg::CCallDlg(BYTE nameSearchMode, BYTE searched, CWnd* parent)
    : CDialog(IDD_ISSUE_CALL, parent), nameSearch(nameSearchMode), source(searched) {}

CCallDlg::~CCallDlg() = default;

SHORT CCallDlg::GetSelected() {
  // Clearing the result first keeps an earlier choice from surviving when the same object is run
  // again.
  result = -1;
  return DoModal() == IDOK ? result : -1;
}

BOOL CCallDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  entries_ = CollectCallEntries(source);
  listFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  if (CWnd* list = GetDlgItem(IDC_CALL_LIST)) list->SetFont(&listFont);
  SetDlgItemText(IDC_CALL_PROMPT,
                 nameSearch ? "銘柄名・読みがなを入力してください。" : "コード番号を入力してください。");
  // Names are typed through the input method, codes without it.
  if (const HIMC context = ImmGetContext(m_hWnd)) {
    savedImeOpen = ImmGetOpenStatus(context);
    // Marks that there is a state to restore; without a context nothing was saved and OnDestroy
    // must leave the input method alone.
    imeSaved_ = true;
    ImmSetOpenStatus(context, nameSearch ? TRUE : FALSE);
    ImmReleaseContext(m_hWnd, context);
  }
  return TRUE;
}

void CCallDlg::OnTextChanged() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CALL_LIST));
  auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_CALL_TEXT));
  if (list == nullptr || edit == nullptr) return;
  CString text;
  GetDlgItemText(IDC_CALL_TEXT, text);
  // The list is emptied before the search, so lines of the previous text do not remain when the
  // search asks for the text to be cleared.
  list->ResetContent();
  if (SearchCallEntries(entries_, nameSearch != 0, text.GetString(), hits_) == CallSearchResult::ClearText) {
    // Clearing the text changes it again, which lists nothing.
    edit->SetSel(0, -1);
    edit->ReplaceSel("");
    return;
  }
  for (int hit : hits_) {
    const int line = list->AddString(FormatCallHit(entries_[hit]).c_str());
    // A hit is a position in entries_, whereas the stored value is the entry's index in the
    // source, which may differ. It travels with the line, so the line's place in the list does not
    // matter.
    if (line >= 0) list->SetItemData(line, static_cast<DWORD_PTR>(entries_[hit].index));
  }
  SetDlgItemInt(IDC_CALL_COUNT, static_cast<UINT>(hits_.size()));
  // A single hit is selected at once, so Enter accepts it without a move to the list.
  if (hits_.size() == 1) list->SetCurSel(0);
}

void CCallDlg::OnOK() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CALL_LIST));
  const int selected = list != nullptr ? list->GetCurSel() : LB_ERR;
  // Without a selection the dialog stays open, so OK never returns an index that was not chosen.
  if (selected < 0) {
    MessageBox("銘柄を選択してください。", "エラー", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The line's entry, as it was listed: a search's hits are the entries themselves, so the one
  // chosen is returned even where another entry has the same code and market.
  result = static_cast<SHORT>(list->GetItemData(selected));
  EndDialog(IDOK);
}

void CCallDlg::OnDestroy() {
  listFont.DeleteObject();
  if (imeSaved_) {
    if (const HIMC context = ImmGetContext(m_hWnd)) {
      ImmSetOpenStatus(context, savedImeOpen);
      ImmReleaseContext(m_hWnd, context);
    }
    imeSaved_ = false;
  }
  CDialog::OnDestroy();
}
