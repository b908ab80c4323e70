/*
 * Checks how the issue table orders the current group: the tests fill in a few issues as code,
 * market and change, run Resort or SortRangeByCode, and read the listed codes back. Resort takes
 * its key and direction from the shared SysEnv::RealSort settings, so SetUp picks the change in
 * descending order and TearDown writes fixed values for whatever runs next. GetSortValue, which
 * gives an issue's key as a number, is also checked on its own.
 */
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "settings/issue_table_settings.h"
#include "tests/issuedata/engine/issue_table_fixture.h"

using ::testing::ElementsAre;

class GroupSortTest : public IssueTableTest {
 protected:
  void SetUp() override {
    SysEnv::RealSort::RSortKind = SORT_KEY_PCT_CLOSE;
    SysEnv::RealSort::RSortRank = 1;
  }
  void TearDown() override {
    SysEnv::RealSort::RSortKind = 2;
    SysEnv::RealSort::RSortRank = 1;
    IssueTableTest::TearDown();
  }
};

TEST_F(GroupSortTest, EmptyListIsLeftAlone) {
  theIssueTable.CurrentGroupPos = 5;
  theIssueTable.Resort();
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 5);
  EXPECT_EQ(theIssueTable.FindGroupPos(0), -1);
}

TEST_F(GroupSortTest, ResortBreaksTiesByMarketThenCodeAndKeepsTheCurrentIssue) {
  // Equal changes in several markets, listed in an order that is neither.
  Fill({{7203, 1, 15}, {9984, 0, 30}, {6758, 0, 15}, {4063, 1, 15}, {8306, 0, -5}, {2914, 0, 15},
        {6501, 5, 30}, {1332, 0, 30}});
  theIssueTable.CurrentGroupPos = 4;  // 8306
  // The position must follow 8306: its -5 is the smallest change, so it goes from 4 to 7 here and
  // to 0 once the order ascends.
  theIssueTable.Resort();
  EXPECT_THAT(ListedCodes(), ElementsAre(1332, 9984, 6501, 2914, 6758, 4063, 7203, 8306));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 7);

  SysEnv::RealSort::RSortRank = 0;
  theIssueTable.Resort();
  // Rank 0 turns round the changes only. Among equal changes market and code still ascend, so 2914
  // and 6758 of market 0 stay ahead of 4063 and 7203 of market 1.
  EXPECT_THAT(ListedCodes(), ElementsAre(8306, 2914, 6758, 4063, 7203, 1332, 9984, 6501));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
}

TEST_F(GroupSortTest, SortRangeByCodeOrdersOnlyItsRange) {
  Fill({{9999, 3, 0}, {5020, 1, 0}, {3000, 0, 0}, {1111, 1, 0}, {2000, 0, 0}, {1000, 5, 0}});
  theIssueTable.SortRangeByCode(1, 4);
  // Both ends of 1 to 4 belong to the range, and market counts before code: 3000 of market 0
  // precedes 1111 of market 1.
  EXPECT_THAT(ListedCodes(), ElementsAre(9999, 2000, 3000, 1111, 5020, 1000));
}

TEST_F(GroupSortTest, KeysCompareAsTheirValuesMean) {
  Fill({{1001, 0, 0}, {1301, 0, 0}, {ISSUE_NO_CODE, 0, 0}});
  // The pseudo-issue's volume is kept in thousands while its unit bit is clear.
  IssueEntryTable[0]->volume = 2.0;
  IssueEntryTable[1]->volume = 1500.0;
  EXPECT_EQ(theIssueTable.GetSortValue(0, SORT_KEY_VOLUME), 2000.0);
  IssueEntryTable[0]->flags |= ISSUE_VOLUME_UNIT_ONE;
  EXPECT_EQ(theIssueTable.GetSortValue(0, SORT_KEY_VOLUME), 2.0);
  // Prices compare unsigned; codes signed, so an issue without a code comes first.
  IssueEntryTable[1]->current = -1;
  EXPECT_EQ(theIssueTable.GetSortValue(1, SORT_KEY_CURRENT), 4294967295.0);
  EXPECT_EQ(theIssueTable.GetSortValue(2, SORT_KEY_CODE), -1.0);
  EXPECT_EQ(theIssueTable.GetSortValue(1, 6), 0.0);

  IssueEntryTable[0]->flags &= ~ISSUE_VOLUME_UNIT_ONE;
  SysEnv::RealSort::RSortKind = SORT_KEY_VOLUME;
  theIssueTable.Resort();
  // 1001 leads because its 2.0 counts as 2000 against 1500 for 1301; compared as stored it would
  // come second.
  EXPECT_THAT(ListedCodes(), ElementsAre(1001, 1301, ISSUE_NO_CODE));
}
