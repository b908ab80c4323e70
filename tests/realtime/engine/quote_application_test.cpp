/*
 * Applies quote and index records to an issue table and compares the entries, the lists handed to
 * fake views and the running totals. The fixture builds the table in process-wide globals. A test
 * then fills g_QuoteBlock and its count and calls ApplyQuoteRecord for one record, ApplyQuoteBatch
 * until the block is done, or ApplyIndexData. The block, batch start and totals outlive a test, so
 * the teardown resets them. The clock is fixed because a record of today is stored differently
 * from one of another day.
 */
#include "realtime/engine/quote_application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "realtime/engine/quote_state.h"
#include "settings/sys_env.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

// Views that write down each list they were handed, and the alarm tests.
struct RecordingViews : QuoteViews {
  // One entry per hand-out, empty ones included, so the size also tells how many hand-outs took
  // place.
  std::vector<std::vector<WORD>> lists;
  std::vector<std::pair<int, LONG>> alarms;

  void CheckAlarm(int issue, LONG price) override { alarms.emplace_back(issue, price); }
  void HandOut(const UpdatedIssueList& list) override {
    lists.emplace_back(list.issue, list.issue + list.count);
    // The list's arrays run in parallel: entry i of code, flag and name belongs to the slot in
    // issue[i]. AddIssue sets no name, yet each entry must carry this one.
    for (int i = 0; i < list.count; ++i) {
      EXPECT_EQ(list.code[i], IssueEntryTable[list.issue[i]]->code);
      EXPECT_EQ(list.flag[i], 0);
      EXPECT_STREQ(list.name[i], "仮銘柄");
    }
  }
};

// Value initialisation leaves change, volume, askQuote and bidQuote at zero, so a test sets only
// those it is about. The date is the fixture's today.
QuoteRecord Quote(std::int32_t code, std::uint32_t flags, LONG open, LONG high, LONG low, LONG current) {
  QuoteRecord q{};
  q.code = code;
  q.exchangeFlags = flags;
  q.month = 3;
  q.day = 15;
  q.hour = 9;
  q.minute = 5;
  q.open = open;
  q.high = high;
  q.low = low;
  q.current = current;
  return q;
}

// The fractions and the negative change show how values become whole numbers: 100.9 must give 100
// and -3.7 must give -3, both towards zero.
MarketIndexRecord Index(DWORD kind, double current) {
  MarketIndexRecord x{};
  x.indexKind = kind;
  x.month = 3;
  x.day = 15;
  x.hour = 10;
  x.minute = 30;
  x.open = 100.9;
  x.high = 110.2;
  x.low = 99.5;
  x.current = current;
  x.change = -3.7;
  return x;
}

// A table with the two index issues in slots 0 and 1, on Friday 2024-03-15 at 10:00.
class QuoteApplicationTest : public testing::Test {
 protected:
  // FlashTime is what a changed price loads into flashCounter, hence the 15 in the tests. The
  // index issues go in first because the tests address them as slots 0 and 1; issues added later
  // start at slot 2.
  void SetUp() override {
    clock_.SetLocal(2024, 3, 15, 10, 0);
    SysEnv::DEduvi::FlashTime = 15;
    AddIssue(ISSUE_CODE_AVERAGE, 0);
    AddIssue(ISSUE_CODE_TOPIX, 0);
  }
  // Slots are freed while IssueCount still tells how many there are. The block's records keep
  // their old contents, so a test must fill those below the count it sets.
  void TearDown() override {
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
    theIssueTable.QuoteDay = 0;
    g_QuoteBlock.count = 0;
    g_nIndexRecordCount = 0;
    g_nQuoteBatchStart = 0;
    g_dMarketVolumeSum = 0;
    g_nUpdatedIssueTotal = 0;
    g_UpdatedIssues.count = 0;
  }
  // The entry can be used only after AllocIssueSlot, and the count goes up last, with code and
  // market in place. The check is EXPECT because ASSERT needs a function returning void.
  static int AddIssue(WORD code, BYTE market) {
    const SHORT slot = theIssueTable.IssueCount;
    EXPECT_EQ(AllocIssueSlot(slot), 1u);
    IssueEntryTable[slot]->code = code;
    IssueEntryTable[slot]->flags = market;
    theIssueTable.IssueCount = static_cast<SHORT>(slot + 1);
    return slot;
  }
  // Applies the whole block: the size of each list handed on.
  std::vector<size_t> ApplyBlock() {
    // views_ is not cleared here: a second block in the same test must empty it first, or the
    // earlier sizes come along.
    while (!ApplyQuoteBatch(views_)) {
    }
    std::vector<size_t> sizes;
    for (const std::vector<WORD>& list : views_.lists) sizes.push_back(list.size());
    return sizes;
  }

