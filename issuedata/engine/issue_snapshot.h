// A copy of the issue table that a job works on while quotes keep arriving in the live table.
#pragma once

#include <vector>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/types.h"

// The copy of the issue table a bulk file is written from: the job works on it on the worker
// thread, and the marks it sets are applied to the live table when the job has ended.
struct IssueSnapshot {
  std::vector<IssueEntry> entries;
  WORD quoteDay = 0;

  // Copies the live table (user-interface thread).
  static IssueSnapshot TakeFromTable();
  // Gives the live issues the ISSUE_QUOTED_TODAY marks of the copy (user-interface thread).
  void ApplyQuotedMarks() const;
};
