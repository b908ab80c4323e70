/*
 * Builds snapshot files byte by byte, has theIssueTable load them from a scratch folder, and
 * checks which fields of the issue table come back. A file is a 48-byte header, then 24 bytes for
 * each mark, then 104 for each issue record, so a test can damage one part and leave the rest
 * intact. The fixture sets the clock, start mode and setting that permit a full restore; tests
 * then break a condition or the bytes. Message boxes are answered from a queue, which must be
 * filled before the call that shows them.
 */
#include "issuedata/engine/realtime_snapshot.h"

#include <cstring>
#include <string>

#include "issue_table_fixture.h"
#include "issuedata/engine/quote_mark_table.h"
#include "issuedata/engine/start_mode.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "settings/issue_table_settings.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"

namespace {

// Low byte first, whatever the host's byte order: 7203 is 0x1C23 and is stored as 23 1C. The
// string must already reach past the position, as bytes are overwritten and not appended.
void Put16(std::string& b, std::size_t at, WORD v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& b, std::size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An issue record laid out by hand: code, name, flags, current price, status, alarm levels.
std::string IssueBytes(WORD code, const char* name, BYTE flags, LONG current, WORD status, LONG rise, LONG fall) {
  // Offsets follow the stored record: 13 bytes of name from 2, 16 of reading from 15, flags at 31.
  // The name must therefore stay below 13 bytes to keep its terminator. Bytes not set here remain
  // zero.
  std::string b(104, '\0');
  Put16(b, 0, code);
  std::memcpy(&b[2], name, std::strlen(name));
  b[31] = static_cast<char>(flags);
  Put32(b, 44, static_cast<DWORD>(current));
  Put16(b, 76, status);
  Put32(b, 80, static_cast<DWORD>(rise));
  Put32(b, 84, static_cast<DWORD>(fall));
  b[88] = 1;     // alarm check on
  b[89] = 0x5A;  // carried with it
  return b;
}

// The defaults describe a file that restores fully: 26 November is 19 days before the fixture's
// clock of 15 December. The counts must match the marks and records that a test appends.
struct Header {
  WORD year = 2026, month = 11, day = 26, hour = 9, minute = 0;
  WORD quoteDay = 25, issueCount = 2, receivedCount = 1, markCount = 2;
};

std::string HeaderBytes(const Header& h) {
  std::string b(48, '\0');
  std::memcpy(&b[0], "Vantrel RealDat V1.00", 21);
  const WORD words[] = {h.year, h.month, h.day, h.hour, h.minute, h.quoteDay, h.issueCount, h.receivedCount, h.markCount};
  // Nine words from offset 30 end exactly at 48, so their order in the array is the file's order.
  for (std::size_t i = 0; i < 9; ++i) Put16(b, 30 + 2 * i, words[i]);
  return b;
}

std::string MarkBytes(int count) {
  std::string b;
  for (int m = 0; m < count; ++m) {
    // A mark is its full-width text in 16 bytes followed by the half-width one in 8, both padded
    // with zeros.
    std::string full(16, '\0'), half(8, '\0');
    const std::string text = "M" + std::to_string(m);
    full.replace(0, text.size(), text);
    half.replace(0, text.size(), text);
    b += full + half;
  }
  return b;
}

// The stored issues: 7203 matches the table, 9999 does not.
std::string Records() {
  return IssueBytes(7203, "トヨタ", 0x08, 5100, ISSUE_HAS_QUOTE | ISSUE_QUOTED_TODAY, 5500, 4800) +
         IssueBytes(9999, "消えた", 0x08, 700, ISSUE_HAS_QUOTE, 800, 600);
}

class SnapshotTest : public IssueTableTest {
 protected:
  // Sets every condition for a full restore, so that a test has to change just the one it is
  // about. The current price of 4000 differs from the 5100 in the file and shows whether a record
  // was taken over.
  void SetUp() override {
    clock_.SetLocal(2026, 12, 15, 9, 0);
    g_nStartMode = 4;
    SysEnv::Receive::ReadRDatFlg = 1;
    CopyToZeroField(theIssueTable.SystemFolder, dir_.path() + "/");
    Fill({{1301, 0, 0}, {7203, 0, 0}});
    std::strcpy(IssueEntryTable[1]->name, "トヨタ");
    IssueEntryTable[1]->flags = 0x08;
    IssueEntryTable[1]->current = 4000;
  }
  // These are globals that outlive the test; left changed, they would alter the tests that run
  // after it.
  void TearDown() override {
    g_quoteMarkTable = QuoteMarkTable();
    theIssueTable.QuoteDay = 0;
    g_nStartMode = 0;
    IssueTableTest::TearDown();
  }
  const IssueEntry& Toyota() const { return *IssueEntryTable[1]; }

  VirtualClock clock_;
  ScratchFolder dir_;
};

TEST_F(SnapshotTest, FreshSnapshotRestoresWholeRecords) {
  // The intraday block comes from the intraday store's own index, never from the snapshot.
  IssueEntryTable[1]->intradayOffset = 6424;
  std::string records = Records();
  // Plants another intraday offset in the 7203 record; the table's 6424 has to survive the load.
  Put32(records, 96, 12828);
  dir_.Put("RealTime.Dat", HeaderBytes(Header{}) + MarkBytes(2) + records);
  EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 1u);
  EXPECT_EQ(theIssueTable.SnapshotFullRestore, 1u);
  EXPECT_EQ(theIssueTable.QuoteDay, 25);
  EXPECT_EQ(g_quoteMarkTable.count, 2);
  EXPECT_STREQ(g_quoteMarkTable.halfWidth[1], "M1");
  EXPECT_EQ(Toyota().current, 5100);
  EXPECT_EQ(Toyota().status, ISSUE_HAS_QUOTE);  // quoted today is cleared
  EXPECT_EQ(Toyota().riseAlarm, 5500);
  EXPECT_EQ(Toyota().intradayOffset, 6424u);
  // 1301 has no record in the file and keeps its zero price, while the record of 9999 finds no
  // issue and is passed over.
  EXPECT_EQ(IssueEntryTable[0]->current, 0);
}

// A record's change bits come back only with the flash counter that clears them.
TEST_F(SnapshotTest, ChangeBitsComeBackOnlyWithAFlashCounter) {
  constexpr WORD kChanges = ISSUE_CURRENT_CHANGED | ISSUE_HIGH_CHANGED | ISSUE_LOW_CHANGED;
  for (const WORD counter : {WORD{0}, WORD{3}}) {
    SCOPED_TRACE(counter);
    std::string records = IssueBytes(7203, "トヨタ", 0x08, 5100, ISSUE_HAS_QUOTE | kChanges, 5500, 4800);
    Put16(records, offsetof(IssueEntry, flashCounter), counter);
    Header header;
    // Only one record follows, so the default count of two would make the load run past the end of
    // the file.
    header.issueCount = 1;
    dir_.Put("RealTime.Dat", HeaderBytes(header) + MarkBytes(2) + records);
    EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 1u);
    EXPECT_EQ(Toyota().flashCounter, counter);
    // With counter 0 the three change bits are dropped; with 3 they all come back.
    EXPECT_EQ(Toyota().status & kChanges, counter == 0 ? 0 : kChanges);
  }
}

