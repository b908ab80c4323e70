// Commissions, taxes, payments, receipts, profits, valuation at the latest price and the totals.
#include <cmath>

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_issue_index.h"
#include "journal/engine/deal_yen.h"

namespace {

bool IsShort(const TradeRecord& r) { return r.flags & TradeFlags::MarginSell; }

bool BracketMatches(const CommissionBracket& b, double amount) {
  // Both bounds zero mark an unused row, which must not match; otherwise a zero bound leaves that
  // side open. With bounds 100,000 and 500,000 an amount of 100,000 falls outside and 500,000
  // inside, so adjoining rows never both claim the shared bound.
  if (b.lower == 0 && b.upper == 0) return false;
  if (b.lower == 0) return amount <= b.upper;
  if (b.upper == 0) return amount > b.lower;
  return b.lower < amount && amount <= b.upper;
}

// One record's share of a group of the totals.
void AddToGroup(DealTotals& g, const TradeRecord& r) {
  g.payment += r.payment;
  g.receipt += r.receipt;
  // Declared gains are gathered before tax, since FinishTotals taxes the sum; a withholding
  // already inside receipt or payment is therefore added back. Records with neither tax flag count
  // in payment and receipt but in no profit.
  if (r.flags & TradeFlags::Declared)
    g.declaredProfit += r.receipt - r.payment + ((r.flags & TradeFlags::Withheld) ? r.withholding : 0);
  else if (r.flags & TradeFlags::Withheld)
    g.profit += r.receipt - r.payment;
}

}  // namespace

LONG CDealBook::CalcCommission(double amount, DWORD formId, BYTE market) const {
  // The steps run in a fixed order: bracket, upper limit, lower limit, reduced rate. With
  // 1,000,000 yen, a row of 0.5 percent plus 100 yen, an upper limit of 5,000 and a reduced rate
  // of 50 percent in market 1, the commission goes from 5,100 to 5,000 to 2,500.
  if (amount <= 0) return 0;
  const int slot = FindFormIndex(formId);
  // A form id that is not found costs nothing rather than failing, so a record whose form is gone
  // gets a commission of 0.
  if (slot < 0) return 0;
  const CommissionForm& form = *m_forms[slot];
  const CommissionBracket* chosen = nullptr;
  for (const CommissionBracket& b : form.rows) {
    if (BracketMatches(b, amount)) {
      chosen = &b;
      break;
    }
  }
  // With no matching row, the lowest row in the table that has both bounds set is used. If the
  // table ends with 1,000,000 to 3,000,000, an amount of 5,000,000 is charged by that row.
  if (!chosen) {
    for (int i = kBracketRows - 1; i >= 0 && !chosen; --i)
      if (form.rows[i].lower != 0 && form.rows[i].upper != 0) chosen = &form.rows[i];
  }
  LONG commission = chosen ? TruncYen(amount * chosen->percent * 0.01 + chosen->fixedYen) : 0;
  if (form.upperLimit > 0 && commission > form.upperLimit) commission = TruncYen(form.upperLimit);
  if (form.lowerLimit > 0 && commission < form.lowerLimit) commission = TruncYen(form.lowerLimit);
  // The reduced rate of markets 1, 3, 4 and 5 comes last: the limits do not apply to it again.
  if (form.jqPercent > 0 && (market & 5)) commission = TruncYen(commission * form.jqPercent * 0.01);
  return commission;
}

LONG CDealBook::CalcTax(double amount, SHORT kind) const {
  // The kinds as the callers use them: 1 consumption tax on a commission, 2 tax on the settled
  // amount, 3 withholding on the settled amount, 4 withholding on the profit, 5 income tax, 6
  // resident tax. Each takes its percentage from taxRates at kind - 1, hence the range check.
  if (kind < 1 || kind > 6) return 0;
  const double rate = taxRates[kind - 1];
  switch (kind) {
    case 4: return amount > 0 ? TruncYen(amount * rate * 0.01) : 0;
    case 5:
    case 6: {
      // Also stops losses, so declared taxes are never negative. At a rate of 15, a profit of
      // 123,456 is cut to 123,000, gives 184.5 hundreds and is taxed 18,400.
      if (amount < 1000) return 0;
      const double taxable = std::trunc(amount * 0.001) * 1000;      // whole thousands of yen
      return TruncYen(std::trunc(taxable * rate * 0.0001) * 100);  // whole hundreds of yen
    }
    default: return TruncYen(amount * rate * 0.01);
  }
}

