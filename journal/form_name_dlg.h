// CFormNameDlg: asks for the name of a commission form (at most 48 bytes; empty is accepted).
#pragma once

#include "platform/afx/dialog.h"

class CFormNameDlg : public CDialog {
 public:
  explicit CFormNameDlg(CWnd* parent = nullptr);

  CString m_name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
