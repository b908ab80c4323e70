/*
 * Checks how the price file calls fail: on a missing file, a damaged one, a refused write and a
 * close that cannot store its result. The tests work on one issue's file in a scratch folder,
 * spoil it from outside or pass bad arguments, then compare the code returned and the bytes on
 * disk. Writes through a handle stay in memory until PBS_CloseFile, so several tests read the file
 * before and after the close to see when it changed.
 */
#include <filesystem>

#include "tests/libs/pricebase/price_file_fixture.h"

namespace {

// Overwrites bytes of a stored file in place, as damage would.
void Patch(const std::string& path, long offset, const std::string& bytes) {
  // Opening with both in and out keeps the existing bytes; out alone would empty the file first.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int EntriesIn(const std::string& folder) {
  int n = 0;
  // The iterator does not descend, so a folder counts as one entry whatever it holds.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

}  // namespace

TEST_F(PriceFileTest, MissingFileIsMinus27Everywhere) {
  PBS_HANDLE h;
  PriceBlock block;
  PriceFileControl control{};
  const BrandId id = kIssue1301;
  EXPECT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &h, PBS_MODE_READ), PBS_ERR_NO_FILE);
  EXPECT_EQ(PBS_ReadBrandDataSel(Root().c_str(), id, &block, kDailyRingFirst), PBS_ERR_NO_FILE);
  // A failed read still sets the count, so a caller that ignores the code finds no bars.
  EXPECT_EQ(block.count, 0);
  EXPECT_EQ(PBS_ReadBrandPoint(Root().c_str(), id, &control), PBS_ERR_NO_FILE);
  EXPECT_EQ(control.dayFirst, 0);
  EXPECT_EQ(PBS_WriteBrandPoint(Root().c_str(), id, &control), PBS_ERR_NO_FILE);
  // The refused control write must not have made the bucket folder either.
  EXPECT_FALSE(scratch_.Has("Dd10"));
}

TEST_F(PriceFileTest, ControlOutsideItsRingIsDamagedUntilRewritten) {
  WriteRing(kDailyRingFirst, 1, 3, 20240104);
  // The daily ring's last slot now names a weekly slot.
  Patch(scratch_ + "Dd10/Dd01301", 570 * 28 + 4, std::string("\xC8\x00\x00\x00", 4));
  // Slots are 28 bytes and start at 1, so the control in slot 571 begins at 570 * 28 = 15960, and
  // its second LONG, dayLast, lies 4 bytes on. The patch stores 200 there, while the daily ring
  // covers slots 1 to 190.
  PriceBlock block;
  PriceFileControl control{};
  EXPECT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kDailyRingFirst), PBS_ERR_DAMAGED);
  EXPECT_EQ(block.count, 0);
  // The rings are judged separately: a bad daily pair leaves the weekly ring merely empty. Reading
  // the whole control fails, though, and hands back zeros instead of the bad slot.
  EXPECT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kWeeklyRingFirst), PBS_ERR_EMPTY);
  EXPECT_EQ(PBS_ReadBrandPoint(Root().c_str(), kIssue1301, &control), PBS_ERR_DAMAGED);
  EXPECT_EQ(control.dayLast, 0);

  // Writing a control does not need the stored one to be valid, which is how a damaged file is
  // repaired. The bars were never touched, so slots 1 to 3 read again.
  control = {1, 3, 0, 0, 0, 0, 0};
  ASSERT_EQ(PBS_WriteBrandPoint(Root().c_str(), kIssue1301, &control), PBS_OK);
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kDailyRingFirst), PBS_OK);
  EXPECT_EQ(block.count, 3);
}

TEST_F(PriceFileTest, FileOfAnotherSizeIsDamaged) {
  ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_OK);
  // One record short: even a write handle is refused, and the open must not pad the file back to
  // full size.
  std::filesystem::resize_file(scratch_ + "Dd10/Dd01301", kPriceFileSize - 28);
  const BrandId id = kIssue1301;
  PBS_HANDLE h;
  EXPECT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &h, PBS_MODE_READWRITE), PBS_ERR_DAMAGED);
  EXPECT_EQ(std::filesystem::file_size(scratch_ + "Dd10/Dd01301"), kPriceFileSize - 28);
}