LONG CDealBook::CalcRecordTaxes(TradeRecord& r) const {
  double profit;
  // The amounts, commissions, consumption taxes, deal tax and expenses must be up to date before
  // this call; payment and receipt are not read. For a short sale the buy fields are the income
  // and the settle fields the cost, so the two sides swap.
  const double costs = static_cast<double>(r.dealTax) + r.expenses;
  if (!IsShort(r))
    profit = r.settleAmount - (r.buyAmount + r.buyCommission + r.buyConsTax) -
             (static_cast<double>(r.settleCommission) + r.settleConsTax) - costs;
  else
    profit = r.buyAmount - (static_cast<double>(r.buyCommission) + r.buyConsTax) -
             (r.settleAmount + r.settleCommission + r.settleConsTax) - costs;
  // Each branch zeroes the taxes of the other kind, so a record whose tax kind changes keeps no
  // stale amount. A reverse trade is withheld on its gain, other trades on the whole settled
  // amount.
  if (r.flags & TradeFlags::Declared) {
    r.withholding = 0;
    r.incomeTax = CalcTax(profit, 5);
    r.residentTax = CalcTax(profit, 6);
  } else {
    r.incomeTax = r.residentTax = 0;
    r.withholding = (r.flags & TradeFlags::Reverse) ? CalcTax(profit, 4) : CalcTax(r.settleAmount, 3);
  }
  return SumYen(r.withholding, r.incomeTax, r.residentTax);
}

double CDealBook::ComputeField(TradeRecord& r, DWORD id) const {
  const bool withheld = r.flags & TradeFlags::Withheld;
  const auto profit = [&] {
    double p = r.receipt - r.payment;
    // Income and resident tax are not part of payment or receipt and come off here; a withholding
    // is already inside one of them.
    if (r.flags & TradeFlags::Declared) p -= static_cast<double>(r.incomeTax) + r.residentTax;
    return p;
  };
  // Most ids store their result in the record as well as returning it, and work from the fields as
  // they stand, without refreshing what they depend on. RecomputeRecord supplies the order.
  switch (id) {
    case 0x8: return profit();
    case 0x10: return r.payment <= 0 ? 0 : profit() / r.payment * 100;
    case 0x40:
      // Deal tax, expenses and withholding belong to the closing side: a long trade has them taken
      // from its receipt, a short one added to its payment.
      if (!IsShort(r)) r.payment = r.buyAmount + r.buyCommission + r.buyConsTax;
      else
        r.payment = r.settleAmount + r.settleCommission + r.settleConsTax + r.dealTax + r.expenses +
                    (withheld ? r.withholding : 0);
      return r.payment;
    case 0x80:
      if (IsShort(r)) r.receipt = r.buyAmount - (static_cast<double>(r.buyCommission) + r.buyConsTax);
      else
        r.receipt = r.settleAmount - (static_cast<double>(r.settleCommission) + r.settleConsTax + r.dealTax + r.expenses) -
                    (withheld ? r.withholding : 0);
      return r.receipt;
    case 0x100: return r.dealTax = CalcTax(r.settleAmount, 2);
    case 0x200: CalcRecordTaxes(r); return r.withholding;
    case 0x400: CalcRecordTaxes(r); return r.incomeTax;
    case 0x800: CalcRecordTaxes(r); return r.residentTax;
    case 0x1000: return CalcRecordTaxes(r);
    case 0x2000: return r.expenses;
    // The cast comes before the product because 32 bits are too few: 30,000 yen times 100,000
    // shares is 3,000,000,000.
    case 0x80000: return r.buyAmount = static_cast<double>(r.buyPrice) * r.shares;
    case 0x100000: return r.buyCommission = CalcCommission(r.buyAmount, r.buyFormId, r.market);
    case 0x200000: return r.buyConsTax = CalcTax(r.buyCommission, 1);
    case 0x8000000: return r.settleAmount = static_cast<double>(r.settlePrice) * r.shares;
    case 0x10000000: return r.settleCommission = CalcCommission(r.settleAmount, r.settleFormId, r.market);
    case 0x20000000: return r.settleConsTax = CalcTax(r.settleCommission, 1);
    default: return 0;
  }
}

void CDealBook::RecomputeRecord(TradeRecord& r, DWORD afterId) const {
  // The dependent fields in their order of evaluation; 0x1000 stands for the three taxes.
  static constexpr DWORD kOrder[] = {0x80000,  0x100000, 0x200000, 0x8000000, 0x10000000,
                                     0x20000000, 0x100, 0x1000,   0x40,      0x80};
  // Zero recomputes everything. Otherwise work starts behind the given field, so a value entered
  // by hand stays: 0x100000 keeps the purchase amount and commission and renews the consumption
  // tax and all that follows. The taxes come before payment and receipt, which include the
  // withholding. An id not in the list recomputes nothing.
  bool after = afterId == 0;
  for (DWORD id : kOrder) {
    if (after) ComputeField(r, id);
    if (id == afterId) after = true;
  }
}

