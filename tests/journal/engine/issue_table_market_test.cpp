#include <gtest/gtest.h>

#include <cstring>

#include "issuedata/engine/issue_table.h"
#include "journal/engine/deal_book.h"
#include "libs/pricebase/pricebase.h"
#include "tests/support/scratch_folder.h"

namespace {

// The journal reads the program's issue table and, without a live quote, the issue's price file.
TEST(IssueTableMarket, LatestPriceFromTheQuoteOrThePriceFile) {
  ScratchFolder folder;
  std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s/", folder.path().c_str());
  ASSERT_EQ(AllocIssueSlot(0), 1u);
  ASSERT_EQ(AllocIssueSlot(1), 1u);
  theIssueTable.IssueCount = 2;
  IssueEntry& quoted = *IssueEntryTable[0];
  quoted.code = 1301;
  quoted.flags = 1;
  quoted.status = 0x101;
  quoted.current = 2500;
  quoted.quoteDay = 9;
  quoted.quoteTime = 0x0A1E;
  IssueEntry& filed = *IssueEntryTable[1];
  filed.code = 1332;
  filed.flags = 2;
  filed.status = 0x001;  // not traded today: the file's close counts

  const BrandId id{1332, 2, 0};
  ASSERT_EQ(PBS_CreateEnptyFile(theIssueTable.PriceFolder, id), 0);
  PBS_HANDLE h = PBS_INVALID_HANDLE;
  ASSERT_EQ(PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &id, &h, PBS_MODE_READWRITE), 0);
  const PriceRecord bars[] = {{20261210, 1, 1, 1, 480, 0, 1}, {20261211, 1, 1, 1, 495, 0, 1}};
  ASSERT_EQ(PBS_WriteDataRecord(h, &bars[0], 1), 0);
  ASSERT_EQ(PBS_WriteDataRecord(h, &bars[1], 2), 0);
  const PriceFileControl control{1, 2, 0, 0, 0, 0, 0};
  ASSERT_EQ(PBS_WriteDataRecord(h, &control, kControlSlot), 0);
  ASSERT_EQ(PBS_CloseFile(h), 0);

  CDealBook book;
  LatestPrice latest{};
  EXPECT_EQ(book.GetLatestPrice(0, latest), 2500);
  EXPECT_EQ(latest.date, CDealBook::Today() / 100 * 100 + 9);
  EXPECT_EQ(latest.time, 0x0A1E);
  EXPECT_EQ(book.GetLatestPrice(1, latest), 495);
  EXPECT_EQ(latest.date, 20261211);
  EXPECT_EQ(latest.time, 0);
  EXPECT_EQ(book.GetLatestPrice(2, latest), 0);

  TradeRecord r{};
  r.market = 2;
  r.code = 1332;
  book.StoreRecord(r, -1);
  book.MarkKnownIssues();
  EXPECT_EQ(book.Record(0)->marks & 1, 1);
  EXPECT_EQ(book.FindIssueByCode(1332, 0), 1);
  EXPECT_EQ(book.FindIssueByCode(1332, 2), -1);

  FreeIssueSlot(0);
  FreeIssueSlot(1);
  theIssueTable.IssueCount = 0;
}

// The journal keeps its issue index between passes: the look-ups still follow every change of the
// table's issues, a new slot as well as a commit that recodes issues in place and orders them again.
TEST(IssueTableMarket, LookUpsFollowTheTablesChanges) {
  ASSERT_EQ(AllocIssueSlot(0), 1u);
  theIssueTable.IssueCount = 1;
  IssueEntryTable[0]->code = 1400;
  IssueEntryTable[0]->flags = 1;
  CDealBook book;
  TradeRecord r{};
  r.market = 1;
  r.code = 1500;
  r.flags = TradeFlags::Settled;
  book.StoreRecord(r, -1);
  book.BuildRows();
  ASSERT_EQ(book.RowCount(), 1);
  EXPECT_EQ(book.Row(0).issue, -1);

  ASSERT_EQ(theIssueTable.AddIssueSlot(), 1);
  IssueEntryTable[1]->code = 1500;
  IssueEntryTable[1]->flags = 1;
  book.BuildRows();
  EXPECT_EQ(book.Row(0).issue, 1);

  IssueEntryTable[0]->code = 1600;
  theIssueTable.CountIssues();  // 1500 first now
  book.BuildRows();
  EXPECT_EQ(book.Row(0).issue, 0);
  book.MarkKnownIssues();
  EXPECT_EQ(book.Record(0)->marks & 1, 1);

  FreeIssueSlot(0);
  FreeIssueSlot(1);
  theIssueTable.IssueCount = 0;
  theIssueTable.CodedIssueCount = 0;
  for (WORD& n : theIssueTable.MarketIssueCount) n = 0;
}

}  // namespace
