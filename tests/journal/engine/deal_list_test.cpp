/*
 * Checks the trade list as the user meets it: columns, cell texts, row building, deletion and
 * undo, sorting, and export to CSV and clipboard. A test stores records in the book, calls
 * BuildRows and then reads cells or rows, because rows are a separate list that refers to records
 * by index and shows a change only after a rebuild. Totals need ComputeTotals on top of that.
 * Texts are compared byte for byte in CP932, so this source has to be compiled with that character
 * set.
 */
#include <gtest/gtest.h>

#include "tests/journal/engine/deal_fixtures.h"

namespace {

using namespace TradeFlags;

class DealList : public ::testing::Test {
 protected:
  // The default columns come first, since BuildColumnOrder arranges what is in the column table.
  // Commission form 1 is the one MakeTrade names on both sides.
  void SetUp() override {
    AddStandardForm(book);
    book.SetDefaultColumns();
    book.BuildColumnOrder();
  }
  // Row 0 is the header, so the list row with index n is cell row n + 1. The whole cell is kept in
  // lastCell for checks of colour, look and format, which must come before the next call.
  std::string Cell(int column, int row) {
    DealCell cell{};
    cell.column = column;
    cell.row = row;
    book.GetCellText(cell);
    lastCell = cell;
    return cell.text;
  }
  // Gives the position on screen, which is what Cell takes, not the index into the column table. A
  // column left out of the current list mode gives -1.
  int ColumnOf(const char* name) {
    for (int k = 0; k < book.columnOrderCount; ++k)
      if (std::strcmp(book.columns[book.columnOrder[k]].name, name) == 0) return k;
    return -1;
  }
  CDealBook book;
  DealCell lastCell{};
};

TEST_F(DealList, DefaultColumns) {
  ASSERT_EQ(book.columnOrderCount, 15);
  EXPECT_EQ(book.dealListLen, 27);
  EXPECT_EQ(Cell(0, 0), "No.");
  EXPECT_EQ(Cell(14, 0), "損益率");
  EXPECT_EQ(lastCell.look, DealCellLook::Menu);

  book.listMode = 1;
  book.BuildColumnOrder();
  ASSERT_EQ(book.columnOrderCount, 14);
  EXPECT_EQ(ColumnOf("銘柄"), -1);
  EXPECT_EQ(Cell(0, 0), "No.");
  EXPECT_EQ(lastCell.look, DealCellLook::Highlight);

  int flags[15];
  int count = 0;
  // The count is 15 although the order was just built with 14 columns for list mode 1, so the
  // array needs room for the full set.
  book.GetColumnFlags(flags, count, 0);
  ASSERT_EQ(count, 15);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[12], 24);  // 受取金額 shares the id of "No." but is its own column
}

TEST_F(DealList, CellsFollowStateAndDashRule) {
  FakeMarket market;
  market.issues = {{1234, 0, 0, 0, 0, 0}};
  book.SetMarketData(&market);
  // The payment of 777 is there to be hidden: the dash in row 1 must come from the record's state
  // and not from a zero amount.
  TradeRecord sellHistory = MakeTrade(MarginSell | Withheld | Merged, 100, 500, 0);
  sellHistory.receipt = 49000;
  sellHistory.payment = 777;
  TradeRecord cashHistory = MakeTrade(CashBuy | Withheld | Split | TakeDelivery, 100, 500, 0);
  cashHistory.payment = 50500;
  TradeRecord unknownOpen = MakeTrade(CashBuy | Withheld | Open, 100, 500, 0, 4321);
  TradeRecord knownOpen = MakeTrade(CashBuy | Withheld | Open, 100, 500, 0, 1234);
  for (const TradeRecord& r : {sellHistory, cashHistory, unknownOpen, knownOpen}) book.StoreRecord(r, -1);
  // This bit also lists history records, those with neither Open nor Settled. Rows then follow the
  // order of storing, so cell rows 1 to 4 are the four records above.
  book.filterMask = 0x4000000;
  book.BuildRows();
  ASSERT_EQ(book.RowCount(), 4);
  const int pay = ColumnOf("支払金額"), rec = ColumnOf("受取金額"), settle = ColumnOf("決済単価");
  const int order = ColumnOf("決済注文"), date = ColumnOf("決済日付"), tax = ColumnOf("税種");

  EXPECT_EQ(Cell(pay, 1), "--");
  EXPECT_EQ(lastCell.format, 37u);
  EXPECT_EQ(Cell(rec, 1), "49,000");
  EXPECT_EQ(lastCell.format, 38u);
  EXPECT_EQ(lastCell.backColor, book.etcBakColor);
  EXPECT_EQ(Cell(settle, 1), "--");
  EXPECT_EQ(Cell(tax, 1), "--");
  EXPECT_EQ(Cell(order, 1), "合");
  EXPECT_EQ(Cell(pay, 2), "50,500");
  EXPECT_EQ(Cell(rec, 2), "--");
  EXPECT_EQ(Cell(order, 2), "分,引");

  // Code 4321 is not in the issue table, so the notice replaces the settle date that MakeTrade did
  // fill in. Row 4 has the same date and a known code, and shows it.
  EXPECT_EQ(Cell(date, 3), "未登録");
  EXPECT_EQ(lastCell.backColor, book.stkBakColor);
  EXPECT_EQ(Cell(date, 4), "2026/02/10");
  EXPECT_EQ(Cell(0, 4), "4");
  EXPECT_EQ(Cell(ColumnOf("銘柄"), 4), "東１ 1234 テスト");
  EXPECT_EQ(Cell(ColumnOf("損益率"), 4), "∞");  // nothing paid yet

  // Without the individual-list bit the history records are hidden.
  book.filterMask = 0;
  book.BuildRows();
  EXPECT_EQ(book.RowCount(), 2);
}

