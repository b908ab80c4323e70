/*
 * Checks the alarm history from formatting to look-up. FormatAlarmLine builds a fixed-width CP932
 * line from an issue, AppendAlarmHistory adds it to a file with CR LF, ReadAlarmHistory loads the
 * lines and counts rises and falls, and FindIssueOfAlarmLine maps a line back to a slot of the
 * global issue table. The file tests work in a scratch folder, while the look-up tests fill the
 * global table and must empty it again.
 */
#include "realtime/engine/alarm_history.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "issuedata/engine/issue_table.h"
#include "platform/win/text.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

// The time holds the hour in the high byte and the minute in the low byte, so 0x0905 shows as
// 9:05.
IssueEntry QuotedIssue(WORD code, BYTE market, const char* name, WORD time, WORD status, LONG current) {
  IssueEntry e{};
  e.code = code;
  e.flags = market;
  CopyToZeroField(e.name, name);
  e.quoteTime = time;
  e.status = status;
  e.current = current;
  return e;
}

// The status picks the time column: a final quote shows 確定 even when the weekly total bit is set
// too. Direction 1 is a rise, while 0 and 2 both print as a fall.
TEST(AlarmHistoryTest, LineShowsMarketCodeNameTimeLevelPriceAndDirection) {
  struct Case {
    IssueEntry issue;
    LONG level;
    int direction;
    const char* line;
  } cases[] = {
      {QuotedIssue(1301, 0, "極洋", 0x0905, ISSUE_HAS_QUOTE, 352), 350, 1,
       "東１, 1301, 極洋        ,  9:05,    350,    352, 上昇"},
      {QuotedIssue(7203, 4, "トヨタ自動車", 0x0E1E, ISSUE_FINAL_QUOTE, 4000), 4100, 0,
       "ＨＣ, 7203, トヨタ自動車, 確定 ,   4100,   4000, 下降"},
      // A double-byte character that would end past 12 bytes is cut whole and padded.
      {QuotedIssue(2001, 5, "abc日本製粉工", 0x0A00, ISSUE_WEEKLY_TOTAL, 12), 0, 1,
       "ＪＱ, 2001, abc日本製粉 , 集計 ,      0,     12, 上昇"},
      {QuotedIssue(12, 1, "A B", 0x0F00, ISSUE_FINAL_QUOTE | ISSUE_WEEKLY_TOTAL, 1), 2, 2,
       "東２,   12, A B         , 確定 ,      2,      1, 下降"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932Text(FormatAlarmLine(c.issue, c.level, c.direction)), Cp932Text(c.line));
}

class AlarmHistoryFileTest : public testing::Test {
 protected:
  std::string Path() const { return folder_ + "AlarmHis.Dat"; }
  ScratchFolder folder_;
};

// The caller passes the line without its ending; appending adds CR LF and creates the file if
// there is none.
TEST_F(AlarmHistoryFileTest, AppendAddsCrLfLinesAfterWhatIsThere) {
  folder_.Put("AlarmHis.Dat", "東１, 1301, 極洋        ,  9:05,    350,    352, 上昇\r\n");
  ASSERT_TRUE(AppendAlarmHistory(Path(), "ＨＣ, 7203, x"));
  ASSERT_TRUE(AppendAlarmHistory(folder_ + "new.dat", "first"));
  EXPECT_EQ(Cp932Text(folder_.Get("AlarmHis.Dat")),
            Cp932Text("東１, 1301, 極洋        ,  9:05,    350,    352, 上昇\r\nＨＣ, 7203, x\r\n"));
  EXPECT_EQ(folder_.Get("new.dat"), "first\r\n");
}

// Passing the file size limit normally raises SIGXFSZ, which ends the process. With the signal
// ignored, the write reports an error instead, and the append can be seen to undo its partial
// output.
TEST_F(AlarmHistoryFileTest, AnUnwritableHistoryLosesTheLineAndKeepsTheFile) {
  const std::string before = "東１, 1301, a, 上昇\r\n";
  folder_.Put("AlarmHis.Dat", before);
  {
    // The file may grow by ten bytes only: the write stops part way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Copying the saved limits keeps the hard limit unchanged, so the soft limit can be raised
    // again afterwards.
    rlimit small = saved;
    small.rlim_cur = before.size() + 10;
    setrlimit(RLIMIT_FSIZE, &small);
    const BOOL appended = AppendAlarmHistory(Path(), std::string(40, 'x'));
    // The limit applies to the whole process, so it is restored before an expectation can write
    // any output.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(appended);
  }
  // Up to ten of the new bytes fitted before the failure; they must be gone again.
  EXPECT_EQ(folder_.Get("AlarmHis.Dat"), before);
  // A folder that takes no new file: nothing is written, nothing is made.
  std::filesystem::create_directory(folder_ + "locked");
  {
    ReadOnlyFolder locked(folder_ + "locked");
    EXPECT_FALSE(AppendAlarmHistory(folder_ + "locked/AlarmHis.Dat", "line"));
  }
  EXPECT_FALSE(folder_.Has("locked/AlarmHis.Dat"));
}

TEST_F(AlarmHistoryFileTest, ReadCountsRisesAndFallsOfHandWrittenLines) {
  folder_.Put("AlarmHis.Dat",
              "東１, 1301, 極洋        ,  9:05,    350,    352, 上昇\r\n"
              "ＨＣ, 7203, トヨタ自動車, 確定 ,   4100,   4000, 下降\r\n"
              "\r\n"
              "ＪＱ, 2001, 上昇株      , 10:00,      0,     12, 上昇");
  AlarmHistoryLines history;
  EXPECT_EQ(ReadAlarmHistory(Path(), kAlarmHistoryMaxLines, history), 0);
  ASSERT_EQ(history.lines.size(), 4u);
  EXPECT_EQ(Cp932Text(history.lines[1]), Cp932Text("ＨＣ, 7203, トヨタ自動車, 確定 ,   4100,   4000, 下降"));
  EXPECT_EQ(history.lines[2], "");
  // A line that does not end as a rise counts as a fall, so the empty third line is the second
  // fall. The last line counts although it has no CR LF, and the 上昇 inside its name does not add
  // another rise.
  EXPECT_EQ(history.rises, 2);
  EXPECT_EQ(history.falls, 2);

  AlarmHistoryLines missing;
  EXPECT_EQ(ReadAlarmHistory(folder_ + "none.dat", kAlarmHistoryMaxLines, missing), 0);
  EXPECT_TRUE(missing.lines.empty());
  EXPECT_EQ(missing.rises + missing.falls, 0);
}

TEST_F(AlarmHistoryFileTest, ReadStopsAtTheLineLimit) {
  std::string text;
  // The loop writes one line more than the limit, starting with a fall and alternating. The equal
  // halves expected below rely on an even limit: with a limit of 5 the kept lines would be three
  // falls and two rises.
  for (int i = 0; i <= kAlarmHistoryMaxLines; ++i) text += i % 2 ? "東１, 1, 上昇\r\n" : "東１, 1, 下降\r\n";
  folder_.Put("AlarmHis.Dat", text);
  AlarmHistoryLines history;
  EXPECT_EQ(ReadAlarmHistory(Path(), kAlarmHistoryMaxLines, history), 0);
  EXPECT_EQ(history.lines.size(), static_cast<std::size_t>(kAlarmHistoryMaxLines));
  EXPECT_EQ(history.rises, kAlarmHistoryMaxLines / 2);
  EXPECT_EQ(history.falls, kAlarmHistoryMaxLines / 2);
}

TEST_F(AlarmHistoryFileTest, AFailedReadKeepsNoLineAndAnUnopenableFileIsNoError) {
  // This process's memory file fails its first read (nothing is mapped at offset 0).
  AlarmHistoryLines failed;
  // The file opens but its first read fails, and that error is returned as 5, unlike a file that
  // cannot be opened.
  EXPECT_EQ(ReadAlarmHistory("/proc/self/mem", kAlarmHistoryMaxLines, failed), 5);
  EXPECT_TRUE(failed.lines.empty());
  // A folder under the history's name must give 0 and no lines, the same result as a missing file.
  std::filesystem::create_directory(Path());
  AlarmHistoryLines folder;
  EXPECT_EQ(ReadAlarmHistory(Path(), kAlarmHistoryMaxLines, folder), 0);
  EXPECT_TRUE(folder.lines.empty());
}

class AlarmLineIssueTest : public testing::Test {
 protected:
  void SetUp() override {
    // Slots 1 and 2 hold the same code and market, so a look-up has to settle on the first of
    // them.
    const struct {
      WORD code;
      BYTE market;
    } issues[] = {{7203, 0}, {7203, 4}, {7203, 4}, {12, 5}, {8000, 2}};
    for (SHORT i = 0; i < 5; ++i) {
      // The slot must exist before its entry is written through the pointer table, hence the
      // assertion that stops on failure.
      ASSERT_EQ(AllocIssueSlot(i), 1u);
      IssueEntryTable[i]->code = issues[i].code;
      IssueEntryTable[i]->flags = issues[i].market;
    }
    theIssueTable.IssueCount = 5;
    theIssueTable.CodedIssueCount = 4;  // the last slot has no code as far as look-ups go
  }
  // The issue table is global, so the slots and both counts are cleared to keep these issues out
  // of later tests.
  void TearDown() override {
    for (SHORT i = 0; i < 5; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = 0;
  }
};

TEST_F(AlarmLineIssueTest, LineNamesTheFirstIssueOfItsCodeAndMarket) {
  struct Case {
    const char* line;
    int issue;
  } cases[] = {
      {"ＨＣ, 7203, トヨタ自動車, 確定 ,   4100,   4000, 下降", 1},
      {"東１, 7203, ト ヨ タ   ,  9:05,    350,    352, 上昇", 0},
      {"ＪＱ,   12, A B         , 10:00,      2,      1, 下降", 3},
      {"大証, 8000, x", -1},  // beyond the coded issues
      {"東２, 7203, x", -1},  // no issue of that market
      {"東京, 7203, x", -1},  // no market's name
      {"ＨＣ", -1},
      {"", -1},
  };
  // Market and code decide the match. The entries were given no names, so the name in the line
  // cannot matter, and the code is found even when padded, as in "  12".
  for (const Case& c : cases) EXPECT_EQ(FindIssueOfAlarmLine(c.line), c.issue) << c.line;
}

}  // namespace
