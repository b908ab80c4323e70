// The issues picked for a save, a delete, a period delete or a past-data download of price or
// margin data, in the order the user placed them, and what saving them needs on floppy disks.
#pragma once

#include <vector>

#include "platform/win/types.h"

// The purpose bits of a scope or selection mode; bit 3 marks margin data.
constexpr WORD SCOPE_SAVE = 0;
constexpr WORD SCOPE_DELETE = 1;
constexpr WORD SCOPE_PERIOD_DELETE = 2;
constexpr WORD SCOPE_FETCH = 3;
constexpr WORD SCOPE_MARGIN = 8;

constexpr int ScopePurpose(WORD mode) { return mode & 7; }
constexpr bool ScopeIsMargin(WORD mode) { return (mode & SCOPE_MARGIN) != 0; }

// The KByte that count issues' files take: 16 each for price data, 3 for margin data.
LONG ScopeKBytes(long count, bool margin);
// The 1.44 MB floppy disks those KByte need: KByte / 1400 + 1, or 0 for none.
int ScopeDisks(LONG kbytes);

class IssueSelection {
 public:
  // Appends the issue: false when it is chosen already or 9999 are.
  bool Add(WORD issue);
  // Inserts the issue before position (at the end past it): false as for Add.
  bool Insert(int position, WORD issue);
  void Remove(WORD issue);
  void Clear() { issues_.clear(); }
  bool Contains(WORD issue) const;
  int Count() const { return static_cast<int>(issues_.size()); }
  const std::vector<WORD>& Issues() const { return issues_; }

 private:
  std::vector<WORD> issues_;
};
