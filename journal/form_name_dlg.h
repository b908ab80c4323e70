// CFormNameDlg: asks for the name of a commission form (at most 48 bytes; empty is accepted).
#pragma once

#include "platform/afx/dialog.h"

class CFormNameDlg : public CDialog {
 public:
  explicit CFormNameDlg(CWnd* parent = nullptr);

  CString m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The name field's input method opens with the focus, so a Japanese name is typed at once.
  void OnSetFocusName();
  DECLARE_MESSAGE_MAP()
};
