/*
 * Checks the files of weekly margin records, one file per issue, and the buffer they are read
 * into. Data goes either through one-call reads and writes or through a handle that is opened,
 * read, written and closed, with the file replaced at the close. A batch object holds back closed
 * files and writes them together. The tests fix the byte layout, the error for each kind of bad
 * file, the insert rules, the exclusion between writers and what a batch does when it is full.
 */
#include "libs/marginfile/marginfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

// This issue's file is Yd10/Yd01306: codes 1000 to 1499 share the folder Yd10.
constexpr BrandId kIssue{1306, 0, 0};

MarginRecord Week(LONG date, float sell = 10.0f, float buy = 20.0f) { return MarginRecord{date, sell, buy, 0}; }

// The dates are stored in the order given without going through the insert, so the caller must
// pass them sorted and no more than the capacity.
MarginFileBuffer BufferOf(const std::vector<LONG>& dates) {
  MarginFileBuffer b{};
  b.capacity = kMarginCapacity;
  for (LONG d : dates) b.records[b.count++] = Week(d);
  return b;
}

std::vector<LONG> DatesOf(const MarginFileBuffer& b) {
  std::vector<LONG> dates;
  for (int i = 0; i < b.count; ++i) dates.push_back(b.records[i].date);
  return dates;
}

class MarginFileTest : public ::testing::Test {
 protected:
  std::string Root() const { return scratch_.path() + "/"; }
  ScratchFolder scratch_;
};

}  // namespace

// The sizes add up to the whole file: 28 bytes of header, 190 records of 16 bytes and a 4-byte
// count make 28 + 3040 + 4 = 3072.
TEST_F(MarginFileTest, StoredBytesFollowTheLayout) {
  MarginFileBuffer b = BufferOf({20240105, 20240112});
  b.source = 29;
  b.countCopy = 2;
  b.unitFlags = MARGIN_UNIT_THOUSANDS;
  b.records[1] = MarginRecord{20240112, 1.5f, 2.0f, 0xA1B2C3D4};
  ASSERT_EQ(MGQ_OpenAndWriteData(Root().c_str(), kIssue, &b), MGQ_OK);

  const std::string bytes = scratch_.Get("Yd10/Yd01306");
  ASSERT_EQ(bytes.size(), 3072u);
  // Little-endian words: 0xBE is the capacity of 190, 0x1D the source 29, then the copied count 2
  // and the unit flag.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\xBE\x00\x1D\x00\x02\x00\x01\x00", 8));
  EXPECT_EQ(bytes.substr(28, 4), std::string("\xE9\xD6\x34\x01", 4));  // 20240105
  // The second record starts at 28 + 16 = 44 and holds the date, 1.5 and 2.0 as floats, and the
  // last word with its lowest byte first.
  EXPECT_EQ(bytes.substr(44, 16), std::string("\xF0\xD6\x34\x01\x00\x00\xC0\x3F\x00\x00\x00\x40\xD4\xC3\xB2\xA1", 16));
  // The count that governs the records stands at the very end, after all 190 slots, used or not.
  EXPECT_EQ(bytes.substr(3068, 4), std::string("\x02\x00\x00\x00", 4));

  MarginFileBuffer read{};
  ASSERT_EQ(MGQ_OpenAndReadData(Root().c_str(), kIssue, &read), MGQ_OK);
  // Comparing the raw bytes also covers the unused records, which are zero on both sides.
  EXPECT_EQ(std::memcmp(&read, &b, sizeof b), 0);
}

