/*
 * Checks the money arithmetic of a trade, from the commission bracket through consumption tax and
 * profit taxes to payment, receipt and profit, and then the figures built on it: valuation of open
 * positions, list totals, merging and splitting. RecomputeRecord derives a record's amounts from
 * shares, prices and the commission form, and most later steps start from a record it has filled.
 * The expected numbers are worked by hand, so a change in rounding or in the order of steps shows
 * up as a yen difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/journal/engine/deal_fixtures.h"

namespace {

using namespace TradeFlags;

class DealMoney : public ::testing::Test {
 protected:
  // Puts form 1 in slot 0. MakeTrade refers to it by id on both sides, and tests that need other
  // brackets overwrite it in place.
  void SetUp() override { AddStandardForm(book); }
  CDealBook book;
};

TEST_F(DealMoney, CommissionTakesTheFirstMatchingBracket) {
  // Three closed brackets and no open-ended row.
  CommissionForm& f = *book.Form(0);
  // Clearing the form also drops the id, which has to be set again because CalcCommission finds a
  // form by id and not by slot.
  f = {};
  f.id = 1;
  f.rows[0] = {0, 100000, 0, 145};
  f.rows[1] = {100000, 200000, 0.1, 100};
  f.rows[2] = {200000, 500000, 0.2, 50};
  struct Case {
    double amount;
    LONG commission;
  };
  const Case cases[] = {
      {100000, 145},   // equal to an upper bound: that bracket
      {100000.5, 200},  // just above: the next one (100000.5 x 0.1 % + 100)
      {200000, 300},    // equal to the next row's lower bound: the row below
      {900000, 1850},   // above every closed bracket: the last closed one
      {0, 0},           {-5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(book.CalcCommission(c.amount, 1, 0), c.commission) << c.amount;
  EXPECT_EQ(book.CalcCommission(50000, 99, 0), 0);  // no such form
}

TEST_F(DealMoney, CommissionLimitsAndReducedMarkets) {
  CommissionForm& f = *book.Form(0);
  f.rows[0] = {0, 0, 0, 0};  // leaves only the open-ended row
  f.rows[1] = {0, 1000000, 0, 950};
  f.upperLimit = 900;
  // The limits are crossed to show their order: 950 is cut to 900 and then raised to 1,000.
  // Applied the other way round the result would be 900.
  f.lowerLimit = 1000;
  EXPECT_EQ(book.CalcCommission(500000, 1, 0), 1000);  // the lower limit wins over the upper

  // A limit of 0 means no limit, otherwise market 0 could not keep its 950. The reduced markets
  // pay 50 % of that, 475.
  f.upperLimit = f.lowerLimit = 0;
  f.jqPercent = 50;
  const LONG expected[] = {950, 475, 950, 475, 475, 475};  // markets 1, 3, 4 and 5 are halved
  for (BYTE market = 0; market < 6; ++market)
    EXPECT_EQ(book.CalcCommission(500000, 1, market), expected[market]) << int(market);

  // No row matches and none is closed: the limits still apply to a commission of 0.
  f = {};
  f.id = 1;
  // The cleared form has no usable bracket, yet the result is the lower limit and not 0. An
  // unknown form id, in contrast, gives 0.
  f.lowerLimit = 300;
  EXPECT_EQ(book.CalcCommission(1000, 1, 0), 300);
}

// The cases show 5 % for kind 1, 1.05 % for kind 3 and 20 % for kind 4. Kinds 5 and 6 cut the
// amount to whole thousands, take 20 % or 6 %, and cut the tax to whole hundreds: 1,234,567
// becomes 1,234,000, 6 % of it is 74,040, and the tax is 74,000. Kind 7 yields 0.
TEST_F(DealMoney, TaxesByKind) {
  struct Case {
    double amount;
    SHORT kind;
    LONG tax;
  };
  const Case cases[] = {
      {5000, 1, 250},          {-5000, 1, -250},  // kinds 1-3 for any sign
      {600000, 3, 6300},       {-100000, 3, -1050},
      {88450, 4, 17690},       {-1, 4, 0},        // kind 4 only on a profit
      {999, 5, 0},             {1000, 5, 200},    {1234567, 5, 246800}, {1234567, 6, 74000},  // thousands, then hundreds
      {1999, 5, 200},          {-50000, 6, 0},    {1000, 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(book.CalcTax(c.amount, c.kind), c.tax) << c.amount << " kind " << c.kind;
}

// One trade and the results expected from RecomputeRecord. Prices are per share, and the profit is
// net of every tax on the trade.
struct TradeCase {
  const char* what;
  DWORD flags;
  LONG buyPrice, settlePrice;
  LONG buyCommission, buyConsTax, settleCommission, settleConsTax;
  LONG withholding, incomeTax, residentTax;
  double payment, receipt, profit;
};

// A cash sale is taxed on its amount, so a loss still pays 400,000 x 1.05 % = 4,200. A margin
// close is taxed on its gain: 593,700 - 505,250 = 88,450, of which 20 % is 17,690. For a short
// sale that tax raises the payment instead of lowering the receipt. Declared taxes touch neither
// and come off the profit only: 88,450 - 17,600 - 5,200 = 65,650.
TEST_F(DealMoney, WorkedTrades) {
  // 1,000 shares, form 1 on both sides, the default tax rates.
  const TradeCase cases[] = {
      {"cash sale, withheld", CashBuy | CashSell | Withheld | Settled, 500, 600, 5000, 250, 6000, 300, 6300, 0, 0,
       505250, 587400, 82150},
      {"cash sale at a loss still withholds", CashBuy | CashSell | Withheld | Settled, 500, 400, 5000, 250, 4000, 200,
       4200, 0, 0, 505250, 391600, -113650},
      {"margin close with profit", MarginBuy | 0x2000 | Withheld | Settled, 500, 600, 5000, 250, 6000, 300, 17690, 0, 0,
       505250, 576010, 70760},
      {"margin close with loss", MarginBuy | 0x4000 | Withheld | Settled, 500, 400, 5000, 250, 4000, 200, 0, 0, 0,
       505250, 395800, -109450},
      {"short sale closed", MarginSell | 0x2000 | Withheld | Settled, 600, 500, 6000, 300, 5000, 250, 17690, 0, 0,
       522940, 593700, 70760},
      {"declared cash sale", CashBuy | CashSell | Declared | Settled, 500, 600, 5000, 250, 6000, 300, 0, 17600, 5200,
       505250, 593700, 65650},
  };
  for (const TradeCase& c : cases) {
    TradeRecord r = MakeTrade(c.flags, 1000, c.buyPrice, c.settlePrice);
    book.RecomputeRecord(r);
    EXPECT_EQ(r.buyCommission, c.buyCommission) << c.what;
    EXPECT_EQ(r.buyConsTax, c.buyConsTax) << c.what;
    EXPECT_EQ(r.settleCommission, c.settleCommission) << c.what;
    EXPECT_EQ(r.settleConsTax, c.settleConsTax) << c.what;
    EXPECT_EQ(r.withholding, c.withholding) << c.what;
    EXPECT_EQ(r.incomeTax, c.incomeTax) << c.what;
    EXPECT_EQ(r.residentTax, c.residentTax) << c.what;
    EXPECT_DOUBLE_EQ(r.payment, c.payment) << c.what;
    EXPECT_DOUBLE_EQ(r.receipt, c.receipt) << c.what;
    EXPECT_DOUBLE_EQ(book.ComputeField(r, 0x8), c.profit) << c.what;
    // The rate is a percentage of the payment, taken from the profit after tax.
    EXPECT_DOUBLE_EQ(book.ComputeField(r, 0x10), c.profit / c.payment * 100) << c.what;
  }
}

TEST_F(DealMoney, TypedValueStaysAndLaterFieldsFollow) {
  TradeRecord r = MakeTrade(CashBuy | CashSell | Withheld | Settled, 1000, 500, 600);
  book.RecomputeRecord(r);
  r.buyCommission = 1000;  // typed by hand
  // The mask names the field typed by hand, which is kept while the fields after it are derived
  // anew: 5 % of 1,000 is 50, and 500,000 + 1,000 + 50 = 501,050. Without the mask the commission
  // would go back to 5,000.
  book.RecomputeRecord(r, 0x100000);
  EXPECT_EQ(r.buyCommission, 1000);
  EXPECT_EQ(r.buyConsTax, 50);
  EXPECT_DOUBLE_EQ(r.payment, 501050);
}

TEST_F(DealMoney, OpenPositionsValuedAtTheLatestPrice) {
  FakeMarket market;
  market.issues = {{1234, 0, 0x101, 620, 17, 0x0E10}, {5678, 0, 0x105, 999, 17, 0}};  // the second is an aggregate
  // The key is market first and then code, the reverse of the argument order of LastDailyBar. The
  // live price 999 of this issue must not be used, so the close of 410 and its date are expected.
  market.closes[{0, 5678}] = {20261211, 410};
  book.SetMarketData(&market);
  TradeRecord live = MakeTrade(CashBuy | Withheld | Open, 1000, 500, 0, 1234);
  TradeRecord fromFile = MakeTrade(MarginSell | Withheld | Open, 1000, 500, 0, 5678);
  TradeRecord unknown = MakeTrade(CashBuy | Withheld | Open, 1000, 500, 0, 4321);
  for (TradeRecord* r : {&live, &fromFile, &unknown}) book.RecomputeRecord(*r);
  book.ValueAtLatestPrice(live);
  book.ValueAtLatestPrice(fromFile);
  book.ValueAtLatestPrice(unknown);

  EXPECT_EQ(live.settlePrice, 620);
  // The issue carries only a day of the month; year and month come from today. On 20260105 the
  // result would be 20260117.
  EXPECT_EQ(live.settleDate, CDealBook::Today() / 100 * 100 + 17);
  EXPECT_DOUBLE_EQ(live.settleAmount, 620000);
  EXPECT_EQ(live.settleCommission, 6200);
  EXPECT_EQ(live.withholding, 6510);  // deemed tax on the amount
  EXPECT_DOUBLE_EQ(live.receipt, 620000 - 6200 - 310 - 6510);

  EXPECT_EQ(fromFile.settlePrice, 410);
  EXPECT_EQ(fromFile.settleDate, 20261211);
  EXPECT_DOUBLE_EQ(fromFile.payment, 410000 + 4100 + 205 + fromFile.withholding);

  EXPECT_EQ(unknown.settlePrice, 0);  // no price: settles at nothing
  // Without a price the date from MakeTrade is left as it was.
  EXPECT_EQ(unknown.settleDate, 20260210);
}

// Each profit of 999 lies below the first taxable thousand, but the sum of 1,998 counts as 1,000:
// 20 % is 200, and the 60 from 6 % is cut to 0. Profit is then 1,998 - 200 = 1,798, or 89.9 % of
// 2,000. Taxing trade by trade would give 0.
TEST_F(DealMoney, TotalsSumGroupsAndTaxDeclaredProfitOnce) {
  // Two declared trades with 999 yen profit each: no tax each, but tax on their sum.
  TradeRecord a = MakeTrade(CashBuy | CashSell | Declared | Settled, 1, 0, 0);
  a.payment = 1000;
  a.receipt = 1999;
  TradeRecord b = a;
  TradeRecord open = MakeTrade(CashBuy | CashSell | Withheld | Open, 1, 0, 0);
  open.payment = 5000;
  open.receipt = 4000;
  TradeRecord history = MakeTrade(CashBuy | CashSell | Withheld, 1, 0, 0);
  history.payment = 77777;
  for (const TradeRecord& r : {a, b, open, history}) book.StoreRecord(r, -1);
  book.filterMask = 0x4000000;  // history rows listed too; they are in no total
  book.BuildRows();
  ASSERT_EQ(book.RowCount(), 4);
  book.ComputeTotals();
  // Index 0 holds settled trades, 1 open ones and 2 both together. The reference is read again
  // after the second ComputeTotals, so the totals have to be updated in place.
  const DealTotals& settled = book.Totals()[0];
  EXPECT_DOUBLE_EQ(settled.payment, 2000);
  EXPECT_DOUBLE_EQ(settled.declaredProfit, 1998);
  EXPECT_DOUBLE_EQ(settled.declaredTaxes, 200);  // 1,000 taxable at 20 % and 6 %
  EXPECT_DOUBLE_EQ(settled.profit, 1798);
  EXPECT_DOUBLE_EQ(settled.profitRate, 89.9);
  EXPECT_DOUBLE_EQ(book.Totals()[1].profit, -1000);
  EXPECT_DOUBLE_EQ(book.Totals()[2].payment, 7000);
  EXPECT_DOUBLE_EQ(book.Totals()[2].profit, 798);

  // A negative declared profit adds the loss and no tax; a zero payment gives rate 0.
  book.Record(0)->receipt = 0;
  book.Record(1)->receipt = 0;
  book.Record(0)->payment = book.Record(1)->payment = 0;
  book.Record(0)->receipt = -500;
  // No BuildRows is needed here, because the rows point at the records and only amounts have
  // changed.
  book.ComputeTotals();
  EXPECT_DOUBLE_EQ(settled.declaredTaxes, 0);
  EXPECT_DOUBLE_EQ(settled.profit, -500);
  EXPECT_DOUBLE_EQ(settled.profitRate, 0);
}

TEST_F(DealMoney, HostileAmountsStayInsideTheYenRange) {
  // Amounts a damaged file can carry: the taxes hold at the i32 end, their sums too, NaN counts 0.
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  TradeRecord r = MakeTrade(CashBuy | CashSell | Declared | Settled, 1, 0, 0);
  r.settleAmount = 1e214;
  // The return value is the sum of both taxes, and with each at the limit a plain LONG addition
  // would overflow.
  EXPECT_EQ(book.CalcRecordTaxes(r), kMax);
  EXPECT_EQ(r.incomeTax, kMax);
  EXPECT_EQ(r.residentTax, kMax);
  r.settleAmount = NAN;
  EXPECT_EQ(book.CalcRecordTaxes(r), 0);
  TradeRecord margin = MakeTrade(MarginSell | Reverse | Withheld | Settled, 1, 0, 0);
  margin.buyCommission = margin.buyConsTax = margin.settleCommission = margin.settleConsTax = kMax;
  margin.buyAmount = 1e214;
  EXPECT_EQ(book.CalcRecordTaxes(margin), kMax);
  // Amounts are doubles and are not held to the LONG range; at this size the subtracted
  // commissions vanish in the rounding.
  EXPECT_DOUBLE_EQ(book.ComputeField(margin, 0x80), 1e214 - 2.0 * kMax);

  TradeRecord declared = MakeTrade(CashBuy | CashSell | Declared | Settled, 1, 0, 0);
  declared.receipt = 1e214;
  book.StoreRecord(declared, -1);
  book.BuildRows();
  book.ComputeTotals();
  EXPECT_DOUBLE_EQ(book.Totals()[0].declaredTaxes, kMax);

  // Merged commissions beyond the range hold at its end.
  TradeRecord big = MakeTrade(CashBuy | Open, 1, 100, 0);
  big.buyCommission = kMax;
  book.StoreRecord(big, -1);
  book.StoreRecord(big, -1);
  // Row fields are record index, issue index and selected mark. Indices start at 1 because the
  // declared trade above is record 0.
  const DealListRow rows[] = {{1, -1, 1}, {2, -1, 1}};
  TradeRecord target = big;
  ASSERT_EQ(book.MergeRecords(target, rows, 2), 1);
  EXPECT_EQ(target.buyCommission, kMax);
  EXPECT_EQ(target.shares, 2);
}

// Amounts, shares and expenses are summed, the latest buy date among the selected rows wins, and
// the price is derived again as 180,000 / 300 = 600. The unselected third record has the latest
// date of all, so it would show if it were counted.
TEST_F(DealMoney, MergeSumsSelectedRows) {
  TradeRecord x = MakeTrade(CashBuy | Withheld | Open, 100, 500, 0);
  x.buyAmount = 50000, x.buyCommission = 500, x.buyConsTax = 25, x.expenses = 10, x.payment = 50525;
  TradeRecord y = x;
  y.buyDate = 20260301, y.shares = 200, y.buyAmount = 130000, y.buyCommission = 1300, y.buyConsTax = 65,
  y.payment = 131365;
  TradeRecord z = x;
  z.buyDate = 20270101;  // not selected
  book.StoreRecord(x, -1);
  book.StoreRecord(y, -1);
  book.StoreRecord(z, -1);
  const DealListRow rows[] = {{0, -1, 1}, {1, -1, 1}, {2, -1, 0}};
  TradeRecord target = MakeTrade(CashBuy | Withheld | Open, 0, 0, 0);
  ASSERT_EQ(book.MergeRecords(target, rows, 3), 1);
  EXPECT_EQ(target.shares, 300);
  EXPECT_DOUBLE_EQ(target.buyAmount, 180000);
  EXPECT_EQ(target.buyCommission, 1800);
  EXPECT_EQ(target.buyConsTax, 90);
  EXPECT_EQ(target.expenses, 20);
  EXPECT_DOUBLE_EQ(target.payment, 181890);
  EXPECT_EQ(target.buyDate, 20260301);
  EXPECT_EQ(target.buyPrice, 600);

  // With nothing selected the merge reports 0.
  const DealListRow none[] = {{0, -1, 0}};
  EXPECT_EQ(book.MergeRecords(target, none, 1), 0);
}

// The new part gets its share of each amount, cut to whole yen, and the source keeps the rest, so
// that both add up to the old value: expenses of 100 become 33 and 67. Withholding is the
// exception, and each half carries the full figure.
TEST_F(DealMoney, SplitSharesTheFieldsAndKeepsWithholding) {
  TradeRecord source = MakeTrade(CashBuy | CashSell | Withheld | Open, 300, 500, 600);
  book.RecomputeRecord(source);
  source.expenses = 100;
  // SplitRecord changes the source, so the old values must be copied first.
  const TradeRecord before = source;
  TradeRecord part{};
  EXPECT_EQ(book.SplitRecord(part, source, 300), 0);  // the whole position
  // A part has to be smaller than the position and larger than zero. A refused split leaves the
  // source at 300 shares, as the later 200 shows.
  EXPECT_EQ(book.SplitRecord(part, source, 0), 0);
  ASSERT_EQ(book.SplitRecord(part, source, 100), 1);
  EXPECT_EQ(part.shares, 100);
  EXPECT_EQ(source.shares, 200);
  EXPECT_TRUE(part.flags & Split);
  EXPECT_TRUE(source.flags & Split);
  EXPECT_EQ(part.buyCommission, 500);            // trunc(1500 / 3)
  EXPECT_EQ(part.expenses, 33);                   // trunc(100 / 3)
  EXPECT_EQ(source.expenses, 67);
  EXPECT_EQ(part.withholding, before.withholding);  // copied, not shared
  EXPECT_EQ(source.withholding, before.withholding);
  EXPECT_DOUBLE_EQ(part.buyAmount + source.buyAmount, before.buyAmount);
  EXPECT_DOUBLE_EQ(part.receipt + source.receipt, before.receipt);
  EXPECT_EQ(part.settleConsTax + source.settleConsTax, before.settleConsTax);
}

}  // namespace
