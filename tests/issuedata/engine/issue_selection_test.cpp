// The picked issues and what saving them needs.
#include "issuedata/engine/issue_selection.h"

#include <gtest/gtest.h>

namespace {

TEST(IssueSelection, AnIssueIsChosenOnceAndInsertsGoBeforeTheGivenRow) {
  IssueSelection s;
  EXPECT_TRUE(s.Add(5));
  EXPECT_FALSE(s.Add(5));
  EXPECT_TRUE(s.Add(9));
  // Row 1 is 9, so 7 goes between 5 and 9. A row past the end, such as 99 below, appends, and an
  // issue already chosen is refused and keeps its place.
  EXPECT_TRUE(s.Insert(1, 7));
  EXPECT_FALSE(s.Insert(0, 9));
  EXPECT_TRUE(s.Insert(99, 3));
  EXPECT_EQ(s.Issues(), (std::vector<WORD>{5, 7, 9, 3}));
  s.Remove(7);
  EXPECT_EQ(s.Issues(), (std::vector<WORD>{5, 9, 3}));
}

TEST(IssueSelection, HoldsAtMostTheJobsCapacity) {
  IssueSelection s;
  // Codes 0 to 9998 fill the selection, so 9999 is refused for lack of room and not as a
  // duplicate.
  for (int i = 0; i < 9999; ++i) ASSERT_TRUE(s.Add(static_cast<WORD>(i)));
  EXPECT_FALSE(s.Add(9999));
  EXPECT_EQ(s.Count(), 9999);
}

TEST(ScopeSize, KBytesAndFloppyDisks) {
  struct Case {
    long issues;
    bool margin;
    LONG kbytes;
    int disks;
  };
  // An issue takes 16 KB, or 3 KB in the margin scope: 24 issues make 384. Disks are rounded up,
  // and 1408 KB already needs a second one.
  const Case cases[] = {{5000, false, 80000, 58}, {5000, true, 15000, 11}, {0, false, 0, 0}, {0, true, 0, 0},
                        {24, false, 384, 1},      {88, false, 1408, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScopeKBytes(c.issues, c.margin), c.kbytes) << c.issues;
    EXPECT_EQ(ScopeDisks(c.kbytes), c.disks) << c.issues;
  }
}

}  // namespace