TEST_F(MarginFileTest, MissingEmptyAndDamagedFiles) {
  MarginFileBuffer b{};
  MGQ_HANDLE h;
  EXPECT_EQ(MGQ_OpenAndReadData(Root().c_str(), kIssue, &b), MGQ_ERR_NO_FILE);
  EXPECT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &h, MGQ_MODE_OPEN), MGQ_ERR_NO_FILE);

  // A created file that was never written holds no weeks, but it exists.
  ASSERT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &h, MGQ_MODE_CREATE), MGQ_OK);
  ASSERT_EQ(MGQ_CloseDataFile(h), MGQ_OK);
  // An empty file is reported apart from a missing one, and the buffer is still set up with its
  // capacity, ready for inserts.
  EXPECT_EQ(MGQ_OpenAndReadData(Root().c_str(), kIssue, &b), MGQ_ERR_EMPTY);
  EXPECT_EQ(b.capacity, kMarginCapacity);

  // A count beyond the 190 weeks the file holds.
  std::string bytes = scratch_.Get("Yd10/Yd01306");
  // Offset 3068 is the low byte of the count, and 0xBF makes it 191.
  bytes[3068] = '\xBF';
  scratch_.Put("Yd10/Yd01306", bytes);
  // The 7 is a marker: a read that fails on a damaged file must leave the caller's count alone.
  b.count = 7;
  EXPECT_EQ(MGQ_OpenAndReadData(Root().c_str(), kIssue, &b), MGQ_ERR_DAMAGED);
  EXPECT_EQ(b.count, 7);

  // At 3000 bytes the file is shorter than its fixed 3072, which the open itself detects.
  std::filesystem::resize_file(scratch_ + "Yd10/Yd01306", 3000);
  EXPECT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &h, MGQ_MODE_OPEN), MGQ_ERR_DAMAGED);
  // The unknown mode is reported ahead of the damage, although the file is still cut short here.
  EXPECT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &h, 1), MGQ_ERR_PARAM);
}

TEST_F(MarginFileTest, HandleWritesTheFileWholeAtClose) {
  const MarginFileBuffer first = BufferOf({20240105});
  ASSERT_EQ(MGQ_OpenAndWriteData(Root().c_str(), kIssue, &first), MGQ_OK);
  const std::string before = scratch_.Get("Yd10/Yd01306");
  MGQ_HANDLE h;
  ASSERT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &h, MGQ_MODE_OPEN), MGQ_OK);
  MarginFileBuffer b;
  ASSERT_EQ(MGQ_ReadAllData(h, &b), MGQ_OK);
  const MarginRecord week = Week(20240112);
  ASSERT_EQ(MGQ_InsertRecord(&b, &week), MGQ_OK);
  // The write is only held by the handle; the file on disk keeps its old bytes until the close.
  ASSERT_EQ(MGQ_WriteAllData(h, &b), MGQ_OK);
  MarginFileBuffer tooMany = b;
  // One week over the capacity is refused. The refusal must not disturb the good write before it,
  // whose two weeks are what the close stores.
  tooMany.count = 191;
  EXPECT_EQ(MGQ_WriteAllData(h, &tooMany), MGQ_ERR_PARAM);
  EXPECT_EQ(scratch_.Get("Yd10/Yd01306"), before);
  ASSERT_EQ(MGQ_CloseDataFile(h), MGQ_OK);
  // A closed handle is recognised and refused.
  EXPECT_EQ(MGQ_CloseDataFile(h), MGQ_ERR_HANDLE);
  ASSERT_EQ(MGQ_OpenAndReadData(Root().c_str(), kIssue, &b), MGQ_OK);
  EXPECT_EQ(DatesOf(b), (std::vector<LONG>{20240105, 20240112}));
}

TEST(MarginInsert, KeepsDateOrderReplacesTheSameWeekAndRefusesOlderThanAFullBuffer) {
  MarginFileBuffer b = BufferOf({20240105, 20240119});
  MarginRecord week = Week(20240112);
  ASSERT_EQ(MGQ_InsertRecord(&b, &week), MGQ_OK);
  // The same date replaces the record in place, so the count stays at three.
  week = Week(20240119, 99.0f);
  ASSERT_EQ(MGQ_InsertRecord(&b, &week), MGQ_OK);
  EXPECT_EQ(DatesOf(b), (std::vector<LONG>{20240105, 20240112, 20240119}));
  EXPECT_EQ(b.records[2].sell, 99.0f);

  std::vector<LONG> dates;
  // Dates run from 20000000 to 20001890 in steps of 10. Many are not calendar days, which does not
  // matter because the insert only compares them as numbers.
  for (int i = 0; i < kMarginCapacity; ++i) dates.push_back(20000000 + 10 * i);
  b = BufferOf(dates);
  const MarginFileBuffer full = b;
  // Older than everything in a full buffer: there is no room for it, and the buffer stays byte for
  // byte the same.
  week = Week(19991231);
  EXPECT_EQ(MGQ_InsertRecord(&b, &week), MGQ_ERR_TOO_OLD);
  EXPECT_EQ(std::memcmp(&b, &full, sizeof b), 0);
  // A newer week pushes the oldest out, so 20000010 moves to the front and the new week takes the
  // last slot, 189.
  week = Week(30000101);
  ASSERT_EQ(MGQ_InsertRecord(&b, &week), MGQ_OK);
  EXPECT_EQ(b.count, kMarginCapacity);
  EXPECT_EQ(b.records[0].date, 20000010);
  EXPECT_EQ(b.records[189].date, 30000101);
}

