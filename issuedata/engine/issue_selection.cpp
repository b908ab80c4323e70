/*
 * Keeps an ordered list of issues without duplicates and estimates the floppy space for saving
 * them; Add goes through Insert, so both share one duplicate and capacity check.
 */
#include "issuedata/engine/issue_selection.h"

#include <algorithm>

#include "issuedata/engine/issue_entry.h"

LONG ScopeKBytes(long count, bool margin) { return static_cast<LONG>(count * (margin ? 3 : 16)); }

// 100 price issues take 1600 KByte, and 1600 / 1400 + 1 gives 2 disks; exactly 1400 also gives 2.
int ScopeDisks(LONG kbytes) { return kbytes == 0 ? 0 : static_cast<int>(kbytes / 1400 + 1); }

bool IssueSelection::Add(WORD issue) { return Insert(Count(), issue); }

bool IssueSelection::Insert(int position, WORD issue) {
  if (Contains(issue) || Count() >= kMaxIssues) return false;
  issues_.insert(issues_.begin() + std::clamp(position, 0, Count()), issue);
  return true;
}

void IssueSelection::Remove(WORD issue) { std::erase(issues_, issue); }

bool IssueSelection::Contains(WORD issue) const { return std::find(issues_.begin(), issues_.end(), issue) != issues_.end(); }
