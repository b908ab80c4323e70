// The controller's commands that edit one part of the query in a one-page sheet and run its pass:
// search, ranking, high and low, list items, and the options sheet.
#include <cstring>

#include "analysis/bda_option_sheet.h"
#include "analysis/bda_q_high_low_pge.h"
#include "analysis/bda_q_list_pge.h"
#include "analysis/bda_q_rank_pge.h"
#include "analysis/bda_q_search_pge.h"
#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_options.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/property_sheet.h"
#include "settings/sys_env.h"

namespace {

// The search and high-and-low sheets are captioned with the current bar kind.
const char* KindCaption(SHORT kind) {
  // Kinds 0, 1 and 2 pick the daily, weekly and monthly caption. Another value gives an empty
  // caption instead of a read past the table.
  static constexpr const char* kCaptions[] = {"日足", "週足", "月足"};
  return kind >= 0 && kind <= 2 ? kCaptions[kind] : "";
}

// Guards the indexing of query->search and query->highLow by bar kind. With an unknown kind the
// sheets start from a value-initialised condition and nothing is stored back.
bool KnownKind(SHORT kind) { return kind >= 0 && kind <= 2; }

}  // namespace

// Returns 1 once a search has run, and 0 when there is no data or the sheet is cancelled. The page
// edits its own condition, so a cancel leaves the query as it was.
DWORD CBDAMgr::OnSearch() {
  const SHORT kind = SysEnv::Common::ActiveDat;
  if (data == nullptr) {
    ShowDictionaryMessage();
    return 0;
  }
  const BDACondition source = KnownKind(kind) ? query->search[kind] : BDACondition{};
  CBDAQSearchPge page(source, &query->listItems, static_cast<WORD>(kind));
  CPropertySheet sheet(KindCaption(kind), CWnd::FromHandle(owner));
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return 0;
  // The search takes the page's condition, not the query's, so it also runs for an unknown kind,
  // which has no slot in the query.
  RunSearch(&page.m_condition, &query->listItems);
  theIssueTable.CurrentGroupPos = 0;
  if (pane != nullptr) pane->ScrollToRow(0, FALSE);
  if (data->loaded) ShowSearchCount();
  // OK on an unchanged condition still searches, but does not mark the query modified.
  if (KnownKind(kind) && page.m_condition.DiffersFrom(source)) {
    query->search[kind] = page.m_condition;
    query->modified = 1;
  }
  RepaintPane();
  return 1;
}

void CBDAMgr::OnHighLow() {
  const SHORT kind = SysEnv::Common::ActiveDat;
  if (data == nullptr) {
    ShowDictionaryMessage();
    return;
  }
  if (pane == nullptr) return;
  const BDACondition source = KnownKind(kind) ? query->highLow[kind] : BDACondition{};
  CBDAQHighLowPge page(&query->listItems, &source, static_cast<WORD>(kind));
  // The rows must be copied in before the sheet runs, because OK writes the page's whole array
  // back over the query's colours.
  std::memcpy(page.m_rows, query->rows, sizeof page.m_rows);
  CPropertySheet sheet(KindCaption(kind), CWnd::FromHandle(owner));
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return;
  if (KnownKind(kind) && page.m_condition.DiffersFrom(source)) {
    query->highLow[kind] = page.m_condition;
    query->modified = 1;
  }
  // The colours are kept whether or not the areas changed, without marking the query changed.
  std::memcpy(query->rows, page.m_rows, sizeof query->rows);
  pane->SetQueryColors(query->rows);
  if (data->loaded) data->EvalRange(&page.m_condition, &query->listItems);
  pane->highLowColor = TRUE;
  pane->Repaint();
}

// Works without data: the order is still edited and kept in the query, and just the sort is
// skipped.
void CBDAMgr::OnRanking() {
  CBDAQRankPge page(&query->rankItem, &query->rankOrder, &query->listItems);
  CPropertySheet sheet("ﾗﾝｷﾝｸﾞ", CWnd::FromHandle(owner));
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return;
  // Narrowed first, so that the comparison and the stored value use the same type as
  // query->rankOrder.
  const SHORT order = static_cast<SHORT>(page.m_order);
  if (page.m_rankItem != query->rankItem || order != query->rankOrder) {
    query->rankItem = page.m_rankItem;
    query->rankOrder = order;
    query->modified = 1;
  }
  if (data != nullptr && data->loaded) data->SortRows(page.m_rankItem, order, 1);
  sortItem = static_cast<DWORD>(page.m_rankItem);
  sortOrder = order;
  if (pane != nullptr) {
    pane->ScrollToRow(theIssueTable.CurrentGroupPos, FALSE);
    pane->Repaint();
  }
}

void CBDAMgr::OnListItems() {
  // The page works on this local copy, so returning on Cancel discards the edits.
  BDAListItems table = query->listItems;
  CBDAQListPge page(&table);
  CPropertySheet sheet("ﾘｽﾄ項目設定", CWnd::FromHandle(owner));
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return;
  if (!(table == query->listItems)) {
    query->listItems = table;
    query->modified = 1;
  }
  // Runs on every OK, even when the table is unchanged and the query stays unmodified.
  SetQueryInfo(&query->listItems);
}

void CBDAMgr::OnOptions() {
  CBDAOptionSheet sheet("分析ｵﾌﾟｼｮﾝ", CWnd::FromHandle(owner));
  // The block must be filled before DoModal, since the sheet's pages read it through pointers when
  // they open.
  sheet.m_options = g_BDAOptions;
  if (sheet.DoModal() != IDOK) return;
  g_BDAOptions = sheet.m_options;
  if (pane == nullptr) return;
  const BDAOptions& o = g_BDAOptions;
  pane->SetListColors(o.textColor, o.lineColor, o.backColor);
  pane->SetDisplayFont(&o.dispFont);
  // The pane is laid out again at once, so a newly shown information pane does not wait for the
  // next resize.
  if ((pane->ToggleInfoPane(FALSE, FALSE) != 0) != (o.showInfo != 0)) pane->ToggleInfoPane(TRUE, TRUE);
  // The call with FALSE, FALSE is read as the present state, and the rows are toggled just when
  // that differs from the option. Rows showing (1) with showCond 0 differ, so they are toggled; 1
  // against 1 leaves them alone.
  if ((pane->ToggleConditionRows(FALSE, FALSE) != 0) != (o.showCond != 0)) pane->ToggleConditionRows(TRUE, TRUE);
  pane->ToggleNarrowColumns(FALSE);
  pane->Repaint();
  pane->SetPrintFont(&o.printFont);
}
