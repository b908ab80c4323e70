/*
 * Builds bitmaps in memory with MakeBmp, runs them through CheckBmpFile and compares the verdict.
 * Sound bitmaps of several depths must pass; then one field at a time is damaged, and the verdict
 * must name that damage. The last test leaves memory for the disk and checks how ReadBmpFileBytes
 * finds a file and what it leaves in the caller's string when it fails.
 */
#include "app/engine/bmp_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/app/bmp_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

// Passes the byte count along with the pointer, since a bitmap holds zero bytes and its length
// can't be found from the text itself.
BmpCheck Check(const std::string& bytes, BmpInfoHeader* info = nullptr) {
  return CheckBmpFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, info);
}

TEST(BmpFileTest, WellFormedFilesOfEveryDepthPass) {
  // Each shape gives width, height, bits per pixel and, in one case, a colour count. A negative
  // height means rows stored top down. Several widths need padding: 5 pixels of 24 bits take 15
  // bytes, filled up to 16 because rows end on 4-byte boundaries.
  const BmpShape shapes[] = {{4, 3, 24}, {5, -2, 24}, {3, 3, 32}, {9, 2, 1}, {7, 2, 4}, {6, 2, 8, 2}, {3, 1, 16}};
  for (const BmpShape& shape : shapes) {
    BmpInfoHeader info{};
    EXPECT_EQ(Check(MakeBmp(shape), &info), BmpCheck::Ok) << shape.width << "x" << shape.height << " " << shape.bits;
    EXPECT_EQ(info.biWidth, shape.width);
  }
}

TEST(BmpFileTest, DamagedHeadersAreRefusedByTheirFirstFault) {
  const std::string good = MakeBmp({4, 3, 24});    // 54 + 3 rows of 12 bytes
  const std::string indexed = MakeBmp({6, 2, 8, 2});  // two colours in its table
  struct Case {
    const char* what;
    std::string base;
    std::function<void(std::string&)> damage;
    BmpCheck expected;
  };
  // PutLe takes an offset, a value and a width in bytes. The pixels of the good file take 36
  // bytes, so a stated image size of 35 is too small and 37 passes the end. In the indexed file
  // the colour table ends at 54 + 2 * 4 = 62, so pixels at 58 would overlap it.
  const Case cases[] = {
      {"shorter than the headers", good, [](std::string& s) { s.resize(53); }, BmpCheck::TooShort},
      {"no BM", good, [](std::string& s) { s[0] = 'P'; }, BmpCheck::NotBmp},
      {"reserved field in use", good, [](std::string& s) { PutLe(s, 6, 1, 2); }, BmpCheck::NotBmp},
      {"truncated file", good, [](std::string& s) { s.resize(s.size() - 1); }, BmpCheck::BadFileSize},
      {"stated size beyond the file", good, [](std::string& s) { PutLe(s, 2, 0x7FFFFFFF, 4); }, BmpCheck::BadFileSize},
      {"core header", good, [](std::string& s) { PutLe(s, 14, 12, 4); }, BmpCheck::BadInfoHeader},
      {"zero width", good, [](std::string& s) { PutLe(s, 18, 0, 4); }, BmpCheck::BadDimensions},
      {"negative width", good, [](std::string& s) { PutLe(s, 18, 0xFFFFFFFC, 4); }, BmpCheck::BadDimensions},
      {"zero height", good, [](std::string& s) { PutLe(s, 22, 0, 4); }, BmpCheck::BadDimensions},
      {"lowest height", good, [](std::string& s) { PutLe(s, 22, 0x80000000, 4); }, BmpCheck::BadDimensions},
      {"huge width", good, [](std::string& s) { PutLe(s, 18, 100000, 4); }, BmpCheck::BadDimensions},
      {"two planes", good, [](std::string& s) { PutLe(s, 26, 2, 2); }, BmpCheck::BadPlanes},
      {"seven bits", good, [](std::string& s) { PutLe(s, 28, 7, 2); }, BmpCheck::BadBitCount},
      {"run-length coded", good, [](std::string& s) { PutLe(s, 30, 1, 4); }, BmpCheck::Compressed},
      {"more colours than the depth", indexed, [](std::string& s) { PutLe(s, 46, 300, 4); }, BmpCheck::BadColorTable},
      {"more important colours than used", indexed, [](std::string& s) { PutLe(s, 50, 3, 4); },
       BmpCheck::BadColorTable},
      {"pixels inside the colour table", indexed, [](std::string& s) { PutLe(s, 10, 58, 4); },
       BmpCheck::BadPixelOffset},
      {"pixels at the end of the file", good, [](std::string& s) { PutLe(s, 10, static_cast<std::uint32_t>(s.size()), 4); },
       BmpCheck::BadPixelOffset},
      {"more rows than pixels", good, [](std::string& s) { PutLe(s, 22, 4, 4); }, BmpCheck::ShortPixels},
      {"image size below the rows", good, [](std::string& s) { PutLe(s, 34, 35, 4); }, BmpCheck::ShortPixels},
      {"image size beyond the file", good, [](std::string& s) { PutLe(s, 34, 37, 4); }, BmpCheck::ShortPixels},
  };
  for (const Case& c : cases) {
    // The damage goes into a copy, because the base text serves several cases.
    std::string bytes = c.base;
    c.damage(bytes);
    EXPECT_EQ(Check(bytes), c.expected) << c.what;
  }
}

TEST(BmpFileTest, ReadsWholeFilesAndRefusesMissingOnes) {
  ScratchFolder folder;
  const std::string bytes = MakeBmp({4, 3, 24});
  folder.Put("Query1.bmp", bytes);
  std::string read;
  // Names match in any letter case when the exact spelling is not there.
  EXPECT_TRUE(ReadBmpFileBytes(folder + "query1.BMP", &read));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(ReadBmpFileBytes(folder + "none.bmp", &read));
  // The string still held the bytes of the first read, so this shows that a failed read clears it.
  EXPECT_TRUE(read.empty());
}

}  // namespace
