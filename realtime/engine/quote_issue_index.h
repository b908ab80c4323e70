// The issues of each code and market, so that a quote finds its issues without a scan of the
// whole table. It is a picture of the table when it was built: every issue it names is checked
// again before use, and a rebuild takes in issues added since.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/win/types.h"

class QuoteIssueIndex {
 public:
  // Takes the code and market of every issue slot below theIssueTable.IssueCount.
  void Rebuild();
  // True when the table's issue count is not the one of the last rebuild.
  bool Stale() const;
  // The slots that held code and market at the last rebuild, in slot order; empty for a code
  // outside 0-65535.
  std::span<const WORD> Find(std::int64_t code, int market) const;

 private:
  std::vector<std::uint32_t> keys_;  // code << 3 | market, ascending
  std::vector<WORD> issues_;         // the slot of each key
  int builtCount_ = -1;
};
