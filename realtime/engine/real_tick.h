// One issue's intraday prices as the data file keeps them: a ring of 800 minute records.
#pragma once

#include "platform/win/types.h"

constexpr int kRealRingSize = 800;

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
static_assert(sizeof(RealBlock) == 6404);

struct RealTime {
  int year, month, day, hour, minute;
};

DWORD PackRealTime(const RealTime& t);
RealTime UnpackRealTime(DWORD packed);
// False for a record whose time is no valid date and time or whose price is negative: such a
// record is an empty slot for the chart and the dump list.
bool IsShownRecord(const RealTickRecord& r);
// The slot before `slot` in the ring, from 1 round to 800.
inline int PreviousRealSlot(int slot) { return slot > 1 ? slot - 1 : kRealRingSize; }
