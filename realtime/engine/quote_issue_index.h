// The issues of each code, so that a quote finds its issues without a scan of the whole table. It
// is a picture of the table when it was built: the caller checks every issue it names against the
// live table (code and market) before use, and a rebuild takes in what changed since.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/types.h"

class QuoteIssueIndex {
 public:
  // Takes the code of every issue slot below theIssueTable.IssueCount.
  void Rebuild();
  // Rebuilds when a slot's code or market, or the number of slots, changed since the last
  // rebuild: one pass over the table.
  void Refresh();
  // True when the table's issue count is not the one of the last rebuild.
  bool Stale() const;
  // Calls visit(slot) for every slot that held code at the last rebuild, in slot order; nothing
  // for a code outside 0-65535.
  template <class Visit>
  void ForEachOfCode(std::int64_t code, Visit visit) const {
    if (code < 0 || code > 0xFFFF || first_.empty()) return;
    for (WORD slot = first_[static_cast<std::size_t>(code)]; slot != kNone; slot = next_[slot]) visit(slot);
  }

 private:
  static constexpr WORD kNone = 0xFFFF;
  std::vector<WORD> first_;  // by code: the first slot of that code
  std::vector<WORD> next_;   // by slot: the next slot of the same code
  int builtCount_ = -1;
  std::uint64_t builtFingerprint_ = 0;
};
