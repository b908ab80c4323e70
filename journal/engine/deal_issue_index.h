// The issues of the issue table by market and code, so that each record of a pass over all records
// finds its issue without walking the whole table. The journal keeps one between passes and loads:
// it is built again only when the table's issues may have changed.
#pragma once

#include <vector>

#include "journal/engine/deal_market.h"

class DealIssueIndex {
 public:
  // Brings the index up to the market's issues: built again when it is another market, the issue
  // count or the market's revision changed, or the market keeps no revision.
  void Follow(const DealMarketData& market);
  // The first and the last issue index with a market and code in table order, both -1 when none.
  struct Matches {
    int first = -1;
    int last = -1;
  };
  const Matches& Find(BYTE market, WORD code) const { return m_slots[SlotOf(Key(market, code))].matches; }
  int First(BYTE market, WORD code) const { return Find(market, code).first; }
  int Last(BYTE market, WORD code) const { return Find(market, code).last; }

 private:
  static constexpr DWORD kEmpty = 0xFFFFFFFF;
  struct Slot {
    DWORD key = kEmpty;
    Matches matches;
  };
  void Build(const DealMarketData& market);
  static DWORD Key(BYTE market, WORD code) { return static_cast<DWORD>(market) << 16 | code; }
  // The slot of the key, or the empty one where it would go (open addressing, linear probing).
  // Inline: every record of a pass looks its issue up.
  size_t SlotOf(DWORD key) const {
    size_t at = Home(key);
    while (m_slots[at].key != kEmpty && m_slots[at].key != key) at = (at + 1) & m_mask;
    return at;
  }
  size_t Home(DWORD key) const { return (key * 2654435761u) & m_mask; }

  std::vector<Slot> m_slots;  // a power of two, at least twice the issues
  size_t m_mask = 0;
  // What the index was built from.
  const DealMarketData* m_market = nullptr;
  int m_count = -1;
  DWORD m_revision = 0;
};
