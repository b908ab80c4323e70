// The intraday files byte by byte from their layouts, for comparing what the store wrote (the
// 20-byte head, blocks of u16 first, u16 last and 800 records of u32 packed time and i32 price),
// and an issue's trade of today as the quote application leaves it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "issuedata/engine/issue_entry.h"

namespace realbytes {

inline std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
inline std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// Bits 0-5 minute, 6-10 hour, 11-15 day, 16-19 month, 20-31 year.
inline std::uint32_t Packed(unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi) {
  return y << 20 | mo << 16 | d << 11 | h << 6 | mi;
}

inline std::string Record(std::uint32_t time, std::int32_t price) {
  return Le32(time) + Le32(static_cast<std::uint32_t>(price));
}

inline std::string Head() { return std::string("DEDUVI REAL V1.0") + std::string(4, '\0'); }

// A block with the given records by 1-based slot; every other slot zero.
inline std::string Block(unsigned first, unsigned last, const std::map<int, std::string>& slots = {}) {
  std::string b = Le16(first) + Le16(last) + std::string(800 * 8, '\0');
  for (const auto& [slot, record] : slots) b.replace(4 + (slot - 1) * 8, 8, record);
  return b;
}

// The issue traded today at the time and price.
inline void TradeAt(IssueEntry& e, int day, int hour, int minute, LONG price) {
  e.status = ISSUE_HAS_QUOTE | ISSUE_TRADING;
  e.quoteDay = static_cast<WORD>(day);
  e.quoteTime = static_cast<WORD>(hour << 8 | minute);
  e.hasTime = 1;
  e.current = price;
}

}  // namespace realbytes
