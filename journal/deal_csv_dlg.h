// CDealCsvDlg: what an export of the journal lists holds (the totals too or not) and where it goes
// (a CSV file or the clipboard). The caller presets both values and stores them back after OK.
#pragma once

#include "platform/afx/dialog.h"

class CDealCsvDlg : public CDialog {
 public:
  explicit CDealCsvDlg(CWnd* parent = nullptr);

  int m_totalFlg = 0;  // 1: the totals list comes first
  int m_convKind = 1;  // 0: a file, 1: the clipboard

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