TEST_F(SnapshotTest, OnlyAlarmsUnlessEveryConditionHolds) {
  struct Case {
    const char* why;
    WORD day, received, startMode;
    DWORD readFlag;
  };
  // Each row breaks one condition and keeps the others. For the age, 24 November to 15 December is
  // 21 days, against 19 in the other rows.
  for (const Case& c : {Case{"21 days old", 24, 1, 4, 1}, Case{"automatic start", 26, 1, 1, 1},
                        Case{"automatic end", 26, 1, 2, 1}, Case{"nothing received", 26, 0, 4, 1},
                        Case{"restore switched off", 26, 1, 4, 0}}) {
    SCOPED_TRACE(c.why);
    IssueEntryTable[1]->current = 4000;
    Header h;
    h.day = c.day;
    h.receivedCount = c.received;
    g_nStartMode = c.startMode;
    SysEnv::Receive::ReadRDatFlg = c.readFlag;
    dir_.Put("RealTime.Dat", HeaderBytes(h) + MarkBytes(2) + Records());
    // The load still succeeds: quote day, marks and alarm settings return, and SnapshotFullRestore
    // at 0 tells that prices did not.
    EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 1u);
    EXPECT_EQ(theIssueTable.SnapshotFullRestore, 0u);
    EXPECT_EQ(theIssueTable.QuoteDay, 25);
    EXPECT_EQ(g_quoteMarkTable.count, 2);
    EXPECT_EQ(Toyota().current, 4000);
    EXPECT_EQ(Toyota().riseAlarm, 5500);
    EXPECT_EQ(Toyota().fallAlarm, 4800);
    EXPECT_EQ(Toyota().alarmFlags, 1);
    EXPECT_EQ(Toyota().reserved89, 0x5A);
  }
}

