// The bars of one ring of an issue's price file, written for the analysis tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "libs/pricebase/pricebase.h"

// Writes block as the ring that starts at firstSlot (1 daily, 191 weekly, 381 monthly), creating
// the file when there is none.
inline void WriteRing(const std::string& root, BrandId id, const PriceBlock& block, int firstSlot) {
  PriceFileControl control{};
  if (PBS_ReadBrandPoint(root.c_str(), id, &control) == -27) {
    ASSERT_EQ(PBS_CreateEnptyFile(root.c_str(), id), 0);
  }
  ASSERT_EQ(PBS_WriteBrandDataSel(root.c_str(), id, &block, firstSlot), 0);
  // The ring's bars stand in its first slots; the control record names them.
  LONG* ring = firstSlot == 191 ? &control.weekFirst : firstSlot == 381 ? &control.monthFirst : &control.dayFirst;
  ASSERT_EQ(PBS_ReadBrandPoint(root.c_str(), id, &control), 0);
  ring[0] = firstSlot;
  ring[1] = firstSlot + block.count - 1;
  ASSERT_EQ(PBS_WriteBrandPoint(root.c_str(), id, &control), 0);
}
