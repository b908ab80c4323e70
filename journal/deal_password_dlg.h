// CDealPasswordDlg: asks for a trade file's password (at most 8 bytes, typed masked) under a
// prompt the caller sets.
#pragma once

#include "platform/afx/dialog.h"

class CDealBook;

class CDealPasswordDlg : public CDialog {
 public:
  explicit CDealPasswordDlg(CWnd* parent = nullptr);

  CString m_password;
  CString m_prompt;  // at most 256 bytes

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// Makes the password dialog the journal's way of asking (CDealBook::SetPasswordAsker): it shows
// the prompt's text and gives what was entered, false when cancelled.
void InstallDealPasswordDialog(CDealBook& book);
