// CBDAQRunDlg "分析クエリー実行" (template 2200): which steps of a query run are made (calculate,
// search, high and low, ranking), for which bar kind and analysis date. The caller fills the name
// and comment and turns m_calc on, and reads the checks, m_kindIndex and m_date after OK.
#pragma once

#include "analysis/engine/bda_query.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"
#include "platform/afx/message_map.h"

class CComboBox;

class CBDAQRunDlg : public CDialog {
 public:
  CBDAQRunDlg(CBDAQuery* query, CWnd* parent);

  CString m_comment;
  CString m_name;
  int m_search = 1;
  int m_rank = 1;
  int m_highLow = 1;
  int m_calc = 0;
  int m_kindIndex = -1;
  BOOL m_dateEnabled = FALSE;
  LONG m_date = 0;  // YYYYMMDD
  CBDAQuery* m_query;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnDestroy();
  void OnCalcClicked();
  void OnKindChange();
  void OnEdit();
  // The date list enabled and filled for the query's bar kind, or disabled.
  void EnableDates(bool enable);
  CComboBox* Combo(int id) const;
};
