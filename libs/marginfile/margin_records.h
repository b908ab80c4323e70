// The records of a margin-balance file: one week's balances and the whole file as one buffer.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// One week, dated by its Friday.
struct MarginRecord {
  LONG date;  // YYYYMMDD
  float sell;  // 売残
  float buy;   // 買残
  DWORD extra;  // carried along unchanged
};
static_assert(sizeof(MarginRecord) == 16);
static_assert(offsetof(MarginRecord, date) == 0);
static_assert(offsetof(MarginRecord, sell) == 4);
static_assert(offsetof(MarginRecord, buy) == 8);
static_assert(offsetof(MarginRecord, extra) == 12);

constexpr int kMarginCapacity = 190;
constexpr WORD MARGIN_UNIT_THOUSANDS = 0x0001;  // unitFlags bit 0: balances in thousands of shares

// One whole margin file, little-endian, records in ascending date order.
struct MarginFileBuffer {
  WORD capacity;   // 190 in every buffer built for a new file
  WORD source;     // 0 new and empty, 29 stored by the editor or the period delete, 1 imported
  WORD countCopy;  // the count again, set by the same writers
  WORD unitFlags;
  BYTE untouched[20];
  MarginRecord records[kMarginCapacity];
  WORD count;
  BYTE spare[2];
};
static_assert(sizeof(MarginFileBuffer) == 3072);
static_assert(offsetof(MarginFileBuffer, source) == 2);
static_assert(offsetof(MarginFileBuffer, countCopy) == 4);
static_assert(offsetof(MarginFileBuffer, unitFlags) == 6);
static_assert(offsetof(MarginFileBuffer, untouched) == 8);
static_assert(offsetof(MarginFileBuffer, records) == 28);
static_assert(offsetof(MarginFileBuffer, count) == 3068);
static_assert(offsetof(MarginFileBuffer, spare) == 3070);

constexpr std::size_t kMarginFileSize = sizeof(MarginFileBuffer);