TEST_F(SnapshotTest, MoreThanThirtyMarksIsDamageThatKeepsTheThirtyAndNoRecord) {
  Header h;
  // The header and the bytes agree on 40 marks, so the count itself is what the loader must
  // refuse. It fills the table up to M29 and stops before the records.
  h.markCount = 40;
  dir_.Put("RealTime.Dat", HeaderBytes(h) + MarkBytes(40) + Records());
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 0u);
  EXPECT_EQ(g_quoteMarkTable.count, 30);
  EXPECT_STREQ(g_quoteMarkTable.fullWidth[29], "M29");
  EXPECT_EQ(Toyota().current, 4000);
  EXPECT_EQ(Toyota().riseAlarm, 0);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar()[0].text),
            Cp932Text("ファイルの読み込み中に例外が発生したので、途中で読み込みを終了します｡"));
}

TEST_F(SnapshotTest, DamagedRecordComesBackWithMarksInTheTableAndTextsEnded) {
  std::string toyota = IssueBytes(7203, "トヨタ", 0x08, 5100, ISSUE_HAS_QUOTE, 5500, 4800);
  // With two marks loaded only indexes 0 and 1 are valid. 2 is the first one past them, and 29
  // would fit the table's capacity but not its count, so both become 0.
  const BYTE marks[6] = {250, 1, 2, 29, 255, 0};
  std::memcpy(&toyota[90], marks, sizeof marks);
  // Fills bytes 15 to 30 and stops short of the flags at 31. The loader has to put the terminator
  // in the last byte, which leaves 15 letters.
  toyota.replace(15, 16, std::string(16, 'A'));  // a reading without its terminator
  dir_.Put("RealTime.Dat", HeaderBytes(Header{}) + MarkBytes(2) + toyota + Records().substr(104));
  EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 1u);
  ASSERT_EQ(Toyota().current, 5100);
  // The table holds two marks: every other index reads as the blank mark 0.
  const BYTE expected[6] = {0, 1, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(Toyota().marks, expected, sizeof expected), 0);
  EXPECT_EQ(std::string(Toyota().reading), std::string(15, 'A'));
  EXPECT_EQ(Toyota().name[12], '\0');
}

// Having no snapshot is a normal start, not damage: the result is 0 and no box appears.
TEST_F(SnapshotTest, AMissingOrEmptyFileRestoresNothingSilently) {
  EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 0u);
  dir_.Put("RealTime.Dat", "");
  EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 0u);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

