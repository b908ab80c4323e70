// The maintenance engine without its dialogs: the error-list import, the maintenance notices, the
// list line, typed codes and the dictionary save on a full disk.
#include "issuedata/engine/brand_maint.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "issuedata/engine/issue_dictionary.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/issuedata/engine/maint_tree_fixture.h"
#include "tests/support/cp932_printer.h"

namespace {

// Starts each test with five dictionary issues in markets 0, 1 and 5, each with an unchanged edit
// record. They take records 0 to 4, so the first record a test adds is number 5.
class BrandMaintTest : public MaintTreeTest {
 protected:
  void SetUp() override {
    MaintTreeTest::SetUp();
    PutDictionary(0, {{1001, "平均株価", "", 0x08}, {6758, "ソニー", "ｿﾆｰ", 0x08}, {7203, "トヨタ", "ﾄﾖﾀ", 0x08}});
    PutDictionary(1, {{1301, "極洋", "ｷｮｸﾖｳ", 0x09}});
    PutDictionary(2, {});
    PutDictionary(3, {});
    PutDictionary(5, {{4751, "サイバー", "ｻｲﾊﾞｰ", 0x0D}});
    LoadTable();
    ASSERT_EQ(theIssueTable.IssueCount, 5);
    for (int i = 0; i < theIssueTable.IssueCount; ++i) {
      ASSERT_NE(maint_.NewRecordFromIssue(static_cast<SHORT>(i), BRAND_UNCHANGED), kNoRecord);
    }
  }

  // The code and market must belong to an existing record, since the found index is used directly.
  // The lookup goes by the current code, so keep the reference if the test is about to change that
  // code.
  BrandEditRecord& RecordOf(WORD code, BYTE market) { return *maint_.records[maint_.FindRecord(code, market)]; }

  CBrandMaint maint_{0};
};

}  // namespace

TEST_F(BrandMaintTest, ErrorListTakesTheNewestDateOnlyAndSkipsDamagedRecords) {
  IssueEntryTable[IssueOf(7203, 0)]->status |= ISSUE_QUOTED_TODAY;  // quoted: never an error issue
  const std::string history =
      " 20240110, 東１, 6758, ソニー      \r\n"   // an older date: not read
      " 20240111, 東１, 7203, トヨタ      \r\n"   // quoted today
      " 20240111, 東２, 1301, 極洋        \r\n"   // marked
      " 20240111, 東１, 12x4, 何か        \r\n"   // damaged: skipped
      " 20240111, ＪＱ, ????, サイバー    \r\n"   // the name exists in that market
      " 20240111, 東１, ????, 新顔        \r\n"   // registered without a code
      " 20240111, ＨＣ, ????, 店頭        \r\n";  // a market that is not managed
  root_.Put("SysDt/ErrBrand.dat", history);
  maint_.ImportErrorList();

  EXPECT_EQ(RecordOf(6758, 0).state, BRAND_UNCHANGED);
  EXPECT_EQ(RecordOf(7203, 0).state, BRAND_UNCHANGED);
  EXPECT_EQ(RecordOf(1301, 1).state, BRAND_ERROR);
  // Five records from SetUp plus one: the damaged line, the uncoded name already known in its
  // market and the unmanaged market add none.
  ASSERT_EQ(maint_.recordCount, 6);
  const BrandEditRecord& added = *maint_.records[5];
  EXPECT_EQ(added.code, ISSUE_NO_CODE);
  EXPECT_EQ(Cp932Text(added.name), Cp932Text("新顔"));
  EXPECT_EQ(added.Market(), 0);
  EXPECT_EQ(added.state, BRAND_ERROR);
  EXPECT_EQ(theIssueTable.IssueCount, 6);
  EXPECT_EQ(theIssueTable.UncodedIssueCount, 1);
  // The import adds the issue to the live table as well, and liveIndex ties the new record to that
  // slot.
  EXPECT_EQ(IssueEntryTable[added.liveIndex]->code, ISSUE_NO_CODE);
  // Read newest first: the new issue, then the marked one.
  ASSERT_EQ(maint_.errorRowCount, 2);
  EXPECT_EQ(maint_.errorRows[0], 5);
  EXPECT_EQ(maint_.errorRows[1], maint_.FindRecord(1301, 1));
}

