/*
 * Checks how the three rings of 190 slots are read and written. A ring's bars run from its first
 * slot to its last as the control names them, going from the ring's end back to its start, and a
 * pair of zeros means empty. Most tests let WriteRing lay out the slots and the control, then read
 * the ring back as a block.
 */
#include "tests/libs/pricebase/price_file_fixture.h"

TEST_F(PriceFileTest, RingThatWrapsReadsInDateOrder) {
  // For the daily ring the bars fill slots 185 to 190 and then 1 to 3, so the control says first
  // 185, last 3. A reader that only counted upward would find nothing.
  for (int ringFirst : {kDailyRingFirst, kWeeklyRingFirst, kMonthlyRingFirst}) {
    // Six bars at the ring's end, three more from its start: last lies before first.
    WriteRing(ringFirst, ringFirst + 184, 9, 20240101);
    PriceBlock block;
    ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, ringFirst), PBS_OK) << ringFirst;
    ASSERT_EQ(block.count, 9) << ringFirst;
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(block.records[i].date, 20240101 + i) << ringFirst;
      EXPECT_EQ(block.records[i].close, 100 + i) << ringFirst;
    }
  }
}

TEST_F(PriceFileTest, FullRingReadsFromFirstToTheSlotBeforeIt) {
  // Slots 300 to 380 take 81 bars and 191 to 299 the other 109, so the last slot ends up just
  // before the first. That pair means full, not empty.
  WriteRing(kWeeklyRingFirst, 300, 190, 20000101);
  PriceFileControl control;
  ASSERT_EQ(PBS_ReadBrandPoint(Root().c_str(), kIssue1301, &control), PBS_OK);
  EXPECT_EQ(control.weekFirst, 300);
  EXPECT_EQ(control.weekLast, 299);
  PriceBlock block;
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kWeeklyRingFirst), PBS_OK);
  ASSERT_EQ(block.count, 190);
  EXPECT_EQ(block.records[0].date, 20000101);
  // Dates are plain numbers here: 20000290 is no calendar day, and it must still come back as
  // stored.
  EXPECT_EQ(block.records[189].date, 20000101 + 189);
}

TEST_F(PriceFileTest, EmptyRingsAndSlotsReadAsEmpty) {
  WriteRing(kDailyRingFirst, 1, 2, 20240104);
  PBS_HANDLE h = OpenForWrite();
  PriceBlock block;
  // A stale count must be cleared even when the ring is empty.
  block.count = 7;
  EXPECT_EQ(PBS_ReadAppointData(h, &block, kMonthlyRingFirst), PBS_ERR_EMPTY);
  EXPECT_EQ(block.count, 0);
  PriceRecord record;
  PriceFileControl control;
  ASSERT_EQ(PBS_ReadDataRecord(h, &control, kControlSlot), PBS_OK);
  // An empty ring's last slot is 0, so passing it straight on must give "empty" and not a
  // parameter error.
  EXPECT_EQ(PBS_ReadDataRecord(h, &record, control.weekLast), PBS_ERR_EMPTY);  // slot 0
  // Slot 3 is inside the ring but was never filled.
  EXPECT_EQ(PBS_ReadDataRecord(h, &record, 3), PBS_ERR_EMPTY);
  ASSERT_EQ(PBS_ReadDataRecord(h, &record, control.dayLast), PBS_OK);
  EXPECT_EQ(record.date, 20240105);
  PBS_CloseFile(h);
}

TEST_F(PriceFileTest, WrittenBlockGoesLinearlyFromTheRingsFirstSlot) {
  ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_OK);
  PriceBlock block{};
  block.count = 3;
  for (int i = 0; i < 3; ++i) block.records[i] = Bar(20240201 + i, 500 + i);
  ASSERT_EQ(PBS_WriteBrandDataSel(Root().c_str(), kIssue1301, &block, kMonthlyRingFirst), PBS_OK);
  // Readers go by the control, so the pair has to name the slots just filled: 381 to 383.
  const PriceFileControl control{0, 0, 0, 0, kMonthlyRingFirst, kMonthlyRingFirst + 2, 0};
  ASSERT_EQ(PBS_WriteBrandPoint(Root().c_str(), kIssue1301, &control), PBS_OK);

  PBS_HANDLE h = OpenForWrite();
  PriceRecord record;
  // The third bar, with close 500 + 2, sits in the ring's third slot.
  ASSERT_EQ(PBS_ReadDataRecord(h, &record, 383), PBS_OK);
  EXPECT_EQ(record.close, 502);
  PBS_CloseFile(h);
  PriceBlock read;
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &read, kMonthlyRingFirst), PBS_OK);
  EXPECT_EQ(read.count, 3);
  EXPECT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &read, kDailyRingFirst), PBS_ERR_EMPTY);
}
