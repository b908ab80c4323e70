/*
 * Drives the trend-line store through its SB_ calls against a real file in a scratch folder, and
 * the chart's choice of lines from a record that was read back. A record goes from a built
 * TLineFileRec to the file under a key and a bar kind, then back into a second record that is
 * compared byte for byte. The file has to be created first, because writing to an absent one is
 * refused. Several tests also look at the raw file, either to pin its layout or to show that a
 * refused call left it unchanged.
 */
#include "libs/slantbook/slantbook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "libs/slantbook/chart_tlines.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr const char* kFile = "TLine.dat";
// The issue code sits in the upper 16 bits and the market in the lower ones: 7203 is 0x1C23, so
// this key is 0x1C230000.
constexpr DWORD kIssueA = TLineKey(7203, 0);
constexpr DWORD kIssueB = TLineKey(6758, 0);

// One issue's record as stored, written out byte by byte: two lines, count 2.
std::string HandWrittenRecord() {
  // 100 lines of 16 bytes take 1600 bytes, the count takes two more at offset 1600, and two spare
  // bytes end the record at 1604.
  std::string bytes(1604, '\0');
  // Numbers are little-endian: E9 D6 34 01 is 0x0134D6E9, or 20240105, and FB FF FF FF is -5. The
  // explicit length 16 is needed because the literal holds zero bytes, at which a plain conversion
  // would stop.
  bytes.replace(0, 16, std::string("\xE9\xD6\x34\x01\xD2\x04\x00\x00\xAD\xD7\x34\x01\xFB\xFF\xFF\xFF", 16));
  bytes.replace(16, 16, std::string("\x5A\xB3\x34\x01\xCD\x81\x01\x00\x2F\xB4\x34\x01\xE1\x10\x00\x00", 16));
  bytes.replace(1600, 2, std::string("\x02\x00", 2));
  return bytes;
}

TLineFileRec RecordOf(int count) {
  TLineFileRec rec{};
  rec.count = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    const LONG price = 1000 + i;
    rec.lines[i] = KChartTLine{static_cast<DWORD>(20240101 + i), price, static_cast<DWORD>(20240201 + i), -price};
  }
  return rec;
}

// Compares unused lines and spare bytes too, so both records must have been zeroed before they
// were filled.
bool SameRecord(const TLineFileRec& a, const TLineFileRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// GoogleTest builds a new fixture object for each test, so a test starts with its own scratch_ and
// must create the file itself if it needs one. The helpers fix folder and file name, leaving key,
// kind and record to vary.
class SlantbookTest : public ::testing::Test {
 protected:
  const char* Folder() const { return scratch_.path().c_str(); }
  int Write(DWORD key, int kind, const TLineFileRec& rec) const {
    return SB_OpenAndWriteData(Folder(), kFile, key, kind, &rec);
  }
  int Read(DWORD key, int kind, TLineFileRec& rec) const { return SB_OpenAndReadData(Folder(), kFile, key, kind, &rec); }
  ScratchFolder scratch_;
};

}  // namespace

TEST_F(SlantbookTest, RecordMatchesTheHandWrittenBytesInMemoryAndInTheFile) {
  const std::string fixture = HandWrittenRecord();
  TLineFileRec rec;
  // Copying the raw bytes over the struct checks its layout: a moved field or added padding would
  // shift the values expected below.
  std::memcpy(&rec, fixture.data(), sizeof rec);
  EXPECT_EQ(rec.count, 2);
  EXPECT_EQ(rec.lines[0].date1, 20240105u);
  EXPECT_EQ(rec.lines[0].price1, 1234);
  EXPECT_EQ(rec.lines[0].date2, 20240301u);
  EXPECT_EQ(rec.lines[0].price2, -5);
  EXPECT_EQ(rec.lines[1].date1, 20231002u);
  EXPECT_EQ(rec.lines[1].price1, 98765);
  EXPECT_EQ(rec.lines[1].date2, 20231215u);
  EXPECT_EQ(rec.lines[1].price2, 4321);

  ASSERT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_OK);
  EXPECT_EQ(scratch_.Get(kFile), std::string("TLIN\x01\x00\x00\x00", 8));
  ASSERT_EQ(Write(kIssueA, 1, rec), SB_OK);
  // Head, then one entry: key 7203 << 16 | market 0, bar kind 1, the record's own bytes.
  EXPECT_EQ(scratch_.Get(kFile), std::string("TLIN\x01\x00\x00\x00\x00\x00\x23\x1C\x01\x00\x00\x00", 16) + fixture);
}

