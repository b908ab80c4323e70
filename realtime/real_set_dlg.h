// CRealSetDlg: the settings that new intraday charts start from, and whether ticks are recorded.
#pragma once

#include "platform/afx/dialog.h"

class CRealSetDlg : public CDialog {
 public:
  explicit CRealSetDlg(CWnd* parent = nullptr);

  int m_compressed = 1;  // two days per view
  int m_size = 1;
  int m_scheme = 0;
  int m_ratio = 0;
  int m_record = 1;
  int m_kind = 0;        // 0 kagi, 1 line
  int m_points = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
