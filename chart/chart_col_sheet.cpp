/*
 * The pages are members of the sheet, so the addresses given to AddPage stay valid while it runs;
 * selectPage counts from 0.
 */
#include "chart/chart_col_sheet.h"

CKChartColSheet::CKChartColSheet(const char* title, CWnd* parent, UINT selectPage)
    : CPropertySheet(title, parent, selectPage) {
  AddPage(&m_pagePrice);
  AddPage(&m_pageAnalys);
  AddPage(&m_pageGround);
}

CKChartColSheet::~CKChartColSheet() = default;

void CKChartColSheet::SetPrintMode(BOOL printMode) {
  m_pagePrice.m_bPrintMode = printMode;
  m_pageAnalys.m_bPrintMode = printMode;
  m_pageGround.m_bPrintMode = printMode;
}