TEST_F(SlantbookTest, RecordsReadBackByKeyAndBarKind) {
  // Filled beforehand so that the comparison below proves a failed read clears the caller's
  // record.
  TLineFileRec read = RecordOf(3);
  EXPECT_EQ(Read(kIssueA, 0, read), SB_NO_FILE);
  EXPECT_TRUE(SameRecord(read, TLineFileRec{}));
  EXPECT_EQ(Write(kIssueA, 0, RecordOf(1)), SB_NO_FILE);
  EXPECT_FALSE(scratch_.Has(kFile));

  ASSERT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_OK);
  EXPECT_EQ(Read(kIssueA, 0, read), SB_NO_RECORD);
  ASSERT_EQ(Write(kIssueA, 0, RecordOf(2)), SB_OK);
  ASSERT_EQ(Write(kIssueA, 2, RecordOf(100)), SB_OK);
  ASSERT_EQ(Write(kIssueB, 0, RecordOf(5)), SB_OK);
  ASSERT_EQ(Write(kIssueA, 0, RecordOf(4)), SB_OK);  // replaces the first record

  ASSERT_EQ(Read(kIssueA, 0, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(4)));
  ASSERT_EQ(Read(kIssueA, 2, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(100)));
  ASSERT_EQ(Read(kIssueB, 0, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(5)));
  // Both halves of the lookup must match: the same issue with another bar kind is absent, and so
  // is the same code in another market.
  EXPECT_EQ(Read(kIssueA, 1, read), SB_NO_RECORD);
  EXPECT_EQ(Read(TLineKey(7203, 1), 0, read), SB_NO_RECORD);
  // Four writes leave three entries because one replaced another. An entry is 8 bytes of key and
  // kind plus the 1604-byte record, so the file is 8 + 3 * 1612 = 4844 bytes.
  EXPECT_EQ(scratch_.Get(kFile).size(), 8u + 3 * 1612);

  // Whatever lies beyond the count is not stored.
  TLineFileRec stale = RecordOf(3);
  stale.count = 1;
  stale.spare[0] = 0x7F;
  ASSERT_EQ(Write(kIssueB, 1, stale), SB_OK);
  ASSERT_EQ(Read(kIssueB, 1, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(1)));

  // An existing file is not emptied by a second create, and no temporary is left behind.
  ASSERT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_OK);
  EXPECT_EQ(Read(kIssueB, 0, read), SB_OK);
  EXPECT_EQ(scratch_.Count(), 1u);
}

TEST_F(SlantbookTest, DamagedFileIsAReadErrorAndIsNeverOverwritten) {
  ASSERT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_OK);
  ASSERT_EQ(Write(kIssueA, 0, RecordOf(2)), SB_OK);
  const std::string good = scratch_.Get(kFile);
  // The first record starts at 16, after the 8-byte file head and the 8-byte entry head, and its
  // count follows 1600 bytes of lines.
  const std::size_t countAt = 16 + 1600;
  const std::size_t kindAt = 8 + 4;
  // Each case breaks one rule: head, version, a size of 8 plus whole entries, a count of at most
  // 100, or a bar kind from 0 to 2. The count 65535 would pass an upper limit check if it were
  // read as a signed 16-bit -1.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another file", "not a trend-line file"},
      {"wrong version", std::string(good).replace(4, 1, "\x02")},
      {"truncated", good.substr(0, good.size() - 1)},
      {"a byte more", good + "x"},
      {"101 lines", std::string(good).replace(countAt, 2, std::string("\x65\x00", 2))},
      {"65535 lines", std::string(good).replace(countAt, 2, std::string("\xFF\xFF", 2))},
      {"bar kind 3", std::string(good).replace(kindAt, 2, std::string("\x03\x00", 2))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scratch_.Put(kFile, c.bytes);
    TLineFileRec read = RecordOf(1);
    EXPECT_EQ(Read(kIssueA, 0, read), SB_ERR_DAMAGED);
    EXPECT_TRUE(SameRecord(read, TLineFileRec{}));
    // This issue has no record in the file, yet the answer is damage and not SB_NO_RECORD, so the
    // file has to be judged before the lookup result counts.
    EXPECT_EQ(Read(kIssueB, 0, read), SB_ERR_DAMAGED);
    EXPECT_EQ(Write(kIssueB, 0, RecordOf(1)), SB_ERR_DAMAGED);
    EXPECT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_ERR_DAMAGED);
    EXPECT_EQ(scratch_.Get(kFile), c.bytes);
  }
}

TEST_F(SlantbookTest, BadArgumentsAreRefusedWithoutTouchingTheFile) {
  ASSERT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_OK);
  const std::string before = scratch_.Get(kFile);
  TLineFileRec rec = RecordOf(1);
  TLineFileRec tooMany = RecordOf(100);
  // One more than the array holds; the count is set by hand because RecordOf(101) would write past
  // the array.
  tooMany.count = 101;
  EXPECT_EQ(Write(kIssueA, 0, tooMany), SB_ERR_PARAM);
  EXPECT_EQ(Write(kIssueA, 3, rec), SB_ERR_PARAM);
  EXPECT_EQ(Write(kIssueA, -1, rec), SB_ERR_PARAM);
  // This makes the market part 256, the same value that SB_OpenAndChangeMarket refuses as a
  // target.
  EXPECT_EQ(Write(kIssueA | 0x0100, 0, rec), SB_ERR_PARAM);
  EXPECT_EQ(SB_OpenAndWriteData(Folder(), kFile, kIssueA, 0, nullptr), SB_ERR_PARAM);
  EXPECT_EQ(Read(kIssueA, 3, rec), SB_ERR_PARAM);
  EXPECT_EQ(SB_OpenAndReadData(nullptr, kFile, kIssueA, 0, &rec), SB_ERR_PARAM);
  EXPECT_EQ(SB_CreateEmptyFile(Folder(), kFile, 0), SB_ERR_PARAM);
  EXPECT_EQ(scratch_.Get(kFile), before);
}

