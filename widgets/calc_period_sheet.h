// The calculation-period sheet: the day, week and month pages (all three, or the one of a bar kind)
// in one property sheet, and the operations that run it (CCalcPeriodSet, settings/calc_period.h).
#pragma once

#include "platform/afx/property_sheet.h"
#include "widgets/calc_period_pages.h"

class CCalcPeriodSheet : public CPropertySheet {
 public:
  // pageChoice 0xFFFF or more: all three pages; 1 the week page only; 2 the month page only;
  // anything else the day page only. The pages are added in the order day, week, month.
  CCalcPeriodSheet(const char* caption, CWnd* parent, UINT selectPage, UINT pageChoice);

  CCalcPeriodDay m_day;
  CCalcPeriodWeek m_week;
  CCalcPeriodMonth m_month;
};
