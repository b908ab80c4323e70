// A fixture that fills the global issue table with a few issues and empties it again.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "issuedata/engine/issue_table.h"

struct TestIssue {
  WORD code;
  BYTE market;
  SHORT pctClose;
};

class IssueTableTest : public ::testing::Test {
 protected:
  // Makes the issues slots 0.. in order and lists them as the current group in the same order.
  void Fill(std::initializer_list<TestIssue> issues) {
    for (const TestIssue& t : issues) {
      const int index = theIssueTable.AddIssueSlot();
      ASSERT_NE(index, 65535);
      IssueEntry& e = *IssueEntryTable[index];
      e.code = t.code;
      e.flags = t.market;
      e.pctClose = t.pctClose;
      *CurrentGroupList[index] = GroupListEntry{static_cast<WORD>(index), 0};
    }
    theIssueTable.CurrentGroupCount = theIssueTable.IssueCount;
  }

  // The codes in the current group's display order.
  std::vector<WORD> ListedCodes() const {
    std::vector<WORD> codes;
    for (int pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) {
      codes.push_back(IssueEntryTable[CurrentGroupList[pos]->issueIndex]->code);
    }
    return codes;
  }

  void TearDown() override {
    for (int i = 0; i < kMaxIssues; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = 0;
    theIssueTable.CurrentGroupCount = 0;
    theIssueTable.CurrentGroupPos = 0;
  }
};