  VirtualClock clock_;
  RecordingViews views_;
};

// A full batch does not end the block even when no record is left: 100 records take two full
// batches and a third call that hands out an empty list, whereas 120 end with the batch of 20.
TEST_F(QuoteApplicationTest, ABlockGoesInBatchesOfFiftyEachHandedOut) {
  struct Case {
    int records;
    std::vector<size_t> batches;
  } cases[] = {{0, {0}}, {100, {50, 50, 0}}, {120, {50, 50, 20}}};
  for (int k = 0; k < 120; ++k) AddIssue(static_cast<WORD>(2000 + k), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    views_ = {};
    g_nUpdatedIssueTotal = 0;
    g_QuoteBlock.count = c.records;
    for (int k = 0; k < c.records; ++k) {
      g_QuoteBlock.records[k] = Quote(2000 + k, 1, 500, 510, 490, 505);
      g_QuoteBlock.records[k].volume = 2'000'000;  // 2 million shares
    }
    EXPECT_EQ(ApplyBlock(), c.batches);
    // The index issues in slots 0 and 1 take the volume but appear in none of these lists.
    int next = 2;
    for (const std::vector<WORD>& list : views_.lists) {
      for (WORD issue : list) EXPECT_EQ(issue, next++);
    }
    EXPECT_EQ(g_nUpdatedIssueTotal, static_cast<DWORD>(c.records));
    EXPECT_EQ(g_nQuoteBatchStart, 0);
    // The block's market volume goes to the two index issues at its end.
    EXPECT_DOUBLE_EQ(IssueEntryTable[0]->volume, 2.0 * c.records);
    // Market volume is in millions of shares: 120 records of 2,000,000 make 240.
    EXPECT_DOUBLE_EQ(IssueEntryTable[1]->volume, 2.0 * c.records);
    EXPECT_EQ(g_dMarketVolumeSum, 0);
  }
}

