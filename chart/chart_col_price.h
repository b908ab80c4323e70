// The price and volume page "株価・出来高" (template 7500): the candles, close line and averages,
// change marks, new-price bars, kagi and Ichimoku of the price pane, the volume pane's bars,
// averages and mark, and the program-wide rights-off switch (not on the print sheet).
#pragma once

#include "chart/chart_col_page.h"

class CKChartColPrice : public CKChartColPage {
 public:
  CKChartColPrice();
  ~CKChartColPrice() override;

  // ChartKenriHosei as its check box holds it (0/1).
  int m_nKenriHosei = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void ResetOwnMembers(const ChartSettingsRec& defaults) override;
};
