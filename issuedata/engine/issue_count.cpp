#include <algorithm>

#include "issuedata/engine/issue_table.h"

namespace {

// Coded issues by market and code; those without a code after them; removed ones (code 10000,
// market 7) come last of all.
DWORD TableOrderKey(const IssueEntry* issue) {
  if (issue->code == ISSUE_NO_CODE) return 0x70000;
  return DWORD{issue->Market()} << 16 | issue->code;
}

}  // namespace

void CIssueTable::CountIssues() {
  // The slots are dense from 0; a list entry belongs to its slot, so only the records move.
  DictionaryChanged();
  IssueEntry** const begin = IssueEntryTable;
  int count = IssueCount;
  std::stable_sort(begin, begin + count,
                   [](const IssueEntry* a, const IssueEntry* b) { return TableOrderKey(a) < TableOrderKey(b); });
  while (count > 0 && IssueEntryTable[count - 1]->code == ISSUE_DELETED_CODE) FreeIssueSlot(static_cast<SHORT>(--count));
  IssueCount = static_cast<SHORT>(count);
  UncodedIssueCount = 0;
  for (int element = 0; element < 6; ++element) MarketIssueCount[element] = 0;
  static constexpr int kElementOfMarket[6] = {0, 1, 2, 3, -1, 4};
  for (int i = 0; i < count; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    if (issue.code == ISSUE_NO_CODE) {
      ++UncodedIssueCount;
    } else if (issue.Market() < 6 && kElementOfMarket[issue.Market()] >= 0) {
      ++MarketIssueCount[kElementOfMarket[issue.Market()]];
    }
  }
  CodedIssueCount = static_cast<SHORT>(count - UncodedIssueCount);
}