TEST_F(MarginFileTest, SecondHandleOnOneFileIsRefusedUntilTheFirstCloses) {
  const MarginFileBuffer first = BufferOf({20240105});
  ASSERT_EQ(MGQ_OpenAndWriteData(Root().c_str(), kIssue, &first), MGQ_OK);
  MGQ_HANDLE h;
  ASSERT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &h, MGQ_MODE_OPEN), MGQ_OK);
  MarginFileBuffer b{};
  ASSERT_EQ(MGQ_ReadAllData(h, &b), MGQ_OK);
  const MarginRecord week = Week(20240112);
  ASSERT_EQ(MGQ_InsertRecord(&b, &week), MGQ_OK);
  ASSERT_EQ(MGQ_WriteAllData(h, &b), MGQ_OK);

  const std::string before = scratch_.Get("Yd10/Yd01306");
  MGQ_HANDLE second;
  // While one handle is open, a second open, a create and a one-call write are all refused.
  // Otherwise two writers could each start from the same old content and one would lose the
  // other's week.
  EXPECT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &second, MGQ_MODE_OPEN), MGQ_ERR_OPEN);
  EXPECT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &second, MGQ_MODE_CREATE), MGQ_ERR_OPEN);
  EXPECT_EQ(MGQ_OpenAndWriteData(Root().c_str(), kIssue, &first), MGQ_ERR_OPEN);
  EXPECT_EQ(scratch_.Get("Yd10/Yd01306"), before);
  // A reader is not held up.
  EXPECT_EQ(MGQ_OpenAndReadData(Root().c_str(), kIssue, &b), MGQ_OK);

  // The close stores the first handle's week and releases the file for the next writer.
  ASSERT_EQ(MGQ_CloseDataFile(h), MGQ_OK);
  ASSERT_EQ(MGQ_OpenAndReadData(Root().c_str(), kIssue, &b), MGQ_OK);
  EXPECT_EQ(DatesOf(b), (std::vector<LONG>{20240105, 20240112}));
  ASSERT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kIssue, &second, MGQ_MODE_OPEN), MGQ_OK);
  EXPECT_EQ(MGQ_CloseDataFile(second), MGQ_OK);
}

// A batch keeps at most half the open-file limit's files: the close that finds it full writes what
// it keeps first. When that write fails, the file being closed is still kept, and written when the
// batch ends.
TEST_F(MarginFileTest, AFileClosedIntoAFullBatchWhoseWriteFailsIsStillWrittenAtTheEnd) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards.
  low.rlim_cur = 64;  // room for 32 kept files
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  const MarginFileBuffer weeks = BufferOf({20240105});
  std::filesystem::create_directories(Root() + "Yd10");
  // Code 1500 belongs to the folder Yd15, so locking Yd10 does not stop this file from being
  // written.
  const BrandId last{1500, 0, 0};  // in a bucket of its own
  SHORT failedWrite = MGQ_OK;
  {
    MarginFileBatch batch;
    // The 32 codes from 1000 to 1031 fill the batch exactly, and all of them belong to Yd10.
    for (WORD code = 1000; code < 1032; ++code) {
      ASSERT_EQ(MGQ_OpenAndWriteData(Root().c_str(), BrandId{code, 0, 0}, &weeks), MGQ_OK);
    }
    {
      // The lock lasts for this one write. It is the 33rd file, so its close first tries to write
      // the 32 kept ones into the locked folder and fails.
      const ReadOnlyFolder locked(Root() + "Yd10");
      failedWrite = MGQ_OpenAndWriteData(Root().c_str(), last, &weeks);
    }
    // The folder is writable again here, and the commit has the last file to write.
    EXPECT_EQ(batch.Commit(), MGQ_OK);
  }
  // The limit applies to the whole process, so it is put back before the results are checked.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_NE(failedWrite, MGQ_OK) << "the full batch's failed write is the close's result";
  EXPECT_FALSE(scratch_.Has("Yd10/Yd01000")) << "a file the failed write held is left old";
  MarginFileBuffer read{};
  ASSERT_EQ(MGQ_OpenAndReadData(Root().c_str(), last, &read), MGQ_OK) << "the file closed into the full batch is lost";
  EXPECT_EQ(DatesOf(read), std::vector<LONG>{20240105});
}
