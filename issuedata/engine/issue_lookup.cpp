#include "issuedata/engine/issue_lookup.h"

#include "issuedata/engine/issue_table.h"

int FindCodedIssue(WORD code, BYTE market) {
  const int coded = theIssueTable.CodedIssueCount;
  for (int i = 0; i < coded && i < theIssueTable.IssueCount; ++i) {
    const IssueEntry* entry = IssueEntryTable[i];
    if (entry && entry->code == code && entry->Market() == market) return i;
  }
  return -1;
}
