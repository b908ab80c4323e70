// The market overview's universes: fifteen fixed groups of issues (all issues, five markets, nine
// ranges of codes), their labels, and how many issues of one are up, down, unchanged and not yet
// traded from the live quotes in the issue table.
#pragma once

#include "platform/win/types.h"

// A universe: bits 0-2 the market (0-3, 5; 7 all markets), bits 3-11 the code band (0 all codes,
// 8 << k the codes 1000(k+1) to 1000(k+1)+999).
using MarketUniverseKey = WORD;

constexpr int kMarketUniverseCount = 15;
// The universes in the order the overview shows them.
extern const MarketUniverseKey kMarketUniverseKeys[kMarketUniverseCount];

// Bits of the overview's view flags ("MktViewFlag").
namespace MarketView {
constexpr BYTE Pie = 0x01;    // clear: bars
constexpr BYTE List = 0x02;   // clear: one universe enlarged
constexpr BYTE Today = 0x04;  // change against today's open; clear: against the previous close
constexpr BYTE Count = 0x08;  // values as issue counts; clear: percentages
}  // namespace MarketView

struct MarketCounts {
  WORD up;
  WORD down;
  WORD same;  // traded, no change
  WORD idle;  // no trade yet (出来ず)
};

// The short label ("全銘柄", "東Ｍ", "3000番台") and the long name ("東Ｍ銘柄"); "" for a key that
// is no universe.
const char* MarketUniverseLabel(MarketUniverseKey key);
const char* MarketUniverseName(MarketUniverseKey key);

// Counts the quoted issues of the universe against the base the view flags choose. Skips empty
// slots, the two market pseudo-issues and aggregate entries. 1 when any count is non-zero; 0 with
// all counts zero otherwise, and for a band that is no universe.
int CountMarketUniverse(MarketUniverseKey key, MarketCounts* counts, BYTE viewFlags);
