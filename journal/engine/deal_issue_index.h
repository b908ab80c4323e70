// The issues of the issue table by market and code, built at the start of a pass over all records
// so that each record finds its issue without walking the whole table (nothing is kept between
// passes).
#pragma once

#include <vector>

#include "journal/engine/deal_market.h"

class DealIssueIndex {
 public:
  explicit DealIssueIndex(const DealMarketData& market);
  // The first or the last issue index with the market and code in table order, -1 when none.
  int First(BYTE market, WORD code) const { return Find(Key(market, code)).first; }
  int Last(BYTE market, WORD code) const { return Find(Key(market, code)).last; }

 private:
  static constexpr DWORD kEmpty = 0xFFFFFFFF;
  struct Slot {
    DWORD key = kEmpty;
    int first = -1;
    int last = -1;
  };
  static DWORD Key(BYTE market, WORD code) { return static_cast<DWORD>(market) << 16 | code; }
  // The slot of the key, or the empty one where it would go (open addressing, linear probing).
  size_t SlotOf(DWORD key) const;
  const Slot& Find(DWORD key) const { return m_slots[SlotOf(key)]; }
  size_t Home(DWORD key) const { return (key * 2654435761u) & m_mask; }

  std::vector<Slot> m_slots;  // a power of two, at least twice the issues
  size_t m_mask = 0;
};