// The two lookups differ when an issue is listed twice: the row links to index 30, while valuation
// uses the price at index 5, 700 and not 800. The same code at index 31 belongs to market 1 and
// must match neither.
TEST_F(DealList, RowsTakeTheLastMatchingIssueAndValuationTheFirst) {
  FakeMarket market;
  for (int i = 0; i < 40; ++i) market.issues.push_back({static_cast<WORD>(3000 + i), 1, 0x101, 100 + i, 1, 0});
  market.issues[5] = {1234, 0, 0x101, 700, 1, 0};
  market.issues[30] = {1234, 0, 0x101, 800, 1, 0};
  market.issues[31] = {1234, 1, 0x101, 900, 1, 0};  // another market
  book.SetMarketData(&market);
  book.StoreRecord(MakeTrade(CashBuy | Withheld | Open, 10, 500, 0, 1234, 0), -1);
  book.StoreRecord(MakeTrade(CashBuy | Withheld | Open, 10, 500, 0, 4444, 0), -1);
  book.BuildRows();
  EXPECT_EQ(book.Row(0).issue, 30);
  EXPECT_EQ(book.Row(1).issue, -1);
  book.RevalueOpenPositions();
  EXPECT_EQ(book.Record(0)->settlePrice, 700);
  // Returns the issue index of the chosen row. Only two rows exist, so row 5 gives -1.
  EXPECT_EQ(book.SetCursorRow(0), 30);
  EXPECT_EQ(book.SetCursorRow(5), -1);
}

// A deleted record keeps its slot, so the indices of the others do not shift and the three calls
// hit codes 1, 2 and 3. Each undo takes back one deletion.
TEST_F(DealList, UndoBringsDeletionsBackNewestFirst) {
  for (WORD code : {1, 2, 3, 4}) book.StoreRecord(MakeTrade(CashBuy | Open, 1, 1, 0, code), -1);
  book.DeleteRecord(0);
  book.DeleteRecord(1);
  book.DeleteRecord(2);
  book.UndoDelete();
  book.BuildRows();
  EXPECT_EQ(book.RowCount(), 2);  // record 2 is back
  EXPECT_EQ(book.Row(0).record, 2);
  book.UndoDelete();
  book.BuildRows();
  ASSERT_EQ(book.RowCount(), 3);
  EXPECT_EQ(book.Row(0).record, 1);
  EXPECT_EQ(book.Record(0)->generation, 1);  // the first deletion stays
}

