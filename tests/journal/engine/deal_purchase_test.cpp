// The purchase list the bookkeeping dialog merges from, and what its edits take from typed text.
#include <gtest/gtest.h>

#include "journal/engine/deal_input.h"
#include "tests/journal/engine/deal_fixtures.h"

namespace {

using namespace TradeFlags;

// Six trades are stored, and records 0 and 5 remain: the others differ in order kind, simulation,
// settlement or issue. Their order in the list is that of the records.
TEST(DealPurchase, ListMergesTheOpenPositionsOfTheIssueAndLeavesThemUnselected) {
  CDealBook book;
  AddStandardForm(book);
  TradeRecord a = MakeTrade(Open | CashBuy | CashSell, 600, 1000, 0);
  a.buyAmount = 600000;
  a.buyCommission = 6000;
  a.buyDate = 20260105;
  TradeRecord b = MakeTrade(Open | CashBuy | CashSell, 700, 1300, 0);
  b.buyAmount = 910000;
  b.buyCommission = 9100;
  b.buyDate = 20260301;
  b.buyFormId = 99;  // a form deleted since
  book.StoreRecord(a, -1);
  book.StoreRecord(MakeTrade(Open | MarginBuy | Reverse, 100, 900, 0), -1);            // another order
  book.StoreRecord(MakeTrade(Open | CashBuy | CashSell | Simulated, 100, 900, 0), -1);  // simulated
  book.StoreRecord(MakeTrade(Settled | CashBuy | CashSell, 100, 900, 0), -1);           // settled
  book.StoreRecord(MakeTrade(Open | CashBuy | CashSell, 100, 900, 0, 4321), -1);        // other issue
  book.StoreRecord(b, -1);

  TradeRecord target = MakeTrade(Open | MarginSell | Reverse, 1000, 1500, 0);
  DealListRow rows[CDealBook::kMaxPurchaseRows];
  // Starts at a value no list can have, so the check below proves that the call wrote it.
  int count = -1;
  ASSERT_EQ(book.BuildPurchaseList(target, CashBuy, rows, count), 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(rows[0].record, 0);
  EXPECT_EQ(rows[1].record, 5);
  EXPECT_EQ(rows[0].marks & 1, 0);
  EXPECT_EQ(rows[1].marks & 1, 0);
  // The target holds the list's totals; its flags and issue stay.
  EXPECT_EQ(target.shares, 1300);
  // 600,000 + 910,000 = 1,510,000 for 600 + 700 = 1,300 shares. The price is the quotient 1,161.5
  // cut to 1,161, and the date is the later of the two purchases.
  EXPECT_DOUBLE_EQ(target.buyAmount, 1510000);
  EXPECT_EQ(target.buyPrice, 1161);
  EXPECT_EQ(target.buyCommission, 15100);
  EXPECT_EQ(target.buyDate, 20260301);
  EXPECT_EQ(target.flags, Open | MarginSell | Reverse);

  EXPECT_EQ(book.GetPurchaseLine(0), "2026/01/05       600     1,000 　標準");
  // Form 99 does not exist, so the line ends after the wide blank with no form name.
  EXPECT_EQ(book.GetPurchaseLine(5), "2026/03/01       700     1,300 　");
  EXPECT_EQ(book.GetPurchaseLine(42), "");
}

TEST(DealPurchase, TypedValuesOutsideTheirFieldAreRefused) {
  struct Case {
    const char* typed;
    bool whole;  // as an i32 field
    LONG wholeValue;
    bool amount;
    double amountValue;
  } cases[] = {
      {"1,500", true, 1500, true, 1500},
      {"12.75", true, 12, true, 12.75},
      {"", true, 0, true, 0},
      {"-5", false, 0, false, 0},
      {"1-5", false, 0, false, 0},
      {"2147483647", true, 2147483647, true, 2147483647},
      {"2147483648", false, 0, true, 2147483648.0},
      {"999,999,999,999,999", false, 0, true, 999999999999999.0},
      {"1000000000000000", false, 0, false, 0},
      {"abc", true, 0, true, 0},
  };
  // Both outputs start at -7 and must still be -7 after a refusal. Commas are skipped, a fraction
  // is cut for the whole field, and text without digits counts as 0. A minus sign refuses the
  // entry wherever it stands. 2147483648 is one too many for a LONG but fits an amount, which
  // takes fifteen digits and refuses sixteen.
  for (const Case& c : cases) {
    LONG whole = -7;
    double amount = -7;
    EXPECT_EQ(ParseTypedWhole(c.typed, whole), c.whole) << c.typed;
    EXPECT_EQ(whole, c.whole ? c.wholeValue : -7) << c.typed;
    EXPECT_EQ(ParseTypedAmount(c.typed, amount), c.amount) << c.typed;
    EXPECT_DOUBLE_EQ(amount, c.amount ? c.amountValue : -7) << c.typed;
  }
  struct DateCase {
    const char* typed;
    LONG date;  // 0: refused
  } dates[] = {{"20260228", 20260228}, {"2026/02/28", 20260228}, {"20240229", 20240229}, {"20260229", 0},
               {"21000229", 0},        {"20000229", 20000229},   {"2026022", 0},         {"202602281", 0},
               {"20261301", 0},        {"20260100", 0},          {"20260431", 0},        {"00000101", 0}};
  // 29 February passes for 2024 and 2000 but not for 2026 or 2100, a century not divisible by 400.
  // Seven or nine digits, month 13, day 0, 31 April and year 0 are refused, and date then stays 0.
  for (const DateCase& d : dates) {
    LONG date = 0;
    EXPECT_EQ(ParseTypedDate(d.typed, date), d.date != 0) << d.typed;
    EXPECT_EQ(date, d.date) << d.typed;
  }
  // The fraction is cut, not rounded: .9 does not raise the last digit.
  EXPECT_EQ(WholeText(1234567.9), "1,234,567");
}

}  // namespace
