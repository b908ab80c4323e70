/*
 * Shows the error-issue history in a modeless window, where it can be deleted or printed.
 * LoadHistory fills the list box and m_lines from the same read, so a print matches what is on
 * show. Closing only posts a message to the owner; CloseErrBrandHistory destroys and frees the
 * window and clears the caller's pointer.
 */
#include "issuedata/err_brand_hist_dlg.h"

#include "issuedata/engine/err_brand_file.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/err_brand_print.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/win/files.h"
#include "platform/win/logfont.h"
#include "resources/err_brand_resources.h"

BEGIN_MESSAGE_MAP(CErrBrandHistDlg, CDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_HIST_DELETE, OnDeleteHistory)
ON_BN_CLICKED(IDC_HIST_PRINT, OnPrint)
END_MESSAGE_MAP()

CErrBrandHistDlg::CErrBrandHistDlg(CWnd* owner) : CDialog(IDD_ERR_BRAND_HISTORY, owner), m_pOwner(owner) {}

BOOL CErrBrandHistDlg::Create() {
  if (!CDialog::Create(IDD_ERR_BRAND_HISTORY, m_pOwner)) return FALSE;
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
  return TRUE;
}

BOOL CErrBrandHistDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The maintenance lists' font.
  m_listFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  // The list box uses the font without owning it, so the font is a member and is released only in
  // OnDestroy.
  if (CWnd* list = GetDlgItem(IDC_HIST_LIST)) list->SetFont(&m_listFont);
  LoadHistory();
  return TRUE;
}

void CErrBrandHistDlg::LoadHistory() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_HIST_LIST));
  if (list == nullptr) return;
  ErrBrandHistory history = ReadErrBrandHistory(ErrBrandPath());
  list->ResetContent();
  for (const std::string& line : history.lines) list->AddString(line.c_str());
  // Moved only after the list box has its copies, since the move gives the lines away.
  m_lines = std::move(history.lines);
  SetDlgItemInt(IDC_HIST_DATES, static_cast<UINT>(history.dates));
}

void CErrBrandHistDlg::OnDeleteHistory() {
  if (MessageBox("エラー銘柄の履歴を削除します。", kDataJobAppTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  DeleteFile(ErrBrandPath());
  // Reads the file again instead of just clearing the list, so a failed delete leaves the
  // remaining history visible.
  LoadHistory();
}

void CErrBrandHistDlg::OnPrint() {
  PrintErrBrandLines(this, "エラー銘柄履歴", "   日付  , 市場,コード, 銘柄名       ", m_lines);
}

// Closing only tells the owner, which destroys the window.
void CErrBrandHistDlg::OnOK() { OnCancel(); }

void CErrBrandHistDlg::OnCancel() {
  // Posted, not sent, so this handler returns before the owner acts on it and the window is not
  // deleted beneath its own call.
  if (m_pOwner != nullptr) m_pOwner->PostMessage(WM_ERR_HISTORY_CLOSED, 0, 0);
}

void CErrBrandHistDlg::OnDestroy() {
  m_listFont.DeleteObject();
  CDialog::OnDestroy();
}

void ShowErrBrandHistory(CErrBrandHistDlg*& window, CWnd* owner) {
  if (window != nullptr) {
    window->ShowWindow(SW_SHOW);
    window->SetForegroundWindow();
    return;
  }
  auto* created = new CErrBrandHistDlg(owner);
  if (!created->Create()) {
    delete created;
    return;
  }
  // Set only after a successful Create, so a failed opening leaves null and the next call tries
  // again.
  window = created;
}

void CloseErrBrandHistory(CErrBrandHistDlg*& window) {
  if (window == nullptr) return;
  // Destroyed before the delete so that OnDestroy runs while the object is still whole.
  window->DestroyWindow();
  delete window;
  window = nullptr;
}