// History comes first, then settled, then open trades. Codes are numbered against the expected
// order, and the two open trades differ only in buy date, 20250101 before 20260105.
TEST_F(DealList, ArrangeOrdersByStateThenDate) {
  const TradeRecord open1 = MakeTrade(CashBuy | Open, 1, 1, 0, 1);
  TradeRecord open2 = MakeTrade(CashBuy | Open, 1, 1, 0, 2);
  open2.buyDate = 20250101;
  TradeRecord settled = MakeTrade(CashBuy | Settled, 1, 1, 0, 3);
  TradeRecord history = MakeTrade(CashBuy, 1, 1, 0, 4);
  for (const TradeRecord& r : {open1, settled, open2, history}) book.StoreRecord(r, -1);
  book.ArrangeRecords();
  const WORD expected[] = {4, 3, 2, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(book.Record(i)->code, expected[i]) << i;
}

// Fills the book with one settled trade and returns the CSV expected for it, totals block
// included. Bought: 500,000 + 5,000 commission + 250 tax = 505,250. Sold: 600,000 - 6,000 - 300 -
// 6,300 withheld = 587,400. The quote inside the name comes out as it stands.
std::string CsvOfOneTrade(CDealBook& book) {
  TradeRecord r = MakeTrade(CashBuy | CashSell | Withheld | Settled, 1000, 500, 600);
  std::strcpy(r.name, "AB\"C");
  book.RecomputeRecord(r);
  book.StoreRecord(r, -1);
  book.BuildRows();
  book.ComputeTotals();
  book.csvTotalFlg = 1;
  return "\"総合リスト\",\"支払額\",\"受取額\",\"損益額\",\"損益率\",\"申告税対象額\",\"申告税額\"\n"
         "\"決済合計\",\"505,250\",\"587,400\",\"82,150\",\"16.26%\",\"0\",\"0\"\n"
         "\"保有合計\",\"0\",\"0\",\"0\",\"0.00%\",\"0\",\"0\"\n"
         "\"合計\",\"505,250\",\"587,400\",\"82,150\",\"16.26%\",\"0\",\"0\"\n"
         "\"No.\",\"銘柄\",\"状態\",\"株数\",\"仕込日付\",\"仕込注文\",\"仕込単価\",\"決済日付\",\"決済注文\","
         "\"決済単価\",\"税種\",\"支払金額\",\"受取金額\",\"損益額\",\"損益率\"\n"
         "\"1\",\"東１ 1234 AB\"C\",\"決済\",\"1,000\",\"2026/01/05\",\"現物買い\",\"500\",\"2026/02/10\","
         "\"現物売り\",\"600\",\"源泉\",\"505,250\",\"587,400\",\"82,150\",\"16.26%\"\n";
}

TEST_F(DealList, CsvFileIsTheListsTextsQuoted) {
  ScratchFolder folder;
  const std::string expected = CsvOfOneTrade(book);
  ASSERT_EQ(book.WriteCsv((folder + "out.csv").c_str()), 0);
  const std::vector<BYTE> bytes = ReadBytes(folder + "out.csv");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
  // Byte 0 is the opening quote, so the first character sits in bytes 1 and 2.
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[1], 0x91);  // "総" in CP932
  EXPECT_EQ(bytes[2], 0x8D);
}

TEST_F(DealList, ClipboardTextIsTabSeparatedWithoutTheLastLineFeed) {
  // Called only for what it does to the book. The returned text includes the totals, which the
  // next line turns off.
  CsvOfOneTrade(book);
  book.csvTotalFlg = 0;
  std::string text = "unchanged";
  EXPECT_EQ(book.CopyToClipboard(0), 0);  // no clipboard to put it on
  // The writer holds a reference to the local text, while the book belongs to the fixture and
  // outlives it, so nothing may copy through this book once the test body has ended.
  book.SetClipboardWriter([&](HWND, const std::string& t) {
    text = t;
    return true;
  });
  ASSERT_EQ(book.CopyToClipboard(0), 1);
  EXPECT_EQ(text,
            "No.\t銘柄\t状態\t株数\t仕込日付\t仕込注文\t仕込単価\t決済日付\t決済注文\t決済単価\t税種\t支払金額\t"
            "受取金額\t損益額\t損益率\n"
            "1\t東１ 1234 AB\"C\t決済\t1,000\t2026/01/05\t現物買い\t500\t2026/02/10\t現物売り\t600\t源泉\t"
            "505,250\t587,400\t82,150\t16.26%");
}

TEST_F(DealList, EmptyListWithTotalsExportsFourTotalsLinesAndTheHeader) {
  book.csvTotalFlg = 1;
  book.BuildRows();
  const std::string text = book.ExportText(true);
  // One totals heading, three totals lines and the column header make five line feeds.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
  EXPECT_EQ(text.rfind("\"No.\","), text.find("\"No.\","));
  // Nine bytes: three characters of two bytes each, two quotes and the line feed.
  EXPECT_EQ(text.substr(text.size() - 9), "\"損益率\"\n");
}

}  // namespace
