/*
 * Checks the slots behind the issue table: which indexes can be allocated and freed, what a new
 * slot holds, what happens when the table is full, and how alarms are cleared.
 */
#include "issuedata/engine/issue_table.h"
#include "tests/issuedata/engine/issue_table_fixture.h"

TEST_F(IssueTableTest, SlotsOutsideTheTableAreRefused) {
  // 9999 is the first index past the end; 9998, used in the next test, is the last valid one.
  for (SHORT index : {SHORT{-1}, SHORT{-32768}, SHORT{9999}, SHORT{32767}}) {
    EXPECT_EQ(AllocIssueSlot(index), 0u) << index;
    EXPECT_EQ(FreeIssueSlot(index), 0u) << index;
  }
}

TEST_F(IssueTableTest, AllocatedSlotIsZeroedWithAnUnlistedEntry) {
  ASSERT_EQ(AllocIssueSlot(9998), 1u);
  const IssueEntry& e = *IssueEntryTable[9998];
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.volume, 0.0);
  EXPECT_EQ(e.status, 0);
  // 0xFFFF marks an entry that lists no issue, since 0 would mean the first slot.
  EXPECT_EQ(CurrentGroupList[9998]->issueIndex, 0xFFFF);
  EXPECT_EQ(CurrentGroupList[9998]->marked, 0);
  EXPECT_EQ(FreeIssueSlot(9998), 1u);
  EXPECT_EQ(IssueEntryTable[9998], nullptr);
  EXPECT_EQ(CurrentGroupList[9998], nullptr);
}

TEST_F(IssueTableTest, AddIssueSlotStopsAtAFullTable) {
  for (int i = 0; i < kMaxIssues; ++i) ASSERT_EQ(theIssueTable.AddIssueSlot(), i);
  // A full table returns 65535 in place of an index and leaves the count as it was.
  EXPECT_EQ(theIssueTable.AddIssueSlot(), 65535);
  EXPECT_EQ(theIssueTable.IssueCount, kMaxIssues);
}

TEST_F(IssueTableTest, ClearAllAlarmsTurnsOnlyTheCheckBitOff) {
  Fill({{1301, 0, 0}, {1332, 0, 0}});
  IssueEntryTable[0]->alarmFlags = 0x03;
  IssueEntryTable[1]->alarmFlags = 0x01;
  theIssueTable.ClearAllAlarms();
  // Bit 0x01 goes and bit 0x02 stays: 0x03 becomes 0x02.
  EXPECT_EQ(IssueEntryTable[0]->alarmFlags, 0x02);
  EXPECT_EQ(IssueEntryTable[1]->alarmFlags, 0x00);
}
