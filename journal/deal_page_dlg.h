// CDealPageDlg: the page layout of a journal print-out for confirmation: the orientation, the
// pages across and down, their total and a note. OK prints, Cancel prints nothing.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"

class CDealPageDlg : public CDialog {
 public:
  explicit CDealPageDlg(CWnd* parent = nullptr);

  CString m_orientation;  // "横" or "縦"
  CString m_across;
  CString m_down;
  CString m_total;
  CString m_note;

 protected:
  BOOL OnInitDialog() override;
};
