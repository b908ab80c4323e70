// The chart's own issue, whose code and unit flags choose the units the panes print.
#pragma once

#include "issuedata/engine/issue_table.h"

// The issue record at index in IssueEntryTable; nullptr when the index holds none.
inline const IssueEntry* ChartIssueEntry(WORD index) {
  return index < kMaxIssues ? IssueEntryTable[index] : nullptr;
}
