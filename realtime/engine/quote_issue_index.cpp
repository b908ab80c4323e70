#include "realtime/engine/quote_issue_index.h"

#include <algorithm>

#include "issuedata/engine/issue_table.h"

namespace {

std::uint32_t KeyOf(std::uint32_t code, std::uint32_t market) { return code << 3 | (market & 7u); }

}  // namespace

void QuoteIssueIndex::Rebuild() {
  const int count = std::clamp<int>(theIssueTable.IssueCount, 0, kMaxIssues);
  // Key and slot in one word, so that one sort orders by key and keeps slot order within a key.
  std::vector<std::uint64_t> pairs;
  pairs.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e != nullptr) pairs.push_back(std::uint64_t{KeyOf(e->code, e->Market())} << 16 | static_cast<std::uint64_t>(i));
  }
  std::sort(pairs.begin(), pairs.end());
  keys_.resize(pairs.size());
  issues_.resize(pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    keys_[k] = static_cast<std::uint32_t>(pairs[k] >> 16);
    issues_[k] = static_cast<WORD>(pairs[k] & 0xFFFF);
  }
  builtCount_ = count;
}

bool QuoteIssueIndex::Stale() const { return builtCount_ != theIssueTable.IssueCount; }

std::span<const WORD> QuoteIssueIndex::Find(std::int64_t code, int market) const {
  if (code < 0 || code > 0xFFFF || market < 0 || market > 7) return {};
  const auto [first, last] = std::equal_range(keys_.begin(), keys_.end(), KeyOf(static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(market)));
  return {issues_.data() + (first - keys_.begin()), static_cast<std::size_t>(last - first)};
}