// A file of another magic restores nothing and is kept aside, as the box says, before the close
// writes the snapshot anew.
TEST_F(SnapshotTest, AFileOfAnotherFormatIsToldAndKeptAside) {
  std::string otherVersion = HeaderBytes(Header{}) + MarkBytes(2) + Records();
  // Byte 20 is the last character of the magic, so this file is whole and differs in its version
  // alone. The other input is shorter than the magic.
  otherVersion[20] = '2';
  for (const std::string& bytes : {std::string("Vantrel"), otherVersion}) {
    SCOPED_TRACE(bytes.size());
    // Clears the boxes of the previous pass, so that the count of one below holds for this pass.
    testhooks::Reset();
    dir_.Put("RealTime.Dat", bytes);
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 0u);
    EXPECT_EQ(Toyota().current, 4000);
    ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
    EXPECT_NE(testhooks::ShownSoFar()[0].text.find(dir_.path() + "/RealTime.Dat.damaged に残しました。"), std::string::npos);
    EXPECT_EQ(theIssueTable.SaveRealTimeDat(), 1u);
    // The old bytes must be kept unchanged under the new name. On the second pass they replace the
    // copy from the first.
    EXPECT_EQ(dir_.Get("RealTime.Dat.damaged"), bytes);
    EXPECT_NE(dir_.Get("RealTime.Dat"), bytes);
  }
}

TEST_F(SnapshotTest, TruncatedFileKeepsWhatWasRestoredAndSaysSo) {
  std::string bytes = HeaderBytes(Header{}) + MarkBytes(2) + Records();
  // Cuts into the last record, 9999, and leaves 7203 whole. What was restored before the end of
  // the file stays, yet the result is 0.
  bytes.resize(bytes.size() - 10);
  dir_.Put("RealTime.Dat", bytes);
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 0u);
  EXPECT_EQ(Toyota().current, 5100);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar()[0].text),
            Cp932Text("ファイルの読み込み中に例外が発生したので、途中で読み込みを終了します｡"));
}

TEST_F(SnapshotTest, SavedFileFollowsTheLayoutAndLoadsBack) {
  clock_.SetLocal(2026, 12, 15, 15, 7);
  theIssueTable.QuoteDay = 15;
  IssueEntryTable[1]->status = ISSUE_HAS_QUOTE;
  IssueEntryTable[1]->riseAlarm = 6000;
  ASSERT_EQ(theIssueTable.SaveRealTimeDat(), 1u);

  const std::string bytes = dir_.Get("RealTime.Dat");
  Header h;
  // The time comes from the clock and the quote day from the table. The default received count of
  // 1 fits, as 7203 alone was given a quote; ten marks are what the table holds from the start.
  h.month = 12, h.day = 15, h.hour = 15, h.minute = 7, h.quoteDay = 15, h.markCount = 10;
  EXPECT_EQ(bytes.substr(0, 48), HeaderBytes(h));
  // 48 + 240 + 208 = 496 bytes; the second record, 7203, begins at 392.
  ASSERT_EQ(bytes.size(), 48u + 10 * 24 + 2 * 104);
  EXPECT_EQ(Cp932Text(bytes.substr(48 + 4 * 24, 6)), Cp932Text("ケハイ"));
  EXPECT_EQ(bytes.substr(48 + 240 + 104, 2), std::string("\x23\x1C", 2));  // 7203

  // Cleared before loading, so that 6000 and 15 can only come from the file.
  IssueEntryTable[1]->riseAlarm = 0;
  theIssueTable.QuoteDay = 0;
  EXPECT_EQ(theIssueTable.LoadRealTimeDat(), 1u);
  EXPECT_EQ(Toyota().riseAlarm, 6000);
  EXPECT_EQ(theIssueTable.QuoteDay, 15);
  // One file in the folder: the save leaves no helper file behind.
  EXPECT_EQ(dir_.Count(), 1u);
}

TEST_F(SnapshotTest, FailedWriteIsReported) {
  // The folder does not exist, so the file cannot be created. The save must return 0 with one box
  // and leave nothing in the scratch folder.
  CopyToZeroField(theIssueTable.SystemFolder, dir_.path() + "/missing/");
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(theIssueTable.SaveRealTimeDat(), 0u);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar()[0].text), Cp932Text("株価データファイルの作成に失敗しました。"));
  EXPECT_EQ(dir_.Count(), 0u);
}

}  // namespace
