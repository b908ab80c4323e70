// The filtered list: its rows in one pass over the records, the purchase list's selection, the
// marks of known issues, the cursor, the valuation of the open positions at their issues' latest
// prices and the totals.
#include "journal/engine/deal_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_issue_index.h"
#include "journal/engine/deal_yen.h"

namespace {

// Mark bit 0: the record's issue is in the issue table.
void SetKnownMark(TradeRecord& r, bool known) {
  if (known) r.marks |= 1;
  else r.marks &= static_cast<BYTE>(~1u);
}

// One record's share of a group of the totals.
void AddToGroup(DealTotals& g, const TradeRecord& r) {
  g.payment += r.payment;
  g.receipt += r.receipt;
  // A declared trade that also had tax withheld gets the withholding added back, since
  // FinishTotals taxes the group's sum: payment 1000, receipt 1200 and withholding 20 add 220. A
  // record with neither tax flag counts in payment and receipt but adds no profit.
  if (r.flags & TradeFlags::Declared)
    g.declaredProfit += r.receipt - r.payment + ((r.flags & TradeFlags::Withheld) ? r.withholding : 0);
  else if (r.flags & TradeFlags::Withheld)
    g.profit += r.receipt - r.payment;
}

// A record's share of the settled or the open group and of all, the other states none.
inline void AddToGroups(std::array<DealTotals, 3>& totals, const TradeRecord& r) {
  const DWORD state = r.flags & TradeFlags::StateMask;
  if (state != TradeFlags::Settled && state != TradeFlags::Open) return;
  AddToGroup(totals[state == TradeFlags::Settled ? 0 : 1], r);
  AddToGroup(totals[2], r);
}

}  // namespace

DealList::DealList() {
  for (DealListRow& row : m_rows) row = {-1, -1, 0};
}

void DealList::ClearJournal() {
  // Rows still pending from an open are built before the records go, so the totals remain those of
  // the open. They are not recomputed here and stay until ComputeTotals runs.
  BuildOpenedRows();
  m_journal.used.reset();
  m_journal.count = 0;
  m_journal.header = {};
  m_journal.oldFormat = false;
  BuildRows();
}

// The tests chosen by mode must all pass, so 1 | 2 | 4 asks for flags, market and code together.
// Of date only the year counts: 20240315 is compared as 2024. The caller's rows must have room for
// max entries.
int DealList::SelectRecords(DealListRow* rows, int max, int mode, DWORD mask, DWORD value, BYTE market,
                             WORD code, LONG date) {
  int n = 0;
  const LONG year = date / 10000;
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count && n < max; ++i) {
    const TradeRecord* r = Record(i);
    if (!r || r->generation != 0) continue;
    if ((mode & 1) && (r->flags & mask) != value) continue;
    if ((mode & 2) && r->market != market) continue;
    if ((mode & 4) && r->code != code) continue;
    if ((mode & 8) && r->buyDate / 10000 != year) continue;
    if ((mode & 16) && r->settleDate / 10000 != year) continue;
    rows[n++] = {i, issues.Last(r->market, r->code), 0};
  }
  return n;
}

int DealList::BuildPurchaseList(TradeRecord& target, DWORD buyOrder, DealListRow* rows, int& count) {
  // Simulated is in the mask but not in the wanted value, which keeps simulated records out. The
  // date is 0 because no year test is requested.
  count = SelectRecords(rows, kMaxPurchaseRows, 1 | 2 | 4, TradeFlags::StateMask | TradeFlags::Simulated |
                                                              TradeFlags::BuyOrderMask,
                        TradeFlags::Open | (buyOrder & TradeFlags::BuyOrderMask), target.market, target.code, 0);
  // The target takes the totals of every listed position; the rows are left for the user to pick.
  for (int i = 0; i < count; ++i) rows[i].marks |= 1;
  MergeRecords(target, rows, count);
  for (int i = 0; i < count; ++i) rows[i].marks &= static_cast<WORD>(~1u);
  return count;
}

