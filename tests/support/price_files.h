// Price files for the tests of windows that read them: rings of made-up bars written through the
// price library (the test program links it).
#pragma once

#include <gtest/gtest.h>

#include "libs/pricebase/pricebase.h"

// The i-th day after start, in months of 28 days (enough for dates in order).
inline LONG TestBarDate(LONG start, int i) {
  LONG y = start / 10000, m = start / 100 % 100, d = start % 100 + i;
  while (d > 28) d -= 28, ++m;
  while (m > 12) m -= 12, ++y;
  return y * 10000 + m * 100 + d;
}

// n bars a day apart from start, closing in a wave around base, with rising volumes.
inline PriceBlock TestPriceBars(int n, LONG start = 20240104, LONG base = 1000) {
  PriceBlock block{};
  block.count = static_cast<WORD>(n);
  for (int i = 0; i < n; ++i) {
    const LONG close = base + (i % 9) * 7 - 28;
    block.records[i] =
        PriceRecord{TestBarDate(start, i), close - 5, close + 12, close - 14, close, 1000.0f + 10.0f * i, 1.0f};
  }
  return block;
}

// Writes the ring at firstSlot (creating its file when it has none) with its control.
inline void WriteTestRing(const char* folder, BrandId id, const PriceBlock& block, int firstSlot = kDailyRingFirst) {
  PriceFileControl control{};
  if (PBS_ReadBrandPoint(folder, id, &control) != PBS_OK) {
    ASSERT_EQ(PBS_CreateEnptyFile(folder, id), PBS_OK);
  }
  ASSERT_EQ(PBS_WriteBrandDataSel(folder, id, &block, firstSlot), PBS_OK);
  LONG* ring = firstSlot == kDailyRingFirst ? &control.dayFirst
               : firstSlot == kWeeklyRingFirst ? &control.weekFirst : &control.monthFirst;
  ring[0] = block.count > 0 ? firstSlot : 0;
  ring[1] = block.count > 0 ? firstSlot + block.count - 1 : 0;
  ASSERT_EQ(PBS_WriteBrandPoint(folder, id, &control), PBS_OK);
}
