// Finding an issue of the issue table by code and market.
#pragma once

#include <vector>

#include "platform/win/types.h"

// The index of the first issue with a code that has this code and market, or -1.
int FindCodedIssue(WORD code, BYTE market);

// The coded issues by code, for a job that looks up every line of a bulk file: made once from the
// table as it stands, it answers as FindCodedIssue does without a walk of the table per line.
class CodedIssueIndex {
 public:
  CodedIssueIndex();
  int Find(WORD code, BYTE market) const;

 private:
  std::vector<int> first_;  // by code: the first issue, -1 for none
  std::vector<int> next_;   // by issue: the next one of its code
};
