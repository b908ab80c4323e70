// CTaxRateDlg: the six tax rates of the journal's calculations, in percent. The caller copies the
// engine's rates in before DoModal and back after OK.
#pragma once

#include "platform/afx/dialog.h"

class CTaxRateDlg : public CDialog {
 public:
  explicit CTaxRateDlg(CWnd* parent = nullptr);

  // By tax kind 1-6 at index 0-5: consumption, securities transaction, deemed income,
  // margin-trading income, income and resident tax. Each 0.0 to 99.999 after OK.
  double m_rate[6] = {};

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