TEST_F(BrandMaintTest, NoticesResolveIssuesWithoutACodeByTheirKind) {
  // Four issues without a code, each met by one kind of notice.
  const auto uncoded = [&](const char* name, BYTE market) {
    const int slot = theIssueTable.AddIssueSlot();
    IssueEntryTable[slot]->code = ISSUE_NO_CODE;
    IssueEntryTable[slot]->flags = market;
    std::strcpy(IssueEntryTable[slot]->name, name);
    // The slot is filled by hand, so the count of issues without a code has to be raised by hand
    // too.
    ++theIssueTable.UncodedIssueCount;
    // Hands out the address of the record itself. The test uses these pointers after adding more
    // records, so a record must stay in place while others are created.
    return &*maint_.records[maint_.NewRecordFromIssue(static_cast<SHORT>(slot), BRAND_ERROR)];
  };
  BrandEditRecord* listed = uncoded("上場株", 0);
  IssueEntryTable[listed->liveIndex]->current = 1200000;  // over 999999: units 1 and 100
  BrandEditRecord* moved = uncoded("極洋", 0);
  BrandEditRecord* renamed = uncoded("ソニーＧ", 0);
  BrandEditRecord* delisted = uncoded("廃止株", 5);
  BrandEditRecord* untouched = uncoded("無関係", 0);
  // The file lies under the old market, so the test can see whether the market change takes it
  // along.
  PutDataFile(PriceFilePath(1301, 1), "P1301");
  maint_.notices = {
      {2222, "上場株", "", "ｼﾞｮｳｼﾞｮｳ", 0, NOTICE_NEW_LISTING},
      {1301, "極洋", "東証１部へ", "", 2, NOTICE_MARKET_CHANGE},
      {6758, "ソニー", "ソニーＧ", "ｿﾆｰｸﾞﾙｰﾌﾟ", 1, NOTICE_NAME_CHANGE},
      {9999, "廃止株", "", "", 0, NOTICE_DELISTING},
  };
  maint_.ApplyNotices();

  EXPECT_EQ(listed->code, 2222);
  EXPECT_EQ(Cp932Text(listed->reading), Cp932Text("ｼﾞｮｳｼﾞｮｳ"));
  EXPECT_EQ(listed->state, BRAND_CHANGED);
  // 0x08 with the market in the low bits, here 0, is what a dictionary issue of this market
  // carries; the two unit bits come on top because of the high price.
  EXPECT_EQ(listed->flags, 0x08 | ISSUE_VOLUME_UNIT_ONE | ISSUE_PRICE_UNIT_100);

  // The record without a code takes over code and reading from the market 1 record and points back
  // to it through oldIndex, while the old record stays behind as merged.
  EXPECT_EQ(moved->state, BRAND_TAKES_OVER);
  EXPECT_EQ(moved->code, 1301);
  EXPECT_EQ(Cp932Text(moved->reading), Cp932Text("ｷｮｸﾖｳ"));
  EXPECT_EQ(moved->oldIndex, IssueOf(1301, 1));
  EXPECT_EQ(RecordOf(1301, 1).state, BRAND_MERGED);
  // The bytes are now under market 0 and gone from market 1, so the file was moved and not copied.
  EXPECT_EQ(Read(PriceFilePath(1301, 0)), "P1301");
  EXPECT_EQ(Read(PriceFilePath(1301, 1)), "(missing)");

  // This record bears the new name, so the notice is matched by that name, while the code comes
  // from the issue with the old one.
  EXPECT_EQ(renamed->state, BRAND_TAKES_OVER);
  EXPECT_EQ(renamed->code, 6758);
  EXPECT_EQ(renamed->Market(), 0);
  // Both records now have code 6758 in market 0. The lookup has to return the original one, which
  // is merged, and not the one taking over.
  EXPECT_EQ(RecordOf(6758, 0).state, BRAND_MERGED);

  EXPECT_EQ(delisted->state, BRAND_DELETED);
  // An issue that no notice names keeps its error state and stays without a code.
  EXPECT_EQ(untouched->state, BRAND_ERROR);
  EXPECT_EQ(untouched->code, ISSUE_NO_CODE);
}

TEST_F(BrandMaintTest, MarketTextIsMatchedOnCharacterBoundariesOnly) {
  // "大" (0x91E5) never matches inside another character: 0x8E91 0xE5.. would hold its bytes.
  BrandEditRecord& r = RecordOf(4751, 5);
  r.code = ISSUE_NO_CODE;
  // The text is the two characters 0x8E91 and 0xE540. A plain byte search would find 0x91 0xE5 at
  // offset 1 and take the notice for a match.
  maint_.notices = {{4751, "サイバー", "\x8E\x91\xE5\x40", "", 0x10, NOTICE_MARKET_CHANGE}};
  maint_.ApplyNotices();
  EXPECT_EQ(r.state, BRAND_UNCHANGED);
  EXPECT_EQ(r.code, ISSUE_NO_CODE);
}

