// The code input dialog "コード番号入力" (3660): gives an issue registered without a code its
// code, offering the codes of issues of the same name, or the code a maintenance notice gives.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CCodeInputDlg : public CDialog {
 public:
  CCodeInputDlg(WORD recordIndex, CWnd* parent);

  SHORT recordIndex;
  CFont codeFont;
  DWORD changed = 0;  // 1 once a registration was completed

 protected:
  BOOL OnInitDialog() override;
  // A code of 1000-9999 ends the dialog and goes on to the registration (a rename onto an issue
  // of the same market, a market change or a new issue), completed in the edit dialog.
  void OnOK() override;

 private:
  // Runs the edit dialog to complete the registration; the files of takeOverSource (-1: none)
  // follow once it is done.
  void CompleteRegistration(SHORT takeOverSource);

  CFont m_listFont;
};
