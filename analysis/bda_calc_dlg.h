// CBDACalcDlg "分析データの計算" (template 2110): the bar kind, the analysis date and the market of
// a calculation run. The dates are the bars of one reference issue (code 1001 in market 0 unless
// a caller names another), newest first, so only trading days of the kind can be picked.
#pragma once

#include "libs/pricebase/pricebase.h"
#include "platform/afx/dialog.h"
#include "platform/afx/list_controls.h"

class CBDACalcDlg : public CDialog {
 public:
  explicit CBDACalcDlg(CWnd* parent);

  // Fills a list with the eight-digit dates of the issue's bars of a kind, newest first, and
  // selects the newest; empty for another kind or an unreadable price file.
  static void FillDateList(CComboBox* list, WORD kind, const BrandId* issue);

  // Read when the dialog ends, whichever way: the date shown (0 when none), the market and bar
  // kind selected (-1 when none). The caller uses them after OK only.
  DWORD m_date = 0;
  SHORT m_market = 0;
  SHORT m_kind = 0;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnDestroy();
  void OnSelChangeBarKind();

 private:
  CComboBox* List(int id) { return static_cast<CComboBox*>(GetDlgItem(id)); }
};