void DealList::MarkKnownIssues() {
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count; ++i) {
    if (TradeRecord* r = Record(i)) SetKnownMark(*r, issues.First(r->market, r->code) >= 0);
  }
}

void DealList::BuildRows() {
  BuildOpenedRows();
  FillRows(CurrentFilter(), Issues());
}

// Returns a copy of the settings, so a filter kept by FinishRead is not affected when the window
// changes them later.
DealRowFilter DealList::CurrentFilter() const {
  return {filterMask, listMode, filterBuyYear, filterSettleYear, singleMarket, singleCode};
}

void DealList::FinishRead() {
  // The filter of the rows looks at the records as valued: the value moves an open record's settle date.
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count && i < kMaxRecords; ++i) {
    TradeRecord* r = Record(i);
    if (!r) continue;
    const DealIssueIndex::Matches& issue = issues.Find(r->market, r->code);
    // Valuation uses the first matching issue, while the rows store the last one; when the table
    // holds an issue once, both are the same.
    if ((r->flags & TradeFlags::StateMask) == TradeFlags::Open) ValueAtIssuePrice(*r, issue.first);
    SetKnownMark(*r, issue.last >= 0);
  }
  m_openedFilter = CurrentFilter();
}

void DealList::BuildRowsOfTheOpen() {
  const DealRowFilter filter = *m_openedFilter;
  // The pending filter must be cleared before the totals: ComputeTotals calls BuildOpenedRows,
  // which would come back here without end while it is set.
  m_openedFilter.reset();
  FillRows(filter, Issues());
  ComputeTotals();
}

void DealList::FillRows(const DealRowFilter& filter, const DealIssueIndex& issues) {
  m_rowCount = 0;
  for (int i = 0; i < m_journal.count && i < kMaxRecords; ++i) {
    const TradeRecord* r = Record(i);
    // Records with a generation other than 0 stay out of the rows, whatever the filter says.
    if (!r || r->generation != 0 || !filter.Passes(*r)) continue;
    m_rows[m_rowCount++] = {i, issues.Last(r->market, r->code), 0};
  }
  // Rows past the list are empty.
  std::fill(m_rows + m_rowCount, std::end(m_rows), DealListRow{-1, -1, 0});
}

int DealList::SetCursorRow(int row) {
  BuildOpenedRows();
  m_cursorIssue = row >= 0 && row < m_rowCount ? m_rows[row].issue : -1;
  return m_cursorIssue;
}

int DealList::FindIssueOfRow(int row) {
  BuildOpenedRows();
  if (row < 0 || row >= m_rowCount) return 0;
  const TradeRecord* r = Record(m_rows[row].record);
  if (!r || r->code == 0) return 0;
  singleMarket = r->market;
  singleCode = r->code;
  std::memcpy(singleName, r->name, sizeof singleName);
  // Ends the copied name even when it fills all 16 bytes.
  singleName[sizeof singleName - 1] = '\0';
  return 1;
}

void DealList::BuildColumnOrder() { GetColumnOrder(columnOrder, columnOrderCount, listMode); }

LONG DealList::GetLatestPrice(int issueIndex, LatestPrice& out) const {
  out = {0, 0, 0};
  DealIssue issue;
  if (!m_market->Issue(issueIndex, issue)) return 0;
  // A quote counts as live with bits 0x001 and 0x100 set and 0x004 clear. If it is not live, or
  // its price is 0, the last daily bar is used.
  const bool live = (issue.status & 0x001) && (issue.status & 0x100) && !(issue.status & 0x004);
  if (live && issue.current != 0) {
    // The quote carries just its day, so year and month come from today: on 20240315 a quote day
    // of 14 gives 20240300 + 14 = 20240314.
    out = {issue.current, Today() / 100 * 100 + issue.quoteDay, issue.time};
    return out.price;
  }
  LONG date = 0, close = 0;
  if (m_market->LastDailyBar(issue.code, issue.market & 7, date, close) == 0) out = {close, date, 0};
  return out.price;
}

