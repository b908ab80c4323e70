// One issue's analysis values for one bar kind and date.
#pragma once

#include "platform/win/types.h"

#include <cstddef>

constexpr int kBDAItemCount = 26;
constexpr int kBDAMaxEntries = 9999;

struct BDAEntry {
  // The stored part: the 376-byte record of the analysis data files.
  WORD code;
  BYTE market;  // 0-5, the low three bits of the flags
  BYTE reserved;
  LONG open;
  LONG high;
  LONG low;
  LONG close;        // item 1; -1 = no data
  float values[25];  // items 2..26 (values[k - 2]); item 2 is the volume
  BYTE valid[256];   // valid[k] = 1: item k holds a computed value
  // In memory only.
  WORD barKind;  // 0 daily, 1 weekly, 2 monthly
  DWORD date;    // YYYYMMDD
  BYTE highHit[256];
  BYTE lowHit[256];
  SHORT highHitCount;
  SHORT lowHitCount;

  float& Value(int item) { return values[item - 2]; }
  float Value(int item) const { return values[item - 2]; }
  float& Volume() { return values[0]; }
};

constexpr std::size_t kBDAEntryStoredSize = 376;

static_assert(offsetof(BDAEntry, market) == 2);
static_assert(offsetof(BDAEntry, open) == 4);
static_assert(offsetof(BDAEntry, high) == 8);
static_assert(offsetof(BDAEntry, low) == 12);
static_assert(offsetof(BDAEntry, close) == 16);
static_assert(offsetof(BDAEntry, values) == 20);
static_assert(offsetof(BDAEntry, values) + 4 * (26 - 2) == 16 + 4 * (26 - 1));
static_assert(offsetof(BDAEntry, valid) == 120);
static_assert(offsetof(BDAEntry, barKind) == kBDAEntryStoredSize);

// The 9999 entry slots, slot i for issue index i; null = no entry.
extern BDAEntry* g_BDAEntries[kBDAMaxEntries];
