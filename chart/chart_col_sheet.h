// The chart settings sheet: the pages 株価・出来高, ｵｼﾚｰﾀ and その他 in that order. The caller
// fills the pages' members, chooses the start page and reads the members back after OK.
#pragma once

#include "chart/chart_col_analys.h"
#include "chart/chart_col_ground.h"
#include "chart/chart_col_price.h"
#include "platform/afx/property_sheet.h"

class CKChartColSheet : public CPropertySheet {
 public:
  CKChartColSheet(const char* title, CWnd* parent, UINT selectPage);
  ~CKChartColSheet() override;

  // Sets every page's print-mode flag before the sheet runs.
  void SetPrintMode(BOOL printMode);

  CKChartColPrice m_pagePrice;
  CKChartColAnalys m_pageAnalys;
  CKChartColGround m_pageGround;
};
