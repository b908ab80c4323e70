// The overview's counts on a hand-written issue table: which issues a universe takes and in which
// category each one falls, against either change base.
#include "realtime/engine/market_universe.h"

#include <gtest/gtest.h>

#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/issue_table.h"

namespace {

struct Issue {
  WORD code;
  BYTE market;
  WORD status;
  SHORT pctClose;
  SHORT pctOpen;
  BYTE stateMark;
};

constexpr WORD Q = ISSUE_HAS_QUOTE;

// Slot 3 stays empty, as a deleted issue leaves it.
const Issue kIssues[] = {
    {1001, 0, Q, 5, 5, 0},                        // the market pseudo-issues: never counted
    {1002, 0, Q, -5, -5, 0},
    {1301, 0, Q, 10, -3, 0},                      // up on the close, down on the open
    {0, 0, 0, 0, 0, 0},                           // (empty slot)
    {1332, 0, 0, 5, 5, 0},                        // no quote yet
    {1333, 0, Q | ISSUE_WEEKLY_TOTAL, 5, 5, 0},   // aggregate entry
    {2001, 1, Q, 0, 0, 3},                        // quoted, no trade yet: 出来ず
    {6501, 3, Q, 0, 0, 0},                        // traded, unchanged
    {9999, 5, Q, -1, 2, 0},                       // down on the close, up on the open
};
constexpr int kEmptySlot = 3;

class MarketUniverseTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < static_cast<int>(std::size(kIssues)); ++i) {
      if (i == kEmptySlot) continue;
      ASSERT_EQ(AllocIssueSlot(static_cast<SHORT>(i)), 1u);
      IssueEntry& e = *IssueEntryTable[i];
      const Issue& s = kIssues[i];
      e.code = s.code;
      e.flags = s.market;
      e.status = s.status;
      e.pctClose = s.pctClose;
      e.pctOpen = s.pctOpen;
      e.marks[MARK_STATE] = s.stateMark;
    }
    theIssueTable.CodedIssueCount = static_cast<SHORT>(std::size(kIssues));
  }
  void TearDown() override {
    for (int i = 0; i < static_cast<int>(std::size(kIssues)); ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.CodedIssueCount = 0;
  }
};

TEST_F(MarketUniverseTest, EachUniverseCountsItsQuotedIssuesByCategory) {
  const struct {
    MarketUniverseKey key;
    BYTE flags;
    MarketCounts counts;  // up, down, unchanged, no trade
    int result;
  } cases[] = {
      {7, 0, {1, 1, 1, 1}, 1},                   // all issues: neither pseudo-issue, nor unquoted or aggregate
      {7, MarketView::Today, {1, 1, 1, 1}, 1},   // the base swaps 1301 and 9999
      {0, 0, {1, 0, 0, 0}, 1},
      {0, MarketView::Today, {0, 1, 0, 0}, 1},
      {1, 0, {0, 0, 0, 1}, 1},
      {2, 0, {0, 0, 0, 0}, 0},                   // no issue of 大証
      {3, 0, {0, 0, 1, 0}, 1},
      {5, MarketView::Today, {1, 0, 0, 0}, 1},
      {15, 0, {1, 0, 0, 0}, 1},                  // codes 1000-1999 without 1001 and 1002
      {23, 0, {0, 0, 0, 1}, 1},
      {2055, 0, {0, 1, 0, 0}, 1},                // 9999 is the band's last code
      {8 | 16 | 7, 0, {0, 0, 0, 0}, 0},          // two bands at once: no universe
  };
  for (const auto& c : cases) {
    MarketCounts counts{9, 9, 9, 9};
    EXPECT_EQ(CountMarketUniverse(c.key, &counts, c.flags), c.result) << c.key;
    EXPECT_EQ(counts.up, c.counts.up) << c.key;
    EXPECT_EQ(counts.down, c.counts.down) << c.key;
    EXPECT_EQ(counts.same, c.counts.same) << c.key;
    EXPECT_EQ(counts.idle, c.counts.idle) << c.key;
  }
}

TEST(MarketUniverseLabelTest, ShortLabelsAndLongNames) {
  EXPECT_STREQ(MarketUniverseLabel(7), "全銘柄");
  EXPECT_STREQ(MarketUniverseLabel(3), "東Ｍ");
  EXPECT_STREQ(MarketUniverseLabel(1031), "8000番台");
  EXPECT_STREQ(MarketUniverseName(5), "ＪＱ銘柄");
  EXPECT_STREQ(MarketUniverseName(2055), "9000番台銘柄");
  EXPECT_STREQ(MarketUniverseLabel(4), "");
  EXPECT_STREQ(MarketUniverseName(31), "");
}

}  // namespace
