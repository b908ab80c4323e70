/*
 * Pins down where price files live and what bytes they hold. The stored form is compared with a
 * hand-written listing in both directions, so a mistake made alike in writing and reading cannot
 * hide. The remaining tests cover the path built from an issue's code, a new file that appears
 * only at close, and names found on disk in another case.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/libs/pricebase/price_file_fixture.h"

namespace {

// A whole price file from a hand-written listing of "offset: bytes" lines; unlisted bytes are 0.
// Tests run in their source folder.
std::string FixtureFile(const std::string& name) {
  // The path is relative to the working directory. If the file is missing the test is marked
  // failed, but a file of zeros still comes back.
  std::ifstream in("../../data/pricebase/" + name);
  EXPECT_TRUE(in.is_open()) << name;
  std::string bytes(kPriceFileSize, '\0');
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string offset;
    fields >> offset;
    // The offset is read together with its colon, as in "1c:", and stoul stops at the colon,
    // giving 28.
    std::size_t at = std::stoul(offset, nullptr, 16);
    // Bytes go to consecutive offsets from there; at() throws when a listing runs past the file
    // size instead of writing outside the string.
    std::string byte;
    while (fields >> byte) bytes.at(at++) = static_cast<char>(std::stoi(byte, nullptr, 16));
  }
  return bytes;
}

}  // namespace

TEST_F(PriceFileTest, StoredBytesFollowTheLayout) {
  ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_OK);
  PBS_HANDLE h = OpenForWrite();
  // The fractions used here (1.5, 2.25, 0.5, 3.75) are exact in binary, so the bytes are fixed and
  // the values can later be compared with ==.
  const PriceRecord day1{20240104, 100, 120, 90, 110, 1.5f, 1.0f};
  const PriceRecord day2{20240105, 110, 130, 105, 125, 2.25f, 0.5f};
  const PriceRecord week{20240105, 100, 130, 90, 125, 3.75f, 1.0f};
  // Two daily bars in slots 1 and 2, and one weekly bar in slot 191, which is both first and last.
  // Slot 191 starts at byte 190 * 28 = 5320.
  const PriceFileControl control{1, 2, 191, 191, 0, 0, 0};
  ASSERT_EQ(PBS_WriteDataRecord(h, &day1, 1), PBS_OK);
  ASSERT_EQ(PBS_WriteDataRecord(h, &day2, 2), PBS_OK);
  ASSERT_EQ(PBS_WriteDataRecord(h, &week, 191), PBS_OK);
  ASSERT_EQ(PBS_WriteDataRecord(h, &control, kControlSlot), PBS_OK);
  ASSERT_EQ(PBS_CloseFile(h), PBS_OK);
  EXPECT_EQ(scratch_.Get("Dd10/Dd01301"), FixtureFile("Dd01301.hex"));
}

TEST_F(PriceFileTest, HandWrittenFileReadsBack) {
  std::filesystem::create_directory(scratch_ + "Dd10");
  scratch_.Put("Dd10/Dd01301", FixtureFile("Dd01301.hex"));
  PriceBlock block;
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kDailyRingFirst), PBS_OK);
  ASSERT_EQ(block.count, 2);
  EXPECT_EQ(block.records[1].date, 20240105);
  EXPECT_EQ(block.records[1].low, 105);
  EXPECT_EQ(block.records[1].volume, 2.25f);
  EXPECT_EQ(block.records[1].factor, 0.5f);
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kWeeklyRingFirst), PBS_OK);
  ASSERT_EQ(block.count, 1);
  EXPECT_EQ(block.records[0].volume, 3.75f);
  // The listing's monthly pair is 0, 0, which reads as an empty ring and not as damage.
  EXPECT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kMonthlyRingFirst), PBS_ERR_EMPTY);
}

TEST_F(PriceFileTest, FilesLiveInBucketsOf500Codes) {
  struct Case {
    BrandId id;
    const char* path;
  };
  // The folder is the code rounded down to a multiple of 500, without its last two digits: 1499
  // gives 1000 and "Dd10", 999 gives 500 and "Dd05". The file name takes the second id number and
  // then the code padded to four places with a blank, hence "Dd1 999".
  const Case cases[] = {{{1001, 0, 0}, "Dd10/Dd01001"}, {{1499, 2, 0}, "Dd10/Dd21499"},
                        {{1500, 3, 0}, "Dd15/Dd31500"}, {{9999, 5, 0}, "Dd95/Dd59999"},
                        {{999, 1, 0}, "Dd05/Dd1 999"}};
  for (const Case& c : cases) {
    ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), c.id), PBS_OK) << c.path;
    EXPECT_EQ(scratch_.Get(c.path).size(), kPriceFileSize) << c.path;
  }
  // The cases above use 0 to 5 as the second id number; 6 is refused.
  EXPECT_EQ(PBS_CreateEnptyFile(Root().c_str(), BrandId{1301, 6, 0}), PBS_ERR_PARAM);
}

// A new issue's file appears only when its handle closes, holding what was stored.
TEST_F(PriceFileTest, NewFileIsMadeWholeAtClose) {
  PBS_HANDLE h = PBS_INVALID_HANDLE;
  ASSERT_EQ(PBS_OpenNewBrandDataFile(Root().c_str(), kIssue1301, &h), PBS_OK);
  const PriceRecord bar = Bar(20261201, 250);
  ASSERT_EQ(PBS_WriteDataRecord(h, &bar, 1), PBS_OK);
  const PriceFileControl control{1, 1, 0, 0, 0, 0, 0};
  ASSERT_EQ(PBS_WriteDataRecord(h, &control, kControlSlot), PBS_OK);
  // Until the close nothing shows under the final name, so a reader cannot meet a half-filled
  // file.
  EXPECT_FALSE(scratch_.Has("Dd10/Dd01301"));
  ASSERT_EQ(PBS_CloseFile(h), PBS_OK);
  PriceBlock block{};
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kDailyRingFirst), PBS_OK);
  ASSERT_EQ(block.count, 1);
  EXPECT_EQ(block.records[0].close, 250);
  // A bad id is refused at the open, not left for the close to find.
  EXPECT_EQ(PBS_OpenNewBrandDataFile(Root().c_str(), BrandId{1301, 6, 0}, &h), PBS_ERR_PARAM);
}

TEST_F(PriceFileTest, ExistingNamesAreFoundInAnyCase) {
  // Folder and file both differ in case from the names the library builds.
  std::filesystem::create_directory(scratch_ + "dd10");
  scratch_.Put("dd10/DD01301", FixtureFile("Dd01301.hex"));
  PriceFileControl control;
  ASSERT_EQ(PBS_ReadBrandPoint(Root().c_str(), kIssue1301, &control), PBS_OK);
  EXPECT_EQ(control.weekFirst, 191);
  // Code 1002 falls into the same bucket, so it must join the existing "dd10" and not start a
  // "Dd10" beside it. The new file itself gets the library's own spelling.
  ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), BrandId{1002, 0, 0}), PBS_OK);
  EXPECT_TRUE(scratch_.Has("dd10/Dd01002"));
  EXPECT_FALSE(scratch_.Has("Dd10"));
}
