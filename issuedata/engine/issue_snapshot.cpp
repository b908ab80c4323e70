/*
 * Copies the issue records by value and later carries one status bit back to the live table.
 * Records are paired by index alone, so the issues must keep their places in between.
 */
#include "issuedata/engine/issue_snapshot.h"

#include <algorithm>

#include "issuedata/engine/issue_table.h"

IssueSnapshot IssueSnapshot::TakeFromTable() {
  IssueSnapshot snapshot;
  snapshot.quoteDay = theIssueTable.QuoteDay;
  snapshot.entries.reserve(static_cast<std::size_t>(theIssueTable.IssueCount));
  for (int i = 0; i < theIssueTable.IssueCount; ++i) snapshot.entries.push_back(*IssueEntryTable[i]);
  return snapshot;
}

void IssueSnapshot::ApplyQuotedMarks() const {
  const int count = std::min<int>(theIssueTable.IssueCount, static_cast<int>(entries.size()));
  for (int i = 0; i < count; ++i) {
    WORD& status = IssueEntryTable[i]->status;
    // Only this bit is replaced, so other status changes made to the live issue since the copy
    // survive.
    status = static_cast<WORD>((status & ~ISSUE_QUOTED_TODAY) |
                               (entries[static_cast<std::size_t>(i)].status & ISSUE_QUOTED_TODAY));
  }
}
