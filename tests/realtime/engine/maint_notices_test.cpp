/*
 * Checks reading and writing of the notice file: a 34-byte magic, a u16 count with its low byte
 * first, then records of 64 bytes. The reader is tried on files put together here by hand, so its
 * results do not depend on the writer. The writer's file is then read back and compared byte by
 * byte.
 */
#include "realtime/engine/maint_notices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string kMagic = "KORVAN MAINTE_INFOMATION_LIST V1.0";

std::string Count(int n) { return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }
std::string Records(int n) {
  std::string bytes;
  // Neighbouring records differ by their letter, so a shifted or swapped record fails the
  // comparison.
  for (int i = 0; i < n; ++i) bytes += std::string(64, static_cast<char>('a' + i % 26));
  return bytes;
}

// Damaged still hands over the whole records found, Foreign none. 0x4141 is a count of 16705, so
// 40 are kept; of 3 * 64 + 32 bytes the half record is dropped and 3 remain.
TEST(MaintNoticesTest, ReadGivesWholeRecordsUpToFortyAndNothingOfAForeignFile) {
  struct Case {
    const char* what;
    std::string bytes;
    NoticeRead result;
    std::size_t notices;
  } cases[] = {
      {"two notices", kMagic + Count(2) + Records(2), NoticeRead::Ok, 2},
      {"no notice", kMagic + Count(0), NoticeRead::Ok, 0},
      // A count beyond the capacity is damage; the notices that fit are kept.
      {"a count of 55", kMagic + Count(55) + Records(55), NoticeRead::Damaged, 40},
      // The magic has no terminator: what follows it (the count) is not part of the comparison.
      {"a count right after the magic", kMagic + Count(0x4141) + Records(40), NoticeRead::Damaged, 40},
      {"another last letter", kMagic.substr(0, 33) + "1" + Count(2) + Records(2), NoticeRead::Foreign, 0},
      {"the magic cut short", kMagic.substr(0, 20), NoticeRead::Foreign, 0},
      {"no count", kMagic, NoticeRead::Damaged, 0},
      {"three and a half of five", kMagic + Count(5) + Records(3) + std::string(32, 'z'), NoticeRead::Damaged, 3},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    folder.Put("MaintInf.dat", c.bytes);
    // Seven stale entries show that the reader replaces the vector's contents, also when it
    // reports Foreign or Damaged.
    std::vector<MaintInfoRecord> notices(7);
    EXPECT_EQ(ReadMaintNotices(folder + "MaintInf.dat", notices), c.result) << c.what;
    // Fatal on purpose: with fewer notices than expected the memcmp below would read past the
    // vector.
    ASSERT_EQ(notices.size(), c.notices) << c.what;
    if (c.notices > 0) {
      EXPECT_EQ(std::memcmp(notices.data(), c.bytes.data() + 36, c.notices * 64), 0) << c.what;
    }
  }
  std::vector<MaintInfoRecord> notices(1);
  EXPECT_EQ(ReadMaintNotices(folder + "missing.dat", notices), NoticeRead::Missing);
  EXPECT_TRUE(notices.empty());
}

TEST(MaintNoticesTest, WriteReplacesTheFileWholeAndAFailureKeepsTheOldOne) {
  ScratchFolder folder;
  const std::string path = folder + "MaintInf.dat";
  std::vector<MaintInfoRecord> notices(3);
  std::memcpy(notices.data(), Records(3).data(), 3 * 64);
  notices[1].code = 1301;
  ASSERT_TRUE(WriteMaintNotices(path, notices));
  std::vector<MaintInfoRecord> back;
  ASSERT_EQ(ReadMaintNotices(path, back), NoticeRead::Ok);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(std::memcmp(back.data(), notices.data(), 3 * 64), 0);
  EXPECT_EQ(folder.Get("MaintInf.dat").substr(0, 36), kMagic + Count(3));

  const std::string before = folder.Get("MaintInf.dat");
  {
    ReadOnlyFolder locked(folder.path());
    EXPECT_FALSE(WriteMaintNotices(path, std::vector<MaintInfoRecord>(1)));
  }
  EXPECT_EQ(folder.Get("MaintInf.dat"), before);
  // The old file must be the only one in the folder: the failed write leaves no partial file
  // beside it.
  EXPECT_EQ(folder.Count(), 1u);
}

}  // namespace
