// One issue's intraday prices as the data file keeps them: a ring of 800 minute records.
#pragma once

#include "platform/win/types.h"

constexpr int kRealRingSize = 800;
constexpr unsigned kRealFileHeadBytes = 20;  // the magic and 4 zero bytes before the blocks
constexpr unsigned kRealBlockBytes = 4 + kRealRingSize * 8;
constexpr char kRealMagic[] = "DEDUVI REAL V1.0";

// u32 packed time (bits 0-5 minute, 6-10 hour, 11-15 day, 16-19 month, 20-31 year), i32 price.
struct RealTickRecord {
  DWORD time;
  LONG price;
};
static_assert(sizeof(RealTickRecord) == 8);

// `first` and `last` are the 1-based slots of the oldest and newest record, both 0 while empty;
// slot k is records[k - 1].
struct RealBlock {
  WORD first;
  WORD last;
  RealTickRecord records[kRealRingSize];
};
static_assert(sizeof(RealBlock) == kRealBlockBytes);

// True when first and last both lie in 1..800 (a block in use) or are both 0 (an empty one);
// anything else is damage, and the block is read as empty.
inline bool IsSoundRing(WORD first, WORD last) {
  if (first == 0 || last == 0) return first == last;
  return first <= kRealRingSize && last <= kRealRingSize;
}

struct RealTime {
  int year, month, day, hour, minute;
};

DWORD PackRealTime(const RealTime& t);
RealTime UnpackRealTime(DWORD packed);
// False for a record whose time is no valid date and time or whose price is negative: such a
// record is an empty slot for the chart and the dump list.
bool IsShownRecord(const RealTickRecord& r);
// A tick writes its record before the block's ends, so a kill between the two leaves a record in
// the slot after `last` later than last's (newest): the ends are then moved on to it, dropping the
// oldest record it replaced in a full ring, as the tick would have left them.
void TakeInUnendedTick(WORD& first, WORD& last, const RealTickRecord& newest, const RealTickRecord& next);
// The slot before `slot` in the ring, from 1 round to 800.
inline int PreviousRealSlot(int slot) { return slot > 1 ? slot - 1 : kRealRingSize; }
