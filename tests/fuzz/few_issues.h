// A small issue table for the readers that match what they read against issues: the two index
// slots, three coded issues of the first markets and one without a code, listed as the group.
#pragma once

#include "issuedata/engine/issue_table.h"
#include "platform/win/text.h"

namespace fuzz {

// Fills the table afresh (each input starts from the same table); the folders of theIssueTable
// point into `folder`.
inline void UseFewIssues(const std::string& folder) {
  CopyToZeroField(theIssueTable.SystemFolder, folder + "sys/");
  CopyToZeroField(theIssueTable.PriceFolder, folder + "price/");
  CopyToZeroField(theIssueTable.MarginFolder, folder + "margin/");
  CopyToZeroField(theIssueTable.IntradayFolder, folder + "real/");
  for (int i = 0; i < kMaxIssues; ++i) {
    if (IssueEntryTable[i] != nullptr) FreeIssueSlot(static_cast<SHORT>(i));
  }
  theIssueTable.IssueCount = 0;
  struct Issue {
    WORD code;
    BYTE market;
  } issues[] = {{1, 0}, {2, 0}, {1301, 0}, {7203, 0}, {9984, 1}, {0, 5}};
  for (const Issue& issue : issues) {
    const int index = theIssueTable.AddIssueSlot();
    IssueEntryTable[index]->code = issue.code;
    IssueEntryTable[index]->flags = issue.market;
    *CurrentGroupList[index] = GroupListEntry{static_cast<WORD>(index), 0};
  }
  theIssueTable.CountIssues();
  theIssueTable.CurrentGroupCount = theIssueTable.IssueCount;
  theIssueTable.CurrentGroupPos = 0;
}

}  // namespace fuzz
