/*
 * Finds a coded issue by code and market, either by walking the table or through chains built once
 * over the same range. The chains hold table indexes, so a CodedIssueIndex must be made again once
 * issues change places or slots are freed.
 */
#include "issuedata/engine/issue_lookup.h"

#include "issuedata/engine/issue_table.h"

namespace {

int CodedCount() {
  return theIssueTable.CodedIssueCount < theIssueTable.IssueCount ? theIssueTable.CodedIssueCount
                                                                   : theIssueTable.IssueCount;
}

}  // namespace

int FindCodedIssue(WORD code, BYTE market) {
  const int coded = CodedCount();
  for (int i = 0; i < coded; ++i) {
    const IssueEntry* entry = IssueEntryTable[i];
    if (entry && entry->code == code && entry->Market() == market) return i;
  }
  return -1;
}

CodedIssueIndex::CodedIssueIndex() : first_(0x10000, -1) {
  const int coded = CodedCount();
  next_.assign(coded > 0 ? static_cast<std::size_t>(coded) : 0, -1);
  // Going downwards and putting each issue at the head leaves every chain ascending: issues 3 and
  // 7 of one code give first_ 3 and next_[3] 7, so Find meets the lowest match first.
  for (int i = coded - 1; i >= 0; --i) {
    if (const IssueEntry* entry = IssueEntryTable[i]) {
      next_[static_cast<std::size_t>(i)] = first_[entry->code];
      first_[entry->code] = i;
    }
  }
}

int CodedIssueIndex::Find(WORD code, BYTE market) const {
  for (int i = first_[code]; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
    if (IssueEntryTable[i]->Market() == market) return i;
  }
  return -1;
}
