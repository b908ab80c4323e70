/*
 * Converts weekly margin files, built as text in the DAYDT folder, into the margin files of single
 * issues and reads those back. The fixture registers two issues, and a RecordingJob takes the file
 * names and collects the steps, titles and status lines that ConvertMarginWeeklyFiles reports.
 * Message boxes are answered from a queue that must be filled before the conversion runs. The
 * tests cover unknown issues, bad lines, damaged or absent files, the order of flushes and a week
 * too old to insert.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/margin_weekly_file.h"
#include "libs/marginfile/marginfile.h"
#include "platform/win/safe_write.h"
#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {


// Builds a weekly file: a date line, a count line and the data lines, each padded with blanks to
// the fixed width and ended by CR LF. The errors are part of the lines passed in, so four lines
// with one error give the counts 3,1.
std::string MarginText(const char* date, std::initializer_list<const char*> lines, int errors = 0) {
  const auto padded = [](std::string text) {
    // resize also cuts a longer text, so a data line that is too wide would lose its end
    // unnoticed.
    text.resize(kMarginLineChars, ' ');
    return text + "\r\n";
  };
  std::string text = padded(date);
  text += padded(std::to_string(lines.size() - static_cast<std::size_t>(errors)) + "," +
                 std::to_string(errors));
  for (const char* line : lines) text += padded(line);
  return text;
}

class MarginConversionTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{1301, 0, "極洋"}, {4502, 2, "武田薬品工業"}});
  }

  std::string Put(const char* name, const std::string& text) {
    const std::string path = std::string(theIssueTable.MarginFolder) + "DAYDT/" + name;
    Write(path, text);
    return path;
  }

  // Expects the issue's file to exist; a test for a file that must be absent calls
  // MGQ_OpenAndReadData itself.
  MarginFileBuffer Buffer(BrandId id) {
    MarginFileBuffer buffer{};
    EXPECT_EQ(MGQ_OpenAndReadData(theIssueTable.MarginFolder, id, &buffer), MGQ_OK);
    return buffer;
  }
};

TEST_F(MarginConversionTest, WeeksGoIntoTheMarginFilesOfTheirIssues) {
  // The first file has four lines: two for registered issues, one for the unknown code 9999 and
  // one without a code. The second adds a later week for 1301, so that issue ends with two records
  // and 4502 with one.
  RecordingJob job(JOB_CONVERT_MARGIN_WEEKLY);
  job.AddFileName(Put("Ys200401.09", MarginText("20040109",
                                                {"1301,0,極洋        ,    1234.5,     567.0,000000",
                                                 "4502,2,武田薬品工業,     10000,     20000,000000",
                                                 "9999,0,未登録      ,         1,         1,000000",
                                                 "????,5,新規上場    ,         5,         5,000000"},
                                                1))
                      .c_str());
  job.AddFileName(Put("Ys200401.16", MarginText("20040116",
                                                {"1301,0,極洋        ,      1300,       600,000000"}))
                      .c_str());
  ASSERT_EQ(ConvertMarginWeeklyFiles(job), 1);

  const MarginFileBuffer kyokuyo = Buffer(kKyokuyo);
  EXPECT_EQ(kyokuyo.capacity, 190);
  // The weekly file's balances are in thousands, and the margin file says so.
  EXPECT_EQ(kyokuyo.unitFlags, MARGIN_UNIT_THOUSANDS);
  ASSERT_EQ(kyokuyo.count, 2);
  EXPECT_EQ(kyokuyo.records[0].date, 20040109);
  EXPECT_FLOAT_EQ(kyokuyo.records[0].sell, 1234.5f);
  EXPECT_FLOAT_EQ(kyokuyo.records[0].buy, 567.0f);
  EXPECT_EQ(kyokuyo.records[1].date, 20040116);
  EXPECT_EQ(Buffer(kTakeda).count, 1);
  EXPECT_EQ(job.steps, 5 + 2 * 2);  // a step a line, and the commit's two for each of the two files
  EXPECT_NE(std::find(job.statusLines.begin(), job.statusLines.end(), kMarginCommitStatus), job.statusLines.end())
      << "the files were committed with nothing on the job's dialog";
  EXPECT_EQ(job.statusLines[2], "");  // the issue the table does not know
  EXPECT_EQ(job.titleLines[1], "変換中 (Ys200401.16)");
}

TEST_F(MarginConversionTest, FileOfTheDownloadConverterIsConvertedAndBadLinesCounted) {
  // Its count takes in the two index entries, which have no line.
  std::string text = MarginText("20040116", {"1301,0,極洋        ,      1300,       600,  1000",
                                             "4502,2,武田薬品工業,       nan,       600,  1000"});
  // The date line takes 48 columns and its CR LF, so offset 50 is the start of the count line. The
  // 2,0 there becomes 4,0, which has the same length and keeps the line width intact.
  text.replace(50, 3, "4,0");
  RecordingJob job(JOB_CONVERT_MARGIN_WEEKLY);
  job.AddFileName(Put("Ys200401.16", text).c_str());
  ASSERT_EQ(ConvertMarginWeeklyFiles(job), 1);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  EXPECT_EQ(Buffer(kKyokuyo).count, 1);
  MarginFileBuffer takeda{};
  // The only line for this issue has nan as a balance and is skipped, so no file is made for it.
  EXPECT_EQ(MGQ_OpenAndReadData(theIssueTable.MarginFolder, kTakeda, &takeda), MGQ_ERR_NO_FILE);
  EXPECT_EQ(job.statusLines.back(), "正しくない行を1行読み飛ばしました。");
}

// Two weeks of one issue: its file is written once, its data flushed before the rename (the new
// content waiting beside the old file) and the rename flushed before the job ends.
TEST_F(MarginConversionTest, AMarginFileIsOnDiskBeforeItsRenameAndItsRenameBeforeTheEnd) {
  RecordingJob job(JOB_CONVERT_MARGIN_WEEKLY);
  job.AddFileName(Put("Ys200401.09", MarginText("20040109", {"1301,0,極洋        ,      1000,       500,000000"})).c_str());
  job.AddFileName(Put("Ys200401.16", MarginText("20040116", {"1301,0,極洋        ,      1300,       600,000000"})).c_str());
  const std::filesystem::path bucket = std::filesystem::path(MGQ_FilePathOf(theIssueTable.MarginFolder, kKyokuyo)).parent_path();
  // At each flush of the issue's folder: the weeks its file holds on disk, and the entries beside.
  std::vector<std::pair<int, int>> flushes;
  SetFileSystemSyncWatch([&](const std::string& path) {
    // Flushes of other folders are passed over; only the folder that holds the issue's file
    // counts.
    if (!std::filesystem::equivalent(path, bucket)) return;
    MarginFileBuffer onDisk{};
    // The result is not checked, because at the first flush the file does not exist and the count
    // stays 0.
    MGQ_OpenAndReadData(theIssueTable.MarginFolder, kKyokuyo, &onDisk);
    const auto entries = std::distance(std::filesystem::directory_iterator(bucket), std::filesystem::directory_iterator());
    flushes.emplace_back(onDisk.count, static_cast<int>(entries));
  });
  ASSERT_EQ(ConvertMarginWeeklyFiles(job), 1);
  // The watch refers to local variables of this test, so it must be removed before they go.
  SetFileSystemSyncWatch({});
  // At the first flush the folder has one entry, the new content under another name, and no
  // readable weeks. At the second the rename is done: still one entry, now with both weeks.
  EXPECT_EQ(flushes, (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}}));
  EXPECT_EQ(Buffer(kKyokuyo).count, 2);
}

TEST_F(MarginConversionTest, DamagedFileIsLeftOutAndTheOthersConverted) {
  RecordingJob job(JOB_CONVERT_MARGIN_WEEKLY);
  std::string damaged = MarginText("20040109", {"1301,0,極洋        ,      1000,      2000,000000"});
  // The date and count lines fill the first 100 bytes, so the X lands at the start of the data
  // line.
  damaged.insert(100, "X");  // the data line is one column too long
  job.AddFileName(Put("Ys200401.09", damaged).c_str());
  // No file is written under this name, so reading it must fail.
  job.AddFileName((std::string(theIssueTable.MarginFolder) + "DAYDT/Ys200401.10").c_str());
  job.AddFileName(Put("Ys200401.16", MarginText("20040116",
                                                {"1301,0,極洋        ,      1300,       600,000000"}))
                      .c_str());
  // One answer for each of the two files that are reported.
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDOK);
  ASSERT_EQ(ConvertMarginWeeklyFiles(job), 1);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "信用残データ");
  EXPECT_EQ(shown[0].text,
            "2004年01月09日の信用残週データファイルの読み込みに失敗しました。"
            "このファイルは変換しません。");
  // There was no content to read a date from, so the date in the message comes from the file name,
  // Ys200401.10.
  EXPECT_EQ(shown[1].text,
            "2004年01月10日の信用残週データファイルの読み込みに失敗しました。"
            "このファイルは変換しません。");
  const MarginFileBuffer kyokuyo = Buffer(kKyokuyo);
  ASSERT_EQ(kyokuyo.count, 1);
  EXPECT_EQ(kyokuyo.records[0].date, 20040116);
}

TEST_F(MarginConversionTest, InsertKeepsTheFileWhenTheWeekIsTooOld) {
  MarginFileBuffer full{};
  full.capacity = 190;
  full.unitFlags = MARGIN_UNIT_THOUSANDS;
  // Fills every record with rising dates from 20050001, so the week of 2004 is older than all of
  // them and finds no room.
  for (int i = 0; i < kMarginCapacity; ++i) full.records[i] = {20050000 + i + 1, 1, 1, 0};
  full.count = kMarginCapacity;
  ASSERT_EQ(MGQ_OpenAndWriteData(theIssueTable.MarginFolder, kKyokuyo, &full), MGQ_OK);
  // A week that is too old is no error for the caller: the result is 0 and the file stays as it
  // was.
  EXPECT_EQ(InsertMarginRecord(kKyokuyo, {20040109, 5, 5, 0}, 0), 0);
  const MarginFileBuffer after = Buffer(kKyokuyo);
  EXPECT_EQ(after.records[0].date, 20050001);
  EXPECT_EQ(after.unitFlags, MARGIN_UNIT_THOUSANDS);  // nothing was written
}

}  // namespace