// Percentages are tenths of a percent, truncated: current 980 with change -25 means a last close
// of 1005, and -25 / 1005 is -2.49 %, stored as -24. An issue's volume is in thousands, so 12,345
// shares become 12.345.
TEST_F(QuoteApplicationTest, ARecordSetsPricesChangesTimeMarksAndStatusOfItsIssue) {
  struct Expected {
    LONG open, high, low, current;
    double volume;
    LONG changeClose, changeOpen;
    SHORT pctClose, pctOpen;
    // quoteTime has two forms, told apart by hasTime: with 1 it is hour and minute, 9:05 as
    // 0x0905; with 0 it is month and day, 14 March as 0x030E. The second form also serves a record
    // of today whose hour is 0.
    WORD quoteDay, quoteTime, hasTime, tableQuoteDay;
    std::vector<BYTE> marks;
    WORD status;
  };
  struct Case {
    const char* what;
    QuoteRecord record;
    Expected expected;
  };
  auto traded = Quote(7203, 1, 1000, 1050, 990, 1020);
  traded.change = 20;
  traded.volume = 12'345;
  auto belowOpen = Quote(7203, 1, 1000, 1010, 970, 980);
  belowOpen.change = -25;
  belowOpen.volume = 12'345;
  // Without a trade the high field takes the ask and the low field the bid, while open and current
  // stay 0.
  auto quotesOnly = Quote(7203, 3, 0, 0, 0, 0);
  quotesOnly.askQuote = 510;
  quotesOnly.bidQuote = 505;
  auto askOnly = quotesOnly;
  askOnly.bidQuote = 0;
  auto yesterday = traded;
  yesterday.day = 14;
  auto noTime = traded;
  noTime.hour = 0;
  constexpr WORD kTraded = ISSUE_HAS_QUOTE | ISSUE_CHANGED | ISSUE_CURRENT_CHANGED | ISSUE_HIGH_CHANGED |
                           ISSUE_LOW_CHANGED | ISSUE_TRADING | ISSUE_QUOTED_TODAY;
  constexpr WORD kQuoted = ISSUE_HAS_QUOTE | ISSUE_CHANGED | ISSUE_HIGH_CHANGED | ISSUE_LOW_CHANGED | ISSUE_QUOTED_TODAY;
  const Case cases[] = {
      {"traded", traded,
       {1000, 1050, 990, 1020, 12.345, 20, 20, 20, 20, 15, 0x0905, 1, 15, {0, 0, 0, 0, 0, 0}, kTraded}},
      {"below its open and the last close", belowOpen,
       {1000, 1010, 970, 980, 12.345, -25, -20, -24, -20, 15, 0x0905, 1, 15, {0, 0, 0, 0, 0, 0}, kTraded}},
      {"ask and bid only", quotesOnly,
       {0, 510, 505, 0, 0, 0, 0, 0, 0, 15, 0x0905, 1, 15, {3, 0, 0, 3, 0, 4}, kQuoted}},
      {"ask only", askOnly,
       {0, 510, 0, 0, 0, 0, 0, 0, 0, 15, 0x0905, 1, 15, {3, 0, 3, 3, 0, 9}, ISSUE_HAS_QUOTE | ISSUE_CHANGED |
                                                                            ISSUE_HIGH_CHANGED | ISSUE_QUOTED_TODAY}},
      {"yesterday", yesterday,
       {1000, 1050, 990, 1020, 12.345, 20, 20, 20, 20, 14, 0x030E, 0, 14, {0, 0, 0, 0, 0, 0}, kTraded}},
      {"today without a time", noTime,
       {1000, 1050, 990, 1020, 12.345, 20, 20, 20, 20, 15, 0x030F, 0, 15, {0, 0, 0, 0, 0, 0}, kTraded}},
  };
  const int issue = AddIssue(7203, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *IssueEntryTable[issue] = IssueEntry{};
    // The reset above wiped the code too. It keeps the rows apart, so the changed bits are
    // measured against zero prices.
    IssueEntryTable[issue]->code = 7203;
    IssueEntryTable[issue]->status = ISSUE_TRADING;  // an issue that has not traded loses it
    g_QuoteBlock.records[0] = c.record;
    g_QuoteBlock.count = 1;
    // ApplyQuoteRecord appends to this list without handing it out, so the count would otherwise
    // grow from row to row.
    g_UpdatedIssues.count = 0;
    views_ = {};
    ASSERT_TRUE(ApplyQuoteRecord(kApplyQuote, 0, issue, views_));
    const IssueEntry& e = *IssueEntryTable[issue];
    const Expected& x = c.expected;
    EXPECT_EQ(e.open, x.open);
    EXPECT_EQ(e.high, x.high);
    EXPECT_EQ(e.low, x.low);
    EXPECT_EQ(e.current, x.current);
    EXPECT_DOUBLE_EQ(e.volume, x.volume);
    EXPECT_EQ(e.changeClose, x.changeClose);
    EXPECT_EQ(e.changeOpen, x.changeOpen);
    EXPECT_EQ(e.pctClose, x.pctClose);
    EXPECT_EQ(e.pctOpen, x.pctOpen);
    EXPECT_EQ(e.quoteDay, x.quoteDay);
    EXPECT_EQ(e.quoteTime, x.quoteTime);
    EXPECT_EQ(e.hasTime, x.hasTime);
    // The table follows the record's day even backwards: the yesterday row comes after rows of the
    // 15th and must leave 14.
    EXPECT_EQ(theIssueTable.QuoteDay, x.tableQuoteDay);
    EXPECT_EQ(std::vector<BYTE>(e.marks, e.marks + 6), x.marks);
    EXPECT_EQ(e.status, x.status);
    EXPECT_EQ(e.flashCounter, 15);
    EXPECT_EQ(views_.alarms, (std::vector<std::pair<int, LONG>>{{issue, x.current}}));
    EXPECT_EQ(g_UpdatedIssues.count, 1);
  }
}

