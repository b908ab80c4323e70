// The open positions valued at their issues' latest prices.
#include "journal/engine/deal_list.h"
#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_issue_index.h"

// Recomputes the settle side of records from a market price, for one record or for each open one.
// The price is the live quote if the status bits allow it and it is non-zero, else the close of
// the last daily bar. A result of 0 means neither was found, and the record then keeps its stored
// settle price and date. The settle amount is computed first, since commission and deal tax derive
// from it.
LONG DealList::GetLatestPrice(int issueIndex, LatestPrice& out) const {
  out = {0, 0, 0};
  DealIssue issue;
  if (!m_market->Issue(issueIndex, issue)) return 0;
  const bool live = (issue.status & 0x001) && (issue.status & 0x100) && !(issue.status & 0x004);
  if (live && issue.current != 0) {
    out = {issue.current, Today() / 100 * 100 + issue.quoteDay, issue.time};
    return out.price;
  }
  LONG date = 0, close = 0;
  if (m_market->LastDailyBar(issue.code, issue.market & 7, date, close) == 0) out = {close, date, 0};
  return out.price;
}

void DealList::ValueAtLatestPrice(TradeRecord& r) const { ValueAtIssuePrice(r, FindIssue(r.market, r.code, false)); }

void DealList::ValueAtIssuePrice(TradeRecord& r, int issue) const {
  LatestPrice latest{0, 0, 0};
  if (issue >= 0) GetLatestPrice(issue, latest);
  if (latest.price != 0) {
    r.settlePrice = latest.price;
    if (latest.date != 0) r.settleDate = latest.date;
  }
  r.settleAmount = static_cast<double>(r.settlePrice) * r.shares;
  r.settleCommission = CalcCommission(r.settleAmount, r.settleFormId, r.market);
  r.settleConsTax = CalcTax(r.settleCommission, 1);
  r.dealTax = CalcTax(r.settleAmount, 2);
  // Withheld taxes are put into the record before the payment or receipt is computed, declared
  // ones after it, so the two calls cannot be joined.
  if (r.flags & TradeFlags::Withheld) CalcRecordTaxes(r);
  ComputeField(r, (r.flags & TradeFlags::MarginSell) ? DealColumnId::Payment : DealColumnId::Receipt);
  if (r.flags & TradeFlags::Declared) CalcRecordTaxes(r);
}

void DealList::RevalueOpenPositions() {
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count; ++i) {
    TradeRecord* r = Record(i);
    if (r && (r->flags & TradeFlags::StateMask) == TradeFlags::Open) ValueAtIssuePrice(*r, issues.First(r->market, r->code));
  }
}