TEST_F(SlantbookTest, ChartTakesTheFirstTenLinesWhoseDatesAreBarDates) {
  ASSERT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_OK);
  ASSERT_EQ(Write(kIssueA, 0, RecordOf(12)), SB_OK);
  TLineFileRec read;
  ASSERT_EQ(Read(kIssueA, 0, read), SB_OK);
  ASSERT_EQ(read.count, 12);

  std::set<DWORD> barDates;
  for (int i = 0; i < 12; ++i) barDates.insert({20240101u + i, 20240201u + i});
  const auto isBarDate = [&](DWORD date) { return barDates.count(date) != 0; };
  KChartTLine table[kChartTLineCapacity] = {};
  // Starts as true so that the check below shows the call itself sets it to false.
  bool dropped = true;
  ASSERT_EQ(TakeChartTLines(read, isBarDate, table, dropped), 10);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(std::memcmp(table, read.lines, sizeof table), 0);

  // The second date of line 3 left the price data: that line goes, the eleventh does not step in.
  barDates.erase(20240204u);
  ASSERT_EQ(TakeChartTLines(read, isBarDate, table, dropped), 9);
  EXPECT_TRUE(dropped);
  EXPECT_EQ(table[2].date1, 20240103u);
  EXPECT_EQ(table[3].date1, 20240105u);
  EXPECT_EQ(table[8].date1, 20240110u);
}

TEST_F(SlantbookTest, DeletingAndMovingAnIssueTouchOnlyItsOwnRecords) {
  EXPECT_EQ(SB_OpenAndDeleteBrand(Folder(), kFile, kIssueA), SB_NO_FILE);
  EXPECT_EQ(SB_OpenAndChangeMarket(Folder(), kFile, kIssueA, 1), SB_NO_FILE);
  ASSERT_EQ(SB_CreateEmptyFile(Folder(), kFile, 10), SB_OK);
  const DWORD movedA = TLineKey(7203, 1);
  ASSERT_EQ(Write(kIssueA, 0, RecordOf(2)), SB_OK);
  ASSERT_EQ(Write(kIssueA, 2, RecordOf(3)), SB_OK);
  ASSERT_EQ(Write(movedA, 0, RecordOf(9)), SB_OK);  // the target market's own daily lines
  ASSERT_EQ(Write(movedA, 1, RecordOf(7)), SB_OK);  // and weekly ones
  ASSERT_EQ(Write(kIssueB, 0, RecordOf(5)), SB_OK);

  // The moved lines replace the target's of the same bar kinds; its other kinds stay.
  ASSERT_EQ(SB_OpenAndChangeMarket(Folder(), kFile, kIssueA, 1), SB_OK);
  TLineFileRec read;
  EXPECT_EQ(Read(kIssueA, 0, read), SB_NO_RECORD);
  ASSERT_EQ(Read(movedA, 0, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(2)));
  ASSERT_EQ(Read(movedA, 1, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(7)));
  ASSERT_EQ(Read(movedA, 2, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(3)));
  // The first move took the issue's records away from the old key, so repeating it finds nothing
  // to move.
  EXPECT_EQ(SB_OpenAndChangeMarket(Folder(), kFile, kIssueA, 1), SB_NO_RECORD);
  EXPECT_EQ(SB_OpenAndChangeMarket(Folder(), kFile, movedA, 256), SB_ERR_PARAM);

  const std::string before = scratch_.Get(kFile);
  EXPECT_EQ(SB_OpenAndDeleteBrand(Folder(), kFile, kIssueA), SB_NO_RECORD);
  EXPECT_EQ(scratch_.Get(kFile), before);
  ASSERT_EQ(SB_OpenAndDeleteBrand(Folder(), kFile, movedA), SB_OK);
  for (int kind = 0; kind <= 2; ++kind) EXPECT_EQ(Read(movedA, kind, read), SB_NO_RECORD);
  ASSERT_EQ(Read(kIssueB, 0, read), SB_OK);
  EXPECT_TRUE(SameRecord(read, RecordOf(5)));
  // Only the other issue's single entry remains, so the file shrinks to 1620 bytes when records
  // are deleted.
  EXPECT_EQ(scratch_.Get(kFile).size(), 8u + 1612);
}