TEST_F(QuoteApplicationTest, AnUnchangedPriceLosesItsMarkAndKeepsTheFlashCounter) {
  const int issue = AddIssue(7203, 0);
  const IssueEntry& e = *IssueEntryTable[issue];
  constexpr WORD kPriceBits = ISSUE_CURRENT_CHANGED | ISSUE_HIGH_CHANGED | ISSUE_LOW_CHANGED;
  g_QuoteBlock.records[0] = Quote(7203, 1, 1000, 1050, 990, 1020);
  g_QuoteBlock.count = 1;
  ASSERT_TRUE(ApplyQuoteRecord(kApplyQuote, 0, issue, views_));
  // A value other than FlashTime shows whether the counter is loaded anew: the repeated record
  // leaves the 4, the raised high brings back 15.
  IssueEntryTable[issue]->flashCounter = 4;
  ASSERT_TRUE(ApplyQuoteRecord(kApplyQuote, 0, issue, views_));
  EXPECT_EQ(e.status & kPriceBits, 0);
  EXPECT_EQ(e.flashCounter, 4);
  g_QuoteBlock.records[0].high = 1060;
  ASSERT_TRUE(ApplyQuoteRecord(kApplyQuote, 0, issue, views_));
  EXPECT_EQ(e.status & kPriceBits, ISSUE_HIGH_CHANGED);
  EXPECT_EQ(e.flashCounter, 15);
}

// A refusal must come before the first write, so that no half-updated entry, alarm test, list
// entry or new QuoteDay remains.
TEST_F(QuoteApplicationTest, ARecordThatIsNotAQuoteChangesNothing) {
  struct Case {
    const char* what;
    // Each function damages one field of a record that is otherwise accepted, so a refusal can be
    // traced to that field.
    void (*spoil)(QuoteRecord&);
  } cases[] = {
      {"negative price", [](QuoteRecord& q) { q.current = -1; }},
      {"negative ask", [](QuoteRecord& q) { q.askQuote = -5; }},
      {"month 0", [](QuoteRecord& q) { q.month = 0; }},
      {"month 13", [](QuoteRecord& q) { q.month = 13; }},
      {"day 32", [](QuoteRecord& q) { q.day = 32; }},
      {"hour 24", [](QuoteRecord& q) { q.hour = 24; }},
      {"minute 60", [](QuoteRecord& q) { q.minute = 60; }},
  };
  const int issue = AddIssue(7203, 0);
  IssueEntryTable[issue]->current = 777;
  const IssueEntry before = *IssueEntryTable[issue];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_QuoteBlock.records[0] = Quote(7203, 1, 1000, 1050, 990, 1020);
    c.spoil(g_QuoteBlock.records[0]);
    g_QuoteBlock.count = 1;
    EXPECT_FALSE(ApplyQuoteRecord(kApplyQuote, 0, issue, views_));
    EXPECT_EQ(std::memcmp(IssueEntryTable[issue], &before, sizeof before), 0);
  }
  EXPECT_FALSE(ApplyQuoteRecord(kApplyQuote, 1, issue, views_)) << "a record beyond the block's count";
  EXPECT_TRUE(views_.alarms.empty());
  EXPECT_EQ(g_UpdatedIssues.count, 0);
  EXPECT_EQ(theIssueTable.QuoteDay, 0);
}

TEST_F(QuoteApplicationTest, IndexRecordsGoToTheTwoIndexIssuesWithoutAVolume) {
  IssueEntryTable[0]->volume = 1234.5;
  IssueEntryTable[1]->volume = 99.0;
  // ApplyIndexData sets the total instead of adding to it, so the 77 must vanish.
  g_nUpdatedIssueTotal = 77;
  g_QuoteBlock.indexRecords[0] = Index(2, 15800.7);
  g_QuoteBlock.indexRecords[1] = Index(3, 1.0);  // no index of the table
  g_QuoteBlock.indexRecords[2] = Index(1, 1e12);  // beyond 32 bits
  g_QuoteBlock.indexRecords[3] = Index(1, std::nan(""));
  g_QuoteBlock.indexRecords[4] = Index(2, std::numeric_limits<double>::infinity());
  g_nIndexRecordCount = 5;
  ApplyIndexData(views_);
  ASSERT_EQ(views_.lists.size(), 1u);
  EXPECT_EQ(views_.lists[0], (std::vector<WORD>{0, 1}));
  EXPECT_EQ(g_nUpdatedIssueTotal, 2u);
  const IssueEntry& average = *IssueEntryTable[0];
  EXPECT_EQ(average.current, 15800);
  EXPECT_EQ(average.open, 100);
  EXPECT_EQ(average.changeClose, -3);
  EXPECT_EQ(average.quoteTime, 0x0A1E);
  EXPECT_DOUBLE_EQ(average.volume, 1234.5);
  // 1e12 is held at the largest LONG, and the NaN that follows for the same index does not replace
  // it.
  EXPECT_EQ(IssueEntryTable[1]->current, std::numeric_limits<LONG>::max());
  EXPECT_DOUBLE_EQ(IssueEntryTable[1]->volume, 99.0);
  EXPECT_EQ(IssueEntryTable[1]->status & ISSUE_TRADING, ISSUE_TRADING);

  // An empty index block hands an empty list on.
  g_nIndexRecordCount = 0;
  ApplyIndexData(views_);
  ASSERT_EQ(views_.lists.size(), 2u);
  EXPECT_TRUE(views_.lists[1].empty());
  EXPECT_EQ(g_nUpdatedIssueTotal, 0u);
}

