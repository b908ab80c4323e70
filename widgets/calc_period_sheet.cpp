/*
 * Runs the period pages as a modal sheet on copies of the caller's records. Each function builds
 * the sheet, fills the pages' own records, and copies them back only when the sheet ends with OK,
 * so a reset followed by Cancel leaves the caller's data alone.
 */
#include "widgets/calc_period_sheet.h"

namespace {

constexpr char kCaption[] = "計算条件設定";

}  // namespace

CCalcPeriodSheet::CCalcPeriodSheet(const char* caption, CWnd* parent, UINT selectPage, UINT pageChoice)
    : CPropertySheet(caption, parent, selectPage) {
  if (pageChoice >= 0xFFFF) {
    AddPage(&m_day);
    AddPage(&m_week);
    AddPage(&m_month);
  } else if (pageChoice == kCalcPeriodWeek) {
    AddPage(&m_week);
  } else if (pageChoice == kCalcPeriodMonth) {
    AddPage(&m_month);
  } else {
    AddPage(&m_day);
  }
}

int RunCalcPeriodSheet(CalcPeriodRec* day, CalcPeriodRec* week, CalcPeriodRec* month, CWnd* parent,
                       std::uint16_t startKind) {
  if (day == nullptr || week == nullptr || month == nullptr) return 0;
  CCalcPeriodSheet sheet(kCaption, parent, 0, 0xFFFF);
  // These page indexes rely on the order in which the constructor adds the pages for 0xFFFF.
  sheet.SetActivePage(startKind == kCalcPeriodWeek ? 1 : startKind == kCalcPeriodMonth ? 2 : 0);
  sheet.m_day.m_calcPeriod = *day;
  sheet.m_week.m_calcPeriod = *week;
  sheet.m_month.m_calcPeriod = *month;
  if (sheet.DoModal() != IDOK) return 0;
  *day = sheet.m_day.m_calcPeriod;
  *week = sheet.m_week.m_calcPeriod;
  *month = sheet.m_month.m_calcPeriod;
  return 1;
}

int RunCalcPeriodSheetFor(CalcPeriodRec* rec, CWnd* parent, std::uint16_t kind) {
  if (rec == nullptr) return 0;
  CCalcPeriodSheet sheet(kCaption, parent, 0, kind);
  // This choice must match the constructor's, or the record would go to a page that is not in the
  // sheet.
  CCalcPeriodPage& page = kind == kCalcPeriodWeek    ? static_cast<CCalcPeriodPage&>(sheet.m_week)
                          : kind == kCalcPeriodMonth ? static_cast<CCalcPeriodPage&>(sheet.m_month)
                                                     : static_cast<CCalcPeriodPage&>(sheet.m_day);
  page.m_calcPeriod = *rec;
  if (sheet.DoModal() != IDOK) return 0;
  *rec = page.m_calcPeriod;
  return 1;
}
