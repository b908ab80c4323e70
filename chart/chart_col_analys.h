// The oscillator page "ｵｼﾚｰﾀ" (template 7570): each oscillator pane's switch, its lines and their
// colours, all in ChartDispAnalys.
#pragma once

#include "chart/chart_col_page.h"

class CKChartColAnalys : public CKChartColPage {
 public:
  CKChartColAnalys();
  ~CKChartColAnalys() override;
};