// Batches count records but lists count issues: one record with 150 matches fills a list of 100,
// which goes out at once, and the other 50 follow at the end of the batch.
TEST_F(QuoteApplicationTest, OneRecordUpdatesEveryIssueOfItsCodeAndMarketInFullLists) {
  std::vector<int> mine;
  for (int k = 0; k < 150; ++k) {
    mine.push_back(AddIssue(4578, 2));
    // Added right after mine[70], this issue gets slot mine[0] + 71, the one checked at the end.
    if (k == 70) AddIssue(4578, 1);  // the same code on another market
  }
  g_QuoteBlock.records[0] = Quote(4578, 8, 2890, 2900, 2880, 2895);  // flag 8 is market 2
  g_QuoteBlock.records[1] = Quote(4578, 16, 1, 1, 1, 1);               // a flag of no market
  g_QuoteBlock.count = 2;
  EXPECT_EQ(ApplyBlock(), (std::vector<size_t>{100, 50}));
  std::vector<WORD> listed = views_.lists[0];
  listed.insert(listed.end(), views_.lists[1].begin(), views_.lists[1].end());
  EXPECT_EQ(listed, std::vector<WORD>(mine.begin(), mine.end())) << "in slot order";
  EXPECT_EQ(g_nUpdatedIssueTotal, 150u);
  EXPECT_EQ(IssueEntryTable[mine[0] + 71]->current, 0) << "the other market's issue";
}

TEST_F(QuoteApplicationTest, ATableThatChangesDuringABlockIsFollowed) {
  const int changed = AddIssue(1379, 0);
  g_QuoteBlock.count = 150;
  // The first 50 records name codes without an issue, so batch one changes nothing. The price 305
  // + r tells which record was applied last.
  for (int r = 0; r < 150; ++r) g_QuoteBlock.records[r] = Quote(r < 50 ? 9000 + r : 1379, 1, 300, 310, 290, 305 + r);
  ApplyQuoteBatch(views_);
  // Between batches the issue takes another code: the old one's records pass it by.
  IssueEntryTable[changed]->code = 1380;
  ApplyQuoteBatch(views_);
  EXPECT_EQ(IssueEntryTable[changed]->current, 0);
  // A new issue of the old code is found by the next batch.
  const int added = AddIssue(1379, 0);
  ApplyQuoteBatch(views_);
  EXPECT_EQ(IssueEntryTable[changed]->current, 0);
  EXPECT_EQ(IssueEntryTable[added]->current, 305 + 149);
  // The next block finds the issue under its new code, the table's size unchanged.
  g_nQuoteBatchStart = 0;
  g_QuoteBlock.count = 1;
  g_QuoteBlock.records[0] = Quote(1380, 1, 300, 310, 290, 333);
  ApplyQuoteBatch(views_);
  EXPECT_EQ(IssueEntryTable[changed]->current, 333);
}

TEST(QuoteApplicationWait, QuotesWaitForDataJobsButNotForTheBulkFileOfTheirCopy) {
  EXPECT_FALSE(QuoteApplicationMustWait());
  {
    // The inner scope ends this job before the bulk job begins; otherwise the last check would see
    // both.
    RecordingJob dictionary(JOB_LOAD_DICTIONARY);
    EXPECT_TRUE(QuoteApplicationMustWait());
  }
  RecordingJob bulk(JOB_MAKE_DAILY_BULK);
  EXPECT_FALSE(QuoteApplicationMustWait());
}

}  // namespace
