// The query sheet: everything of one bar kind of a query in one modal sheet, edited on copies and
// taken back on OK.
#include <cstring>
#include <memory>

#include "analysis/bda_q_about_pge.h"
#include "analysis/bda_q_high_low_pge.h"
#include "analysis/bda_q_list_pge.h"
#include "analysis/bda_q_rank_pge.h"
#include "analysis/bda_q_search_pge.h"
#include "analysis/engine/bda_query.h"
#include "issuedata/engine/market_name.h"
#include "platform/afx/property_sheet.h"
#include "widgets/calc_period_pages.h"

namespace {

std::unique_ptr<CCalcPeriodPage> PeriodPageOf(int kind) {
  if (kind == 1) return std::make_unique<CCalcPeriodWeek>();
  if (kind == 2) return std::make_unique<CCalcPeriodMonth>();
  return std::make_unique<CCalcPeriodDay>();
}

}  // namespace

WORD CBDAQuery::EditSheet(CWnd* parent) {
  const int kind = barKind >= 0 && barKind <= 2 ? barKind : 0;
  CString title = "分析クエリー編集 ";
  title += BarKindHeading(kind);

  // One list table for the four pages that show items, so a change of the columns is seen by
  // the others.
  BDAListItems table = listItems;
  std::unique_ptr<CCalcPeriodPage> periodPage = PeriodPageOf(kind);
  periodPage->m_calcPeriod = periods[kind];
  CBDAQSearchPge searchPage(search[kind], &table, static_cast<WORD>(kind));
  CBDAQHighLowPge highLowPage(&table, &highLow[kind], static_cast<WORD>(kind));
  std::memcpy(highLowPage.m_rows, rows, sizeof rows);
  CBDAQRankPge rankPage(&rankItem, &rankOrder, &table);
  CBDAQListPge listPage(&table);
  CBDAQAboutPge aboutPage(comment.c_str());

  CPropertySheet sheet(title, parent);
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{periodPage.get(), &searchPage, &highLowPage,
                                                                    &rankPage, &listPage, &aboutPage}) {
    sheet.AddPage(page);
  }
  if (sheet.DoModal() != IDOK) return 0;

  WORD result = 16;
  if (std::memcmp(&periodPage->m_calcPeriod, &periods[kind], sizeof periods[kind]) != 0) {
    periods[kind] = periodPage->m_calcPeriod;
    result |= 1;
  }
  if (searchPage.m_condition.DiffersFrom(search[kind]) != 0) {
    search[kind] = searchPage.m_condition;
    result |= 2;
  }
  if (highLowPage.m_condition.DiffersFrom(highLow[kind]) != 0) {
    highLow[kind] = highLowPage.m_condition;
    result |= 4;
  }
  // The current query's periods are the program's periods.
  for (int k = 0; k < 3; ++k) {
    if (globalPeriods[k] != nullptr) *globalPeriods[k] = periods[k];
  }
  std::memcpy(rows, highLowPage.m_rows, sizeof rows);
  const SHORT order = static_cast<SHORT>(rankPage.m_order < 0 ? 0 : rankPage.m_order);
  if (rankPage.m_rankItem != rankItem || order != rankOrder) {
    rankItem = rankPage.m_rankItem;
    rankOrder = order;
    result |= 8;
  }
  listItems = table;
  comment = aboutPage.m_comment.str();
  modified = 1;
  return result;
}
