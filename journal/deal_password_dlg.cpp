/*
 * Exchanges password and prompt with the dialog's controls, and gives the engine a callback that
 * shows the dialog modally and passes back what was typed.
 */
#include "journal/deal_password_dlg.h"

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_records.h"
#include "platform/afx/ddx.h"
#include "resources/journal_dialog_resources.h"

namespace {

constexpr int kPromptMaxChars = 256;

}  // namespace

CDealPasswordDlg::CDealPasswordDlg(CWnd* parent) : CDialog(IDD_DEAL_PASSWORD, parent) {}

void CDealPasswordDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_DEAL_PASSWORD, m_password);
  // Each length check directly follows the exchange of its own field, as MFC's validation
  // requires.
  DDV_MaxChars(dx, m_password, static_cast<int>(kPasswordMaxChars));
  DDX_Text(dx, IDC_DEAL_PASSWORD_PROMPT, m_prompt);
  DDV_MaxChars(dx, m_prompt, kPromptMaxChars);
}

void InstallDealPasswordDialog(CDealBook& book) {
  book.SetPasswordAsker([](int prompt, std::string& entered) {
    CDealPasswordDlg dlg(CWnd::GetActiveWindow());
    dlg.m_prompt = CDealBook::PasswordPromptText(prompt);
    // Any result but OK leaves entered untouched.
    if (dlg.DoModal() != IDOK) return false;
    entered = dlg.m_password.GetString();
    return true;
  });
}