TEST(BrandMaintLineTest, LineColumnsAndUnits) {
  struct Case {
    WORD code;
    const char* name;
    const char* reading;
    BYTE flags;
    const char* line;
  };
  // Columns are counted in CP932 bytes: the name fills 13 and the reading 16, so a six-byte name
  // gets seven blanks. Codes 6758 and 1001 have the same flags but different volume units, so the
  // code matters too. For the unknown market 6 (0x0E), "error" takes the five bytes of market name
  // and comma, which keeps the later columns in line.
  const Case cases[] = {
      {6758, "ソニー", "ｿﾆｰ", 0x08, "6758,ソニー       ,ｿﾆｰ             ,東１, 1000,    1,"},
      {1001, "平均株価", "", 0x08, "1001,平均株価     ,                ,東１, 百万,    1,"},
      {4751, "サイバー", "ｻｲﾊﾞｰ", 0x3D, "4751,サイバー     ,ｻｲﾊﾞｰ           ,ＪＱ,    1,  100,"},
      {3000, "店頭株", "", 0x0C, "3000,店頭株       ,                ,ＨＣ, 1000,    1,"},
      {3001, "謎", "", 0x0E, "3001,謎           ,                ,error 1000,    1,"},
  };
  for (const Case& c : cases) {
    BrandEditRecord r;
    r.code = c.code;
    std::strcpy(r.name, c.name);
    std::strcpy(r.reading, c.reading);
    r.flags = c.flags;
    char line[kMaintLineBytes];
    FormatMaintLine(r, line);
    EXPECT_EQ(Cp932Text(line), Cp932Text(c.line));
  }
}

// Blanks around the number are accepted, blanks inside it are not. The ten-digit text is refused
// although its value would fit an int.
TEST(BrandMaintCodeTest, OnlyWholeNumbersAreCodes) {
  const struct {
    const char* text;
    bool ok;
    int code;
  } cases[] = {{"7203", true, 7203}, {" 1301 ", true, 1301}, {"12a", false, 0}, {"1 2", false, 0},
               {"", false, 0},       {"   ", false, 0},      {"-5", false, 0},  {"1234567890", false, 0}};
  for (const auto& c : cases) {
    int code = 0;
    EXPECT_EQ(ParseCodeText(c.text, code), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(code, c.code) << c.text;
    }
  }
}

// A market whose file does not fit on the disk keeps its old file whole; the other markets are
// still written.
TEST_F(BrandMaintTest, FullDiskKeepsThatMarketsOldDictionary) {
  ScratchFolder mountPoint;
  if (mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "a small file system needs the right to mount one";
  }
  const std::string folder = mountPoint.path() + "/";
  const std::string oldMarket0 = DictFile({{1001, "平均株価", "", 0x08}});
  const std::string oldMarket1 = DictFile({{1301, "古い", "", 0x09}});
  std::ofstream(folder + "mcode0.dat", std::ios::binary) << oldMarket0;
  std::ofstream(folder + "mcode1.dat", std::ios::binary) << oldMarket1;
  // Every market has its file already, so each save that replaces one frees the page it takes.
  for (const char* name : {"mcode2.dat", "mcode3.dat", "mcode5.dat"}) std::ofstream(folder + name) << "x";
  // Market 0 grows to 300 issues (9000 bytes); the disk keeps one page free.
  for (int i = 0; i < 297; ++i) {
    const int slot = theIssueTable.AddIssueSlot();
    IssueEntryTable[slot]->code = static_cast<WORD>(2000 + i);
    std::strcpy(IssueEntryTable[slot]->name, "追加");
  }
  // The codes were written straight into the slots, so the table's totals are counted again before
  // the save uses them.
  theIssueTable.CountIssues();
  struct statvfs fs {};
  ASSERT_EQ(statvfs(mountPoint.path().c_str(), &fs), 0);
  // All free blocks but one: with 10 free blocks of 4096 bytes the filler takes 40960 - 4096 =
  // 36864. The 9000 bytes of market 0 need three such blocks and cannot fit.
  const std::size_t spare = static_cast<std::size_t>(fs.f_bavail) * fs.f_frsize - fs.f_frsize;
  // The temporary stream closes at the end of this statement, so the space is really taken before
  // the save starts.
  std::ofstream(folder + "filler", std::ios::binary) << std::string(spare, 'x');
  std::snprintf(theIssueTable.SystemFolder, sizeof theIssueTable.SystemFolder, "%s", folder.c_str());

  // The answer must be queued before the save, which shows a message box when market 0 does not
  // fit.
  testhooks::QueueButton(IDOK);
  maint_.SaveDictionary();
  // The files are read into memory and the disk unmounted before any check, because a failing
  // ASSERT leaves the test at once and would leave the mount behind.
  const std::string market0 = Read(folder + "mcode0.dat");
  const std::string market1 = Read(folder + "mcode1.dat");
  const std::string market5 = Read(folder + "mcode5.dat");
  umount(mountPoint.path().c_str());

  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Cp932Text(shown[0].text), Cp932Text("東１辞書ディスクの空き容量が不足しています。ファイルを保存できません。"));
  EXPECT_EQ(market0, oldMarket0);
  // Market 1 comes after the failed market 0 and still gets its new content, so one failure does
  // not end the save.
  EXPECT_EQ(market1, DictFile({{1301, "極洋", "ｷｮｸﾖｳ", 0x09}}));
  EXPECT_EQ(market5, DictFile({{4751, "サイバー", "ｻｲﾊﾞｰ", 0x0D}}));
}
