/*
 * Writes dictionary files into a scratch folder, loads them through the shared issue table and
 * checks the issues, counts and group that result. Each market has its own file, mcode0.dat to
 * mcode5.dat, and ManagedMarkets decides which are read. Loading and telling are separate steps:
 * LoadDictionary returns a code and skips a damaged file, and ReportDamagedDictionaries, called
 * after it, shows the message and is expected to leave a copy. The last test checks the cleaning
 * of names by itself.
 */
#include "issuedata/engine/issue_dictionary.h"

#include <string>

#include "issue_table_fixture.h"
#include "issuedata/engine/dictionary_check.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "platform/win/text.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"

namespace {

// One stored record as the dictionary writer lays it out.
std::string Record(WORD code, const char* name, const char* reading, BYTE flags) {
  DictionaryFileRecord r;
  r.code = code;
  CopyToBlankField(r.name, name);
  CopyToBlankField(r.reading, reading);
  r.flags = flags;
  // The file holds the structure's bytes as they lie in memory, without header or separators, so
  // records can simply be joined together.
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

class DictionaryTest : public IssueTableTest {
 protected:
  void SetUp() override {
    // Bit n stands for market n, and bits 0 to 5 are all set here.
    theIssueTable.ManagedMarkets = 0x13F;
    folder_ = dir_.path() + "/";
  }
  DWORD Load() { return theIssueTable.LoadDictionary(folder_.c_str()); }

  ScratchFolder dir_;
  std::string folder_;
};

TEST_F(DictionaryTest, LoadsManagedMarketsInOrderWithCleanedTexts) {
  theIssueTable.ManagedMarkets = 0x12B;  // markets 0, 1, 3, 5; not 2
  dir_.Put("mcode0.dat", Record(1001, "平均株価", "ﾍｲｷﾝ", 0x00) + Record(7203, "ﾄﾖﾀ自　動車", "ﾄﾖﾀ ｼﾞﾄﾞｳｼｬ", 0x10));
  // The mixed case is deliberate: the file must be found whatever the case of its name.
  dir_.Put("MCode1.dat", Record(1301, "極洋", "ｷｮｸﾖｳ", 0x01));
  dir_.Put("mcode2.dat", Record(8000, "大証銘柄", "ﾀﾞｲｼｮｳ", 0x02));
  dir_.Put("mcode3.dat", "書き込みテスト");  // the writer's probe text only
  dir_.Put("mcode5.dat", Record(4000, "店頭", "ﾃﾝﾄｳ", 0x25));

  EXPECT_EQ(Load(), 0u);
  ASSERT_EQ(theIssueTable.IssueCount, 4);
  EXPECT_EQ(ListedCodes(), (std::vector<WORD>{1001, 7203, 1301, 4000}));
  const IssueEntry& toyota = *IssueEntryTable[1];
  EXPECT_EQ(Cp932Text(toyota.name), Cp932Text("自動車"));  // half-width and full-width blanks dropped
  EXPECT_EQ(Cp932Text(toyota.reading), Cp932Text("ﾄﾖﾀ"));   // cut at the first blank
  // Loading adds bit 0x08 to the stored flags: 0x10 becomes 0x18, and 0x25 of the last issue
  // becomes 0x2D.
  EXPECT_EQ(toyota.flags, 0x18);
  EXPECT_EQ(IssueEntryTable[3]->flags, 0x2D);
  // Counts are kept by market number. Market 2 has none because it is not managed, market 3
  // because its file holds only the probe text, which is no failure either.
  EXPECT_EQ(std::vector<WORD>(theIssueTable.MarketIssueCount, theIssueTable.MarketIssueCount + 6),
            (std::vector<WORD>{2, 1, 0, 0, 1, 0}));
  EXPECT_EQ(theIssueTable.CodedIssueCount, 4);
  EXPECT_EQ(theIssueTable.CurrentGroupCount, 4);
}

TEST_F(DictionaryTest, MissingFileFailsOnlyForMarketsZeroToThree) {
  struct Case {
    const char* missing;
    DWORD result;
    SHORT issues;
  };
  for (const Case& c : {Case{"mcode1.dat", DICT_LOAD_MISSING_FILE, 4}, Case{"mcode5.dat", 0, 4}}) {
    SCOPED_TRACE(c.missing);
    for (int market : {0, 1, 2, 3, 5}) {
      const std::string name = "mcode" + std::to_string(market) + ".dat";
      if (name != c.missing) dir_.Put(name, Record(static_cast<WORD>(2000 + market), "銘柄", "ﾒｲｶﾞﾗ", static_cast<BYTE>(market)));
    }
    // The first round leaves mcode5.dat in the folder, so the second has to remove it; skipping
    // the Put alone would not make it missing.
    std::filesystem::remove(dir_ + c.missing);
    // A missing file of market 1 gives the error code, yet the other four files are still loaded.
    EXPECT_EQ(Load(), c.result);
    EXPECT_EQ(theIssueTable.IssueCount, c.issues);
  }
}

TEST_F(DictionaryTest, CountsRecordsAndRefusesBadMarkets) {
  dir_.Put("mcode0.dat", Record(1001, "平均株価", "ﾍｲｷﾝ", 0) + Record(1002, "ＴＯＰＩＸ", "ﾄﾋﾟｯｸｽ", 0));
  // Negative results are not needed to tell files apart here: two whole records give 2, while an
  // absent file and a market number past 5 each have a code of their own.
  EXPECT_EQ(CountDictionaryRecords(folder_.c_str(), 0), 2);
  EXPECT_EQ(CountDictionaryRecords(folder_.c_str(), 1), DICT_CANNOT_OPEN);
  EXPECT_EQ(CountDictionaryRecords(folder_.c_str(), 6), DICT_BAD_MARKET);
  // A file longer than the table can hold is damaged, not a count that wraps.
  dir_.Put("mcode2.dat", std::string(30 * 10000, '\0'));
  // At 30 bytes a record the file holds 10000 records, one more than the 9999 slots of the table.
  EXPECT_EQ(CountDictionaryRecords(folder_.c_str(), 2), DICT_CANNOT_OPEN);
}

TEST_F(DictionaryTest, ReloadLeavesNoSlotAboveTheNewCount) {
  Fill({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  dir_.Put("mcode0.dat", Record(1001, "平均株価", "ﾍｲｷﾝ", 0));
  theIssueTable.ManagedMarkets = 0x01;
  EXPECT_EQ(Load(), 0u);
  EXPECT_EQ(theIssueTable.IssueCount, 1);
  // Three slots were in use before and one is now, so those from index 1 up must have been
  // released.
  EXPECT_EQ(IssueEntryTable[1], nullptr);
}

TEST_F(DictionaryTest, MarketsHoldingMoreThanTheTableTogetherAreRefusedWhole) {
  theIssueTable.ManagedMarkets = 0x03;
  // A previous load's table and group.
  dir_.Put("mcode0.dat", Record(1001, "平均株価", "ﾍｲｷﾝ", 0) + Record(7203, "トヨタ", "ﾄﾖﾀ", 0));
  dir_.Put("mcode1.dat", Record(1301, "極洋", "ｷｮｸﾖｳ", 0x01));
  ASSERT_EQ(Load(), 0u);
  ASSERT_EQ(theIssueTable.CurrentGroupCount, 3);
  // 5000 + 5000 records: each file fits the table, both together do not.
  std::string half[2];
  for (BYTE market : {0, 1}) {
    // The codes run from 1003 to 6002, all within range, so that only the total of 10000 can be
    // the cause of the refusal.
    for (int i = 0; i < 5000; ++i) half[market] += Record(static_cast<WORD>(1003 + i), "銘柄", "ﾒｲｶﾞﾗ", market);
  }
  dir_.Put("mcode0.dat", half[0]);
  dir_.Put("mcode1.dat", half[1]);
  // Too many issues give the same code as a missing file. Nothing of the old or new load may
  // remain, so the table, the group and the counts of every market are all checked for zero.
  EXPECT_EQ(Load(), DICT_LOAD_MISSING_FILE);
  EXPECT_EQ(theIssueTable.IssueCount, 0);
  EXPECT_EQ(theIssueTable.CodedIssueCount, 0);
  EXPECT_EQ(theIssueTable.CurrentGroupCount, 0);
  EXPECT_EQ(std::vector<WORD>(theIssueTable.MarketIssueCount, theIssueTable.MarketIssueCount + 6),
            std::vector<WORD>(6, 0));
  EXPECT_EQ(IssueEntryTable[0], nullptr);
}

// A file its writer cannot have made is not read as issues: the start names it and why, and keeps
// a copy, the file itself untouched.
TEST_F(DictionaryTest, ADamagedFileIsToldAtTheStartAndKeptNotRead) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const std::string toyota = Record(7203, "トヨタ", "ﾄﾖﾀ", 0x00);
  // The first two cases fail on size: 37 and 45 bytes are no multiple of 30. The others have whole
  // records and fail on their content, even when a sound record comes first.
  const Case cases[] = {
      {"a part record", toyota + "partial", "ファイルの大きさが銘柄の記録の長さに合いません"},
      {"random bytes", std::string("\x93\x1f\xa0\x07\x55", 5) + std::string(40, '\xee'), "ファイルの大きさが銘柄の記録の長さに合いません"},
      {"code 0", toyota + Record(0, "銘柄", "", 0x00), "範囲外の銘柄コードがあります"},
      {"code 10000", Record(10000, "銘柄", "", 0x00), "範囲外の銘柄コードがあります"},
      {"another market", toyota + Record(8000, "大証銘柄", "", 0x02), "他の市場の銘柄があります"},
  };
  theIssueTable.ManagedMarkets = 0x21;  // markets 0 and 5
  dir_.Put("mcode5.dat", Record(4000, "店頭", "ﾃﾝﾄｳ", 0x25));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the boxes of the previous case, so that the count of one below is this case's own.
    testhooks::Reset();
    dir_.Put("mcode0.dat", c.bytes);
    EXPECT_EQ(Load(), DICT_LOAD_MISSING_FILE);
    // Not even the sound first record of a damaged file is taken; market 5's issue still loads
    // although the result is an error.
    EXPECT_EQ(ListedCodes(), (std::vector<WORD>{4000}));
    // The answer is queued before the call that shows the box.
    testhooks::QueueButton(IDOK);
    ReportDamagedDictionaries();
    const auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(folder_ + "mcode0.dat"), std::string::npos) << Cp932ToUtf8(shown[0].text);
    EXPECT_NE(shown[0].text.find(c.reason), std::string::npos) << Cp932ToUtf8(shown[0].text);
    EXPECT_EQ(shown[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(dir_.Get("mcode0.dat"), c.bytes);
    EXPECT_EQ(dir_.Get("mcode0.dat.damaged"), c.bytes);
  }
  // A damaged file of market 5 fails no load, and is told all the same; a sound start tells nothing.
  dir_.Put("mcode0.dat", toyota);
  dir_.Put("mcode5.dat", Record(4000, "店頭", "ﾃﾝﾄｳ", 0x25) + "x");
  testhooks::Reset();
  EXPECT_EQ(Load(), 0u);
  testhooks::QueueButton(IDOK);
  ReportDamagedDictionaries();
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_NE(testhooks::ShownSoFar()[0].text.find("mcode5.dat"), std::string::npos);
  // The probe text is 14 bytes, no whole record, but must not be taken for damage.
  dir_.Put("mcode5.dat", "書き込みテスト");
  testhooks::Reset();
  EXPECT_EQ(Load(), 0u);
  ReportDamagedDictionaries();
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST(DictionaryText, NameKeepsDoubleByteCharactersOnly) {
  // Twelve bytes of field and a terminator.
  char out[13];
  // A lead byte cut off by the field's end is dropped, not half-copied.
  const char stored[12] = {'A', '\x93', '\xfa', '\x81', '\x40', ' ', '\x96', '{', 'b', ' ', ' ', '\x93'};
  // The bytes have to be read in pairs: 93 FA and 96 7B are kept, and the second byte of the
  // latter is an ASCII "{" that would be dropped if taken alone. The full-width blank 81 40 goes,
  // as do the single-byte characters.
  KeepFullWidthChars(out, stored, sizeof stored);
  EXPECT_EQ(Cp932Text(out), Cp932Text("日本"));
}

}  // namespace