void DealList::ValueAtLatestPrice(TradeRecord& r) const { ValueAtIssuePrice(r, FindIssue(r.market, r.code, false)); }

// Without a latest price the record keeps its settle price and date, but the amount, commission
// and taxes are still recomputed from them. The steps build on each other: the commission needs
// the amount, and its consumption tax needs the commission.
void DealList::ValueAtIssuePrice(TradeRecord& r, int issue) const {
  LatestPrice latest{0, 0, 0};
  if (issue >= 0) GetLatestPrice(issue, latest);
  if (latest.price != 0) {
    r.settlePrice = latest.price;
    if (latest.date != 0) r.settleDate = latest.date;
  }
  // Multiplied as double because the product can exceed a LONG: 50,000 yen times 100,000 shares is
  // 5,000,000,000.
  r.settleAmount = static_cast<double>(r.settlePrice) * r.shares;
  r.settleCommission = CalcCommission(r.settleAmount, r.settleFormId, r.market);
  r.settleConsTax = CalcTax(r.settleCommission, 1);
  r.dealTax = CalcTax(r.settleAmount, 2);
  // Taxes of a withheld record are computed before its payment or receipt, those of a declared
  // record after it; a record with both flags gets both calls. Keep this order when changing the
  // steps.
  if (r.flags & TradeFlags::Withheld) CalcRecordTaxes(r);
  ComputeField(r, IsShort(r) ? DealColumnId::Payment : DealColumnId::Receipt);
  if (r.flags & TradeFlags::Declared) CalcRecordTaxes(r);
}

// Does for one record what FinishRead does for all of them, without touching the rows or totals.
void DealList::AsReadNow(TradeRecord& r) {
  const int issue = Issues().First(r.market, r.code);
  if ((r.flags & TradeFlags::StateMask) == TradeFlags::Open) ValueAtIssuePrice(r, issue);
  SetKnownMark(r, issue >= 0);
}

void DealList::RevalueOpenPositions() {
  // The rows of an open are filtered by settle date among others, and revaluing can move that
  // date, so they are built first. Rows and totals are not refreshed afterwards; the caller does
  // that with BuildRows and ComputeTotals.
  BuildOpenedRows();
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count; ++i) {
    TradeRecord* r = Record(i);
    if (r && (r->flags & TradeFlags::StateMask) == TradeFlags::Open) ValueAtIssuePrice(*r, issues.First(r->market, r->code));
  }
}

void DealList::ComputeTotals() {
  BuildOpenedRows();
  StartTotals();
  for (int i = 0; i < m_rowCount; ++i) {
    if (const TradeRecord* r = Record(m_rows[i].record)) AddToTotals(*r);
  }
  FinishTotals();
}

void DealList::StartTotals() {
  // Has to run before each totalling, because AddToTotals accumulates and FinishTotals adds the
  // declared profit onto profit, so finishing the same sums twice would count it twice.
  for (DealTotals& t : m_totals) t = {};
}

void DealList::AddToTotals(const TradeRecord& r) { AddToGroups(m_totals, r); }

void DealList::FinishTotals() {
  // Declared taxes are computed once on each group's sum, not per trade.
  for (DealTotals& g : m_totals) {
    g.declaredTaxes = SumYen(CalcTax(g.declaredProfit, 6), CalcTax(g.declaredProfit, 5));
    // Profit so far holds the withheld trades; the declared ones join it after tax. A withheld
    // 5000 with a declared 8000 taxed 1600 gives 11400, which on a payment of 228000 is a rate of
    // 5. A group without payment gets rate 0 instead of a division by zero.
    g.profit += g.declaredProfit - g.declaredTaxes;
    g.profitRate = g.payment <= 0 ? 0 : g.profit / g.payment * 100;
  }
}
