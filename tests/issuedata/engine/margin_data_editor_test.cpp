// The margin editor's data on hand-made margin files: the buffer of a missing file, the words the
// save marks (29 and the count), and the saves that must leave the file alone.
#include "issuedata/engine/margin_data_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "libs/marginfile/marginfile.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr BrandId kMarginIssue{1301, 0, 0};
// Where the file of issue 1301 lies below the root; the tests read its raw bytes from here.
constexpr const char* kFile = "Yd10/Yd01301";

// Reads a little-endian word. The casts to unsigned char keep a byte of 0x80 or more from being
// sign-extended and spoiling the other half.
WORD WordAt(const std::string& bytes, std::size_t offset) {
  return static_cast<WORD>(static_cast<unsigned char>(bytes[offset]) | static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

class MarginDataEditorTest : public ::testing::Test {
 protected:
  // Returns a temporary, so Root().c_str() is valid only within the call it is passed to.
  std::string Root() const { return folder.path() + "/"; }
  void WriteWeeks(std::initializer_list<MarginRecord> weeks, WORD unitFlags = 0) {
    MarginFileBuffer b{};
    b.capacity = kMarginCapacity;
    b.source = 1;
    b.unitFlags = unitFlags;
    // The count doubles as the write index, so the records land in the order given, and the caller
    // must pass them oldest first.
    for (const MarginRecord& r : weeks) b.records[b.count++] = r;
    ASSERT_EQ(MGQ_OpenAndWriteData(Root().c_str(), kMarginIssue, &b), MGQ_OK);
  }
  ScratchFolder folder;
};

TEST_F(MarginDataEditorTest, AnIssueWithoutAFileOpensEmptyAndAnAddCreatesItMarked) {
  MarginDataEditor editor(kMarginIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  EXPECT_EQ(editor.Buffer().capacity, kMarginCapacity);
  EXPECT_EQ(editor.Buffer().count, 0);
  ASSERT_EQ(editor.Insert(MarginRecord{20040109, 1500.0f, 2500.0f, 0}), MGQ_OK);
  ASSERT_EQ(editor.Save(Root().c_str()), 0);
  const std::string bytes = folder.Get(kFile);
  ASSERT_EQ(bytes.size(), kMarginFileSize);
  EXPECT_EQ(WordAt(bytes, 0), kMarginCapacity);
  // The save puts 29 in the word at offset 2, although the buffer started without a file;
  // WriteWeeks leaves a 1 in the source field instead.
  EXPECT_EQ(WordAt(bytes, 2), 29);
  EXPECT_EQ(WordAt(bytes, 4), 1);
}

TEST_F(MarginDataEditorTest, DeletingTheOnlyWeekSavesCountZeroMarked) {
  WriteWeeks({{20040109, 10.0f, 20.0f, 7}}, MARGIN_UNIT_THOUSANDS);
  MarginDataEditor editor(kMarginIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  EXPECT_EQ(editor.Buffer().unitFlags, MARGIN_UNIT_THOUSANDS);
  editor.Remove(0);
  ASSERT_EQ(editor.Save(Root().c_str()), 0);
  const std::string bytes = folder.Get(kFile);
  EXPECT_EQ(WordAt(bytes, 2), 29);
  EXPECT_EQ(WordAt(bytes, 4), 0);
  // The unit flag read from the file has to survive the save even when no week is left.
  EXPECT_EQ(WordAt(bytes, 6), MARGIN_UNIT_THOUSANDS);
  EXPECT_EQ(WordAt(bytes, 3068), 0);
}

TEST_F(MarginDataEditorTest, AnAddOlderThanAFullFileLeavesBufferAndFlag) {
  MarginFileBuffer full{};
  full.capacity = kMarginCapacity;
  // The dates run upward from 20000101 by plain addition, so some are not calendar days; here only
  // their order counts. Record 0 is the oldest, and 19990101 comes before it.
  for (int i = 0; i < kMarginCapacity; ++i) full.records[full.count++] = MarginRecord{20000000 + i + 101, 1, 1, 0};
  ASSERT_EQ(MGQ_OpenAndWriteData(Root().c_str(), kMarginIssue, &full), MGQ_OK);
  MarginDataEditor editor(kMarginIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  EXPECT_EQ(editor.Insert(MarginRecord{19990101, 1, 1, 0}), MGQ_ERR_TOO_OLD);
  // A refused insert must not mark the buffer as changed, and the oldest week must still be in
  // place.
  EXPECT_FALSE(editor.Changed());
  EXPECT_EQ(editor.Buffer().records[0].date, 20000101);
}

TEST_F(MarginDataEditorTest, SavesThatCannotWriteLeaveTheFileWhole) {
  WriteWeeks({{20040109, 10.0f, 20.0f, 0}, {20040116, 11.0f, 21.0f, 0}});
  const std::string before = folder.Get(kFile);
  MarginDataEditor editor(kMarginIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  editor.Replace(1, MarginRecord{20040116, 99.0f, 98.0f, 0});
  {
    // A second open handle on the same file makes the save fail at its open; it is closed again
    // before the next case.
    MGQ_HANDLE other = MGQ_INVALID_HANDLE;
    ASSERT_EQ(MGQ_OpenBrandDataFile(Root().c_str(), kMarginIssue, &other, MGQ_MODE_OPEN), MGQ_OK);
    EXPECT_EQ(editor.Save(Root().c_str()), MGQ_ERR_OPEN);
    MGQ_CloseDataFile(other);
  }
  {
    // With the folder read-only the save fails with some negative code, and the file must keep its
    // old bytes.
    ReadOnlyFolder locked(folder + "Yd10");
    EXPECT_LT(editor.Save(Root().c_str()), 0);
  }
  EXPECT_EQ(folder.Get(kFile), before);
  // An import writes the file meanwhile: the editor does not overwrite it.
  WriteWeeks({{20040109, 10.0f, 20.0f, 0}, {20040116, 11.0f, 21.0f, 0}, {20040123, 12.0f, 22.0f, 0}});
  const std::string imported = folder.Get(kFile);
  EXPECT_EQ(editor.Save(Root().c_str()), kMarginFileChangedMeanwhile);
  EXPECT_EQ(folder.Get(kFile), imported);
  // The edit is still unsaved after the refusal, so the editor goes on reporting it.
  EXPECT_TRUE(editor.Changed());
}

TEST(MarginFormats, LinesAndModifyFieldsByMagnitude) {
  char line[kMarginLineSize];
  FormatMarginLine(MarginRecord{20040109, 700.0f, 123456.0f, 0}, line);
  // Each balance takes ten columns after its comma: 700 has three blanks before and four behind,
  // 123456 has one before and three behind.
  EXPECT_STREQ(line, "20040109,   700    , 123456   ");
  struct Case {
    float value;
    const char* text;
  };
  // Padding and decimals follow the value: 250000 is filled to eight characters, 12.5 gets one
  // leading blank, and 1234.25 keeps both decimals with no blank.
  const Case cases[] = {{250000.0f, "  250000"}, {12.5f, " 12.5"}, {1234.25f, "1234.25"}, {54321.0f, "54321"}, {0.0f, "  0"}};
  for (const Case& c : cases) {
    char out[48];
    FormatMarginBalance(c.value, out);
    EXPECT_STREQ(out, c.text) << c.value;
  }
}

}  // namespace
