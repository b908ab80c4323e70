/*
 * Runs MakeDailyBulkFile on a table of five issues and checks the bulk file it writes, the list of
 * missing issues in ErrBrand.dat and the marks it leaves in the table. SetUp fixes the clock, the
 * quotes and the earlier bars; a test changes what it needs and then calls Run. Run takes a
 * snapshot of the table, lets the job work on that copy and carries the marks back, so changes to
 * the live table have to come before it.
 */
#include "issuedata/engine/daily_bulk_writer.h"

#include <gtest/gtest.h>

#include "issuedata/engine/err_brand_file.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

constexpr BrandId kToyota{7203, 0, 0};

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

class DailyBulkWriterTest : public BulkJobTest {
 protected:
  // The issues have to be added first, since Quote and the lines after it reach them by their
  // index in IssueEntryTable.
  void SetUp() override {
    BulkJobTest::SetUp();
    clock_.SetLocal(2004, 1, 6, 17, 0);
    AddIssues({{1301, 0, "極洋"}, {6501, 0, "日立製作所"}, {7203, 0, "トヨタ自動車"},
               {4502, 2, "武田薬品工業"}, {ISSUE_NO_CODE, 5, "新規上場"}});
    Quote(0, 250, 260, 248, 255, 12000.5);
    // With no volume, the low carries the price. 500 lies near the last close of 510 and is
    // written as all four prices; 9000 against 1010 is not believed, and the line gets zeros.
    Quote(1, 0, 0, 500, 0, 0);     // no trade, price in line with its closes
    Quote(2, 0, 0, 9000, 0, 0);    // no trade, price far from its closes
    Quote(4, 900, 950, 880, 940, 300);
    IssueEntryTable[3]->quoteDay = 5;  // quoted on another day
    // The mark is set beforehand to show that the job clears it on an issue not quoted on the day.
    IssueEntryTable[3]->status = ISSUE_HAS_QUOTE | ISSUE_QUOTED_TODAY;
    theIssueTable.QuoteDay = 6;
    WriteDailyBars(kHitachi, {Day(20031226, 480), Day(20040105, 510)});
    WriteDailyBars(kToyota, {Day(20031226, 1000), Day(20040105, 1010)});
  }

  void Quote(int issue, LONG open, LONG high, LONG low, LONG current, double volume) {
    IssueEntry& entry = *IssueEntryTable[issue];
    entry.open = open;
    entry.high = high;
    entry.low = low;
    entry.current = current;
    entry.volume = volume;
    entry.quoteDay = 6;
    entry.status = ISSUE_HAS_QUOTE;
  }

  // The marks are applied even if the job fails or is stopped; the result is passed on unchanged.
  int Run(RecordingJob& job) {
    job.issueSnapshot = IssueSnapshot::TakeFromTable();
    const int result = MakeDailyBulkFile(job);
    job.issueSnapshot.ApplyQuotedMarks();
    return result;
  }

  std::string ErrBrand() const { return Read(std::string(theIssueTable.SystemFolder) + "ErrBrand.dat"); }

  VirtualClock clock_;
};

TEST_F(DailyBulkWriterTest, WritesTheDayOfTheReceivedQuotes) {
  RecordingJob job(JOB_MAKE_DAILY_BULK);
  ASSERT_EQ(Run(job), 1);
  const std::string path = std::string(Prices()) + "DAYDT/DS200401.06";
  // 4502 has no line because its quote is of day 5 and the table's is 6, so the counts are 3 coded
  // and 1 uncoded out of five issues.
  EXPECT_EQ(Read(path),
            Lines({"20040106                                                      ",
                   "3,1                                                           ",
                   "1301,0,極洋        ,    250,    260,    248,    255,   12000.5",
                   "6501,0,日立製作所  ,    500,    500,    500,    500,         0",
                   "7203,0,トヨタ自動車,      0,      0,      0,      0,         0",
                   "????,5,新規上場    ,    900,    950,    880,    940,       300"}));
  EXPECT_STREQ(job.Folder(), path.c_str());
  EXPECT_EQ(job.date1, 20040106u);
  EXPECT_EQ(job.range, 4);
  EXPECT_EQ(job.steps, 4);
  // The issue not quoted on the day and the one without a code are recorded as missing.
  EXPECT_EQ(ErrBrand(), Lines({" 20040106, 大証, 4502, 武田薬品工業",
                               " 20040106, ＪＱ, ????, 新規上場    "}));
  // The marks made on the copy reach the live table.
  EXPECT_TRUE(IssueEntryTable[0]->status & ISSUE_QUOTED_TODAY);
  EXPECT_FALSE(IssueEntryTable[3]->status & ISSUE_QUOTED_TODAY);
}

// One value that does not fit clears the whole line, not just its own column, so the file never
// mixes real and missing prices of an issue.
TEST_F(DailyBulkWriterTest, ValuesTooWideForTheirColumnsAreWrittenAsZerosAndRecorded) {
  Quote(0, 250, 260, 248, 255, 1e12);          // a volume of 13 digits
  Quote(4, 12000000, 12000000, 880, 940, 300);  // a price of 8 digits
  RecordingJob job(JOB_MAKE_DAILY_BULK);
  ASSERT_EQ(Run(job), 1);
  const std::string text = Read(std::string(Prices()) + "DAYDT/DS200401.06");
  EXPECT_EQ(text.substr(2 * 64, 64),
            Lines({"1301,0,極洋        ,      0,      0,      0,      0,         0"}));
  // The uncoded issue is the fourth data line, after two header lines: 4502 takes up none.
  EXPECT_EQ(text.substr(5 * 64, 64),
            Lines({"????,5,新規上場    ,      0,      0,      0,      0,         0"}));
  // The uncoded issue would be recorded for its missing code alone; being too wide as well does
  // not record it twice.
  EXPECT_EQ(ErrBrand(), Lines({" 20040106, 東１, 1301, 極洋        ",
                               " 20040106, 大証, 4502, 武田薬品工業",
                               " 20040106, ＪＱ, ????, 新規上場    "}));
}

