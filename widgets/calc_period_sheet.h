// The calculation-period sheet: the day, week and month pages (all three, or the one of a bar kind)
// in one property sheet, and the functions that run it.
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

// The period sheet "計算条件設定": all three pages, opened at the week page for startKind 1, the
// month page for 2, else the day page. 1 after OK with the three records edited, 0 otherwise (the
// records unchanged).
int RunCalcPeriodSheet(CalcPeriodRec* day, CalcPeriodRec* week, CalcPeriodRec* month, CWnd* parent,
                       std::uint16_t startKind);
// The sheet with only the page of kind (1 week, 2 month, else day) on one record; 1 after OK with
// the record edited, 0 otherwise.
int RunCalcPeriodSheetFor(CalcPeriodRec* rec, CWnd* parent, std::uint16_t kind);
