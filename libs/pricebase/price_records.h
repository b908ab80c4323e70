// The records of a price-history file: the issue key, one bar, one ring read linearly and the
// control record that says which slots of each ring are in use.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// The 4-byte identity of an issue: code, market 0-5 and a zero byte.
struct BrandId {
  WORD code;
  BYTE market;
  BYTE zero;
};
static_assert(sizeof(BrandId) == 4);
static_assert(offsetof(BrandId, code) == 0);
static_assert(offsetof(BrandId, market) == 2);
static_assert(offsetof(BrandId, zero) == 3);

// One bar. A factor other than 1.0 marks a rights-off and applies to all older bars.
struct PriceRecord {
  LONG date;  // YYYYMMDD
  LONG open;
  LONG high;
  LONG low;
  LONG close;
  float volume;
  float factor;
};
static_assert(sizeof(PriceRecord) == 28);
static_assert(offsetof(PriceRecord, date) == 0);
static_assert(offsetof(PriceRecord, open) == 4);
static_assert(offsetof(PriceRecord, high) == 8);
static_assert(offsetof(PriceRecord, low) == 12);
static_assert(offsetof(PriceRecord, close) == 16);
static_assert(offsetof(PriceRecord, volume) == 20);
static_assert(offsetof(PriceRecord, factor) == 24);

constexpr int kPriceBlockCapacity = 190;

// One ring in ascending date order; the first `count` records are valid.
struct PriceBlock {
  PriceRecord records[kPriceBlockCapacity];
  WORD count;
  WORD spare;
};
static_assert(sizeof(PriceBlock) == 5324);
static_assert(offsetof(PriceBlock, count) == 5320);

// Slot 571 of a price file: first and last slot in use of the daily, weekly and monthly ring
// (0 and 0 for an empty ring).
struct PriceFileControl {
  LONG dayFirst;
  LONG dayLast;
  LONG weekFirst;
  LONG weekLast;
  LONG monthFirst;
  LONG monthLast;
  LONG spare;
};
static_assert(sizeof(PriceFileControl) == 28);
static_assert(offsetof(PriceFileControl, dayFirst) == 0);
static_assert(offsetof(PriceFileControl, dayLast) == 4);
static_assert(offsetof(PriceFileControl, weekFirst) == 8);
static_assert(offsetof(PriceFileControl, weekLast) == 12);
static_assert(offsetof(PriceFileControl, monthFirst) == 16);
static_assert(offsetof(PriceFileControl, monthLast) == 20);

// Slot numbers of a price file, counted from 1.
constexpr int kDailyRingFirst = 1;
constexpr int kWeeklyRingFirst = 191;
constexpr int kDailyRingLast = kWeeklyRingFirst - 1;
constexpr int kMonthlyRingFirst = 381;
// The first slot of the ring of bar kind 1 (weekly) or 2 (monthly); the daily ring's for any other.
constexpr int RingFirstSlot(int kind) {
  return kind == 1 ? kWeeklyRingFirst : kind == 2 ? kMonthlyRingFirst : kDailyRingFirst;
}
constexpr int kControlSlot = 571;
constexpr int kPriceFileSlots = 571;
constexpr std::size_t kPriceSlotSize = 28;
constexpr std::size_t kPriceFileSize = kPriceFileSlots * kPriceSlotSize;