// The second run has to replace the block of its own date, while the block of 20040105 stays in
// front untouched.
TEST_F(DailyBulkWriterTest, WritingTheSameDayTwiceKeepsOneBlockOfMissingIssues) {
  const std::string before = Lines({" 20040105, 東１, 1301, 極洋        "});
  Write(std::string(theIssueTable.SystemFolder) + "ErrBrand.dat", before);
  for (int run = 0; run < 2; ++run) {
    RecordingJob job(JOB_MAKE_DAILY_BULK);
    ASSERT_EQ(Run(job), 1);
  }
  EXPECT_EQ(ErrBrand(), before + Lines({" 20040106, 大証, 4502, 武田薬品工業",
                                        " 20040106, ＪＱ, ????, 新規上場    "}));
}

TEST_F(DailyBulkWriterTest, HistoryKeepsAtMostThirtyOneDates) {
  std::string history;
  for (int day = 1; day <= 31; ++day) {
    char line[64];
    std::snprintf(line, sizeof line, " 200312%02d, 東１, 1301, 極洋        \r\n", day);
    history += line;
    history += line;
  }
  // Trimming makes room for the day about to be added: 31 dates of two records each lose the
  // oldest date, and the remaining 30 are left alone.
  EXPECT_EQ(TrimErrBrandText(history), history.substr(2 * kErrBrandRecordBytes));
  EXPECT_EQ(TrimErrBrandText(history.substr(2 * kErrBrandRecordBytes)),
            history.substr(2 * kErrBrandRecordBytes));
  Write(std::string(theIssueTable.SystemFolder) + "ErrBrand.dat", history);
  RecordingJob job(JOB_MAKE_DAILY_BULK);
  ASSERT_EQ(Run(job), 1);
  const std::string after = ErrBrand();
  EXPECT_EQ(after.substr(0, 9), " 20031202");
  // The 30 dates kept have 60 records, and the new day adds 2, which makes 31 dates again.
  EXPECT_EQ(after.size(), (60 + 2) * kErrBrandRecordBytes);
}

TEST_F(DailyBulkWriterTest, QuoteDayAfterTodayNamesTheFileOfThePreviousMonth) {
  struct Case { int year, month, day; WORD quoteDay; const char* name; DWORD date; };
  // The table holds only a day of the month. If it is greater than today's, it has to belong to
  // the month before: 31 on 1 February is 31 January, and 31 on 1 January goes back to December of
  // the year before. An equal day stays in the current month.
  const Case cases[] = {
      {2004, 2, 1, 31, "DS200401.31", 20040131},
      {2004, 1, 1, 31, "DS200312.31", 20031231},
      {2004, 1, 31, 31, "DS200401.31", 20040131},
  };
  for (const Case& c : cases) {
    clock_.SetLocal(c.year, c.month, c.day, 9, 0);
    theIssueTable.QuoteDay = c.quoteDay;
    std::string path;
    DWORD date = 0;
    ASSERT_EQ(MakeDailyBulkFileName(path, date), 1);
    EXPECT_EQ(path, std::string(Prices()) + "DAYDT/" + c.name);
    EXPECT_EQ(date, c.date);
  }
}

TEST_F(DailyBulkWriterTest, NothingReceivedWritesNothing) {
  for (int i = 0; i < theIssueTable.IssueCount; ++i) IssueEntryTable[i]->quoteDay = 5;
  RecordingJob job(JOB_MAKE_DAILY_BULK);
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(Run(job), 0);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].text, "受信している銘柄は存在しません。");
  EXPECT_FALSE(scratch_.Has("prices/DAYDT/DS200401.06"));
}

// Neither the bulk file nor ErrBrand.dat may change before the stop can no longer come.
TEST_F(DailyBulkWriterTest, StopLeavesThePreviousFile) {
  const std::string path = std::string(Prices()) + "DAYDT/DS200401.06";
  Write(path, "old");
  RecordingJob job(JOB_MAKE_DAILY_BULK);
  job.cancelAtStep = 1;
  testhooks::QueueAnswer({.caption = "「Tesvane」Brenlowバージョン", .button = IDYES});
  EXPECT_EQ(Run(job), 0);
  EXPECT_EQ(testhooks::ShownSoFar()[0].text, "株価日々データ作成を終了します。よろしいですか？");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(ErrBrand(), "");
}

TEST_F(DailyBulkWriterTest, FailedWriteIsReported) {
  // Without its folder the bulk file cannot be opened. Two boxes follow, one for the failed file
  // and one for the end of the job, so two answers are queued.
  std::filesystem::remove_all(std::string(Prices()) + "DAYDT");
  RecordingJob job(JOB_MAKE_DAILY_BULK);
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(Run(job), 0);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "株価日々データの作成に失敗しました。データフォルダを確認してください。");
  EXPECT_EQ(shown[1].caption, "株価日々データ作成");
  EXPECT_EQ(shown[1].text,
            "ファイルのオープンに失敗しました。\nエラーが起こったので途中で終了しました。");
}

}  // namespace
