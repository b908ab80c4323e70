// The issues one quote batch changed, handed by value to every view that refreshes.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

constexpr int kUpdatedIssueCapacity = 100;

struct UpdatedIssueList {
  WORD issue[kUpdatedIssueCapacity];  // issue indexes in the order the quotes were applied
  SHORT count;                        // entries used, 0-100
  WORD code[kUpdatedIssueCapacity];
  BYTE flag[kUpdatedIssueCapacity];
  char name[kUpdatedIssueCapacity][13];
};
static_assert(offsetof(UpdatedIssueList, count) == 200);
static_assert(offsetof(UpdatedIssueList, code) == 202);
static_assert(offsetof(UpdatedIssueList, flag) == 402);
static_assert(offsetof(UpdatedIssueList, name) == 502);
static_assert(sizeof(UpdatedIssueList) == 1802);
