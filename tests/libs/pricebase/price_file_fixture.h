// Scratch price folders and the helpers the price file tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "libs/pricebase/pricebase.h"
#include "tests/support/scratch_folder.h"

constexpr BrandId kIssue1301{1301, 0, 0};

inline PriceRecord Bar(LONG date, LONG close = 100, float volume = 1.0f) {
  return PriceRecord{date, close, close, close, close, volume, 1.0f};
}

// Appends one daily bar dated `date` through a write handle.
inline void AppendBar(PBS_HANDLE h, LONG date) {
  PriceFileControl control{};
  ASSERT_EQ(PBS_ReadDataRecord(h, &control, kControlSlot), PBS_OK);
  const LONG slot = control.dayLast + 1;
  const PriceRecord bar = Bar(date);
  ASSERT_EQ(PBS_WriteDataRecord(h, &bar, slot), PBS_OK);
  control.dayFirst = 1;
  control.dayLast = slot;
  ASSERT_EQ(PBS_WriteDataRecord(h, &control, kControlSlot), PBS_OK);
}

class PriceFileTest : public ::testing::Test {
 protected:
  // The price folder as the system passes it: ending in '/'.
  std::string Root() const { return scratch_.path() + "/"; }

  // Opens the issue's file read-write, failing the test when that does not work.
  PBS_HANDLE OpenForWrite(BrandId id = kIssue1301) {
    PBS_HANDLE handle = PBS_INVALID_HANDLE;
    EXPECT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &handle, PBS_MODE_READWRITE), PBS_OK);
    return handle;
  }

  // Writes bars into consecutive slots from `slot` on, wrapping inside the ring that starts at
  // `ringFirst`, and sets that ring's first and last slot.
  void WriteRing(int ringFirst, int firstSlot, int count, LONG firstDate) {
    ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_OK);
    PBS_HANDLE h = OpenForWrite();
    int slot = firstSlot;
    int last = slot;
    for (int i = 0; i < count; ++i) {
      const PriceRecord bar = Bar(firstDate + i, 100 + i);
      ASSERT_EQ(PBS_WriteDataRecord(h, &bar, slot), PBS_OK);
      last = slot;
      slot = slot == ringFirst + kPriceBlockCapacity - 1 ? ringFirst : slot + 1;
    }
    PriceFileControl control{};
    LONG* pair = ringFirst == kDailyRingFirst ? &control.dayFirst
                 : ringFirst == kWeeklyRingFirst ? &control.weekFirst : &control.monthFirst;
    pair[0] = firstSlot;
    pair[1] = last;
    ASSERT_EQ(PBS_WriteDataRecord(h, &control, kControlSlot), PBS_OK);
    ASSERT_EQ(PBS_CloseFile(h), PBS_OK);
  }

  ScratchFolder scratch_;
};
