#include "realtime/engine/quote_issue_index.h"

#include <algorithm>

#include "issuedata/engine/issue_table.h"

namespace {

int SlotCount() { return std::clamp<int>(theIssueTable.IssueCount, 0, kMaxIssues); }

// A hash of every slot's code and market (FNV-1a), empty slots included.
std::uint64_t Fingerprint() {
  std::uint64_t hash = 14695981039346656037ull;
  for (int i = 0; i < SlotCount(); ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    const std::uint64_t key = e != nullptr ? (std::uint64_t{e->code} << 3 | e->Market()) + 1 : 0;
    hash = (hash ^ key) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

void QuoteIssueIndex::Rebuild() {
  const int count = SlotCount();
  first_.assign(0x10000, kNone);
  next_.assign(static_cast<std::size_t>(count), kNone);
  // From the last slot down, so that each code's chain runs in slot order.
  for (int i = count - 1; i >= 0; --i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e == nullptr) continue;
    next_[static_cast<std::size_t>(i)] = first_[e->code];
    first_[e->code] = static_cast<WORD>(i);
  }
  builtCount_ = count;
  builtFingerprint_ = Fingerprint();
}

void QuoteIssueIndex::Refresh() {
  if (Stale() || Fingerprint() != builtFingerprint_) Rebuild();
}

bool QuoteIssueIndex::Stale() const { return builtCount_ != theIssueTable.IssueCount; }
