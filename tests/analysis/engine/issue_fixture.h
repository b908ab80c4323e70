// A small issue table for the analysis tests: coded issues in slots 0.., the display list in
// slot order, everything freed when the fixture ends.
#pragma once

#include "issuedata/engine/issue_table.h"

#include <cstring>
#include <initializer_list>
#include <vector>

// One issue to create; current may be left out and is then 0.
struct FixtureIssue {
  WORD code;
  BYTE market;
  const char* name;
  LONG current = 0;
};

class IssueFixture {
 public:
  explicit IssueFixture(std::initializer_list<FixtureIssue> issues, const char* priceFolder = "")
      : IssueFixture(std::vector<FixtureIssue>(issues), priceFolder) {}
  // The table is global, so whatever an earlier user left is freed first. Display row and issue
  // slot share one index at the start, which lets tests name issues by their place in the list.
  explicit IssueFixture(const std::vector<FixtureIssue>& issues, const char* priceFolder = "") {
    Clear();
    for (const FixtureIssue& f : issues) {
      int index = theIssueTable.AddIssueSlot();
      IssueEntry* issue = IssueEntryTable[index];
      issue->code = f.code;
      // The market is stored as the whole flags value, so no other flag is set.
      issue->flags = f.market;
      std::strncpy(issue->name, f.name, sizeof issue->name - 1);
      issue->current = f.current;
      CurrentGroupList[index]->issueIndex = static_cast<WORD>(index);
    }
    // Every slot counts as a coded issue and is shown.
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
    theIssueTable.CurrentGroupCount = theIssueTable.IssueCount;
    theIssueTable.CurrentGroupPos = 0;
    std::strncpy(theIssueTable.PriceFolder, priceFolder, sizeof theIssueTable.PriceFolder - 1);
  }
  ~IssueFixture() { Clear(); }
  // A copy would clear the same global table a second time when it is destroyed.
  IssueFixture(const IssueFixture&) = delete;
  IssueFixture& operator=(const IssueFixture&) = delete;

  // The issue indexes of the display list, in display order.
  static std::vector<int> Rows() {
    std::vector<int> rows;
    for (int r = 0; r < theIssueTable.CurrentGroupCount; ++r) rows.push_back(CurrentGroupList[r]->issueIndex);
    return rows;
  }

 private:
  static void Clear() {
    // The slots are freed while IssueCount still tells how many there are; the counts may be
    // zeroed only afterwards.
    for (int i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = theIssueTable.CurrentGroupCount = 0;
    // -1 stands for no current row.
    theIssueTable.CurrentGroupPos = -1;
    theIssueTable.PriceFolder[0] = '\0';
  }
};
