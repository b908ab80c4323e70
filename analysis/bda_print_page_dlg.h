// CBDAPrintPageDlg "印刷ページ確認" (template 2403): which pages of the analysis list are printed,
// across and down. The caller sets the highest pages, the four values and the two texts, runs the
// dialog and reads the values after OK. Pages count from 1.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"

class CBDAPrintPageDlg : public CDialog {
 public:
  explicit CBDAPrintPageDlg(CWnd* parent);

  SHORT m_maxAcross = 0;
  SHORT m_maxDown = 0;
  int m_acrossFrom = 0;
  int m_acrossTo = 0;
  int m_downFrom = 0;
  int m_downTo = 0;
  CString m_text1;  // static 2976
  CString m_text2;  // static 2977

 protected:
  BOOL OnInitDialog() override;
  // Refuses, with the box and the dialog kept open, a range that is no whole number, runs
  // backwards, starts before page 1 or ends past the highest page.
  void OnOK() override;
};
