/*
 * Takes one off each running flash counter per call and ends the change marks when it reaches 0;
 * counters already at 0 are skipped, so they can't wrap.
 */
#include "realtime/engine/board_flash.h"

#include "issuedata/engine/issue_table.h"

void CountDownBoardFlashes() {
  constexpr WORD kChangeBits = ISSUE_CURRENT_CHANGED | ISSUE_HIGH_CHANGED | ISSUE_LOW_CHANGED;
  const int count = theIssueTable.IssueCount < kMaxIssues ? theIssueTable.IssueCount : kMaxIssues;
  for (int i = 0; i < count; ++i) {
    IssueEntry* e = IssueEntryTable[i];
    if (e == nullptr || e->flashCounter == 0) continue;
    if (--e->flashCounter == 0) e->status = static_cast<WORD>(e->status & ~kChangeBits);
  }
}