LONG CDealBook::GetLatestPrice(int issueIndex, LatestPrice& out) const {
  // Cleared first, so an empty slot or a failed read of the daily bar ends with price 0, which
  // callers take as no price.
  out = {0, 0, 0};
  DealIssue issue;
  if (!m_market->Issue(issueIndex, issue)) return 0;
  // A quote counts as live with bits 0x001 and 0x100 set and 0x004 clear; without one, or with a
  // price of 0, the last daily close is used and its time stays 0.
  const bool live = (issue.status & 0x001) && (issue.status & 0x100) && !(issue.status & 0x004);
  if (live && issue.current != 0) {
    out = {issue.current, Today() / 100 * 100 + issue.quoteDay, issue.time};
    return out.price;
  }
  LONG date = 0, close = 0;
  if (m_market->LastDailyBar(issue.code, issue.market & 7, date, close) == 0) out = {close, date, 0};
  return out.price;
}

void CDealBook::ValueAtLatestPrice(TradeRecord& r) const { ValueAtIssuePrice(r, FindIssue(r.market, r.code, false)); }

void CDealBook::ValueAtIssuePrice(TradeRecord& r, int issue) const {
  LatestPrice latest{0, 0, 0};
  if (issue >= 0) GetLatestPrice(issue, latest);
  // Without a price the record keeps its earlier settlePrice and date, and the amounts below are
  // recomputed from those.
  if (latest.price != 0) {
    r.settlePrice = latest.price;
    if (latest.date != 0) r.settleDate = latest.date;
  }
  r.settleAmount = static_cast<double>(r.settlePrice) * r.shares;
  r.settleCommission = CalcCommission(r.settleAmount, r.settleFormId, r.market);
  r.settleConsTax = CalcTax(r.settleCommission, 1);
  r.dealTax = CalcTax(r.settleAmount, 2);
  // Withholding must be known before the next line, which puts it into the payment or receipt.
  // Declared taxes are not part of either, so they can follow.
  if (r.flags & TradeFlags::Withheld) CalcRecordTaxes(r);
  ComputeField(r, IsShort(r) ? 0x40 : 0x80);
  if (r.flags & TradeFlags::Declared) CalcRecordTaxes(r);
}

void CDealBook::RevalueOpenPositions() {
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count; ++i) {
    TradeRecord* r = Record(i);
    // Settled and history records keep the prices they were closed with. An issue missing from the
    // table still goes through and is valued at its stored price.
    if (r && (r->flags & TradeFlags::StateMask) == TradeFlags::Open) ValueAtIssuePrice(*r, issues.First(r->market, r->code));
  }
}

void CDealBook::ComputeTotals() {
  // Sums the rows now listed, not the whole journal. The three steps can also be driven record by
  // record, as long as they keep this order.
  StartTotals();
  for (int i = 0; i < m_rowCount; ++i) {
    if (const TradeRecord* r = Record(m_rows[i].record)) AddToTotals(*r);
  }
  FinishTotals();
}

void CDealBook::StartTotals() {
  for (DealTotals& t : totals) t = {};
}

void CDealBook::AddToTotals(const TradeRecord& r) {
  const DWORD state = r.flags & TradeFlags::StateMask;
  // History records are left out: their purchase is already counted in the parts it was split
  // into. Group 0 is settled, 1 open and 2 both together.
  if (state != TradeFlags::Settled && state != TradeFlags::Open) return;
  AddToGroup(totals[state == TradeFlags::Settled ? 0 : 1], r);
  AddToGroup(totals[2], r);
}

void CDealBook::FinishTotals() {
  // Declared taxes are computed once on each group's sum, not per trade.
  for (DealTotals& g : totals) {
    // Taxing the sum lets losses offset gains: 50,000 and -30,000 are taxed as 20,000. Group 2 can
    // therefore differ from groups 0 and 1 added up. Call this once per StartTotals, since the
    // next line adds to profit.
    g.declaredTaxes = SumYen(CalcTax(g.declaredProfit, 6), CalcTax(g.declaredProfit, 5));
    g.profit += g.declaredProfit - g.declaredTaxes;
    g.profitRate = g.payment <= 0 ? 0 : g.profit / g.payment * 100;
  }
}