TEST_F(PriceFileTest, RefusedWritesChangeNothing) {
  WriteRing(kDailyRingFirst, 1, 2, 20240104);
  const std::string before = scratch_.Get("Dd10/Dd01301");
  const BrandId id = kIssue1301;
  PBS_HANDLE reader;
  ASSERT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &reader, PBS_MODE_READ), PBS_OK);
  const PriceRecord bar = Bar(20240110);
  EXPECT_EQ(PBS_WriteDataRecord(reader, &bar, 3), PBS_ERR_READ_ONLY);
  PBS_CloseFile(reader);
  // The first close ends the handle, so a second one is an error and not a repeat.
  EXPECT_EQ(PBS_CloseFile(reader), PBS_ERR_HANDLE);

  PBS_HANDLE h = OpenForWrite();
  // Slot 191 is one past the daily ring. In the next control a first slot of 0 means an empty
  // ring, which cannot go with a last slot of 5.
  const PriceFileControl outside{1, 191, 0, 0, 0, 0, 0};
  const PriceFileControl halfEmpty{0, 5, 0, 0, 0, 0, 0};
  EXPECT_EQ(PBS_WriteDataRecord(h, &outside, kControlSlot), PBS_ERR_PARAM);
  EXPECT_EQ(PBS_WriteDataRecord(h, &halfEmpty, kControlSlot), PBS_ERR_PARAM);
  // The control slot takes a control and no bar, and 572 lies one past it, the last slot of the
  // file.
  EXPECT_EQ(PBS_WriteDataRecord(h, &bar, kControlSlot), PBS_ERR_PARAM);
  EXPECT_EQ(PBS_WriteDataRecord(h, &bar, 572), PBS_ERR_PARAM);
  PriceBlock tooMany{};
  tooMany.count = 191;
  EXPECT_EQ(PBS_WriteAppointData(h, &tooMany, kDailyRingFirst), PBS_ERR_PARAM);
  EXPECT_EQ(PBS_WriteAppointData(h, &tooMany, 2), PBS_ERR_PARAM);
  EXPECT_EQ(PBS_CloseFile(h), PBS_OK);
  EXPECT_EQ(scratch_.Get("Dd10/Dd01301"), before);
}

TEST_F(PriceFileTest, HandleWritesReachTheFileAtClose) {
  WriteRing(kDailyRingFirst, 1, 2, 20240104);
  const std::string before = scratch_.Get("Dd10/Dd01301");
  PBS_HANDLE h = OpenForWrite();
  const PriceRecord bar = Bar(20240109, 321);
  const PriceFileControl control{1, 3, 0, 0, 0, 0, 0};
  ASSERT_EQ(PBS_WriteDataRecord(h, &bar, 3), PBS_OK);
  ASSERT_EQ(PBS_WriteDataRecord(h, &control, kControlSlot), PBS_OK);
  // Both writes succeeded, yet the file is still the old one.
  EXPECT_EQ(scratch_.Get("Dd10/Dd01301"), before);
  ASSERT_EQ(PBS_CloseFile(h), PBS_OK);
  PriceBlock block;
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kDailyRingFirst), PBS_OK);
  ASSERT_EQ(block.count, 3);
  EXPECT_EQ(block.records[2].close, 321);
  EXPECT_EQ(EntriesIn(scratch_ + "Dd10"), 1);  // no temporary left beside it
}

TEST_F(PriceFileTest, FailedCloseIsReportedAndLeavesNoTemporary) {
  WriteRing(kDailyRingFirst, 1, 2, 20240104);
  PBS_HANDLE h = OpenForWrite();
  const PriceRecord bar = Bar(20240109);
  ASSERT_EQ(PBS_WriteDataRecord(h, &bar, 3), PBS_OK);
  // A folder with something in it takes the file's name, so the new file cannot replace it.
  std::filesystem::remove(scratch_ + "Dd10/Dd01301");
  std::filesystem::create_directories(scratch_ + "Dd10/Dd01301/inside");
  EXPECT_EQ(PBS_CloseFile(h), PBS_ERR_WRITE);
  // A failed close also uses up the handle, so it cannot be retried.
  EXPECT_EQ(PBS_CloseFile(h), PBS_ERR_HANDLE);
  // The one entry left is the folder put in the file's place.
  EXPECT_EQ(EntriesIn(scratch_ + "Dd10"), 1);
}
