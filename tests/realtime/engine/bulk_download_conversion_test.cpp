/*
 * Puts small download files under TempDt, converts them to the daily or weekly bulk file and
 * compares the bytes. The output is driven by the issue table and not by the download: issues come
 * in table order, and one without a usable row gets zeros. The expected text then goes through the
 * parser and the job that read such files, which ties writer and reader to one format. The
 * remaining tests cover refused, empty and absent downloads and a folder that can't be written,
 * where an existing bulk file must survive.
 */
#include "realtime/engine/bulk_download_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/daily_bulk_file.h"
#include "issuedata/engine/margin_weekly_file.h"
#include "libs/marginfile/marginfile.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"
#include "tests/support/read_only_folder.h"

namespace {

constexpr BrandId kKyokuyo{1301, 0, 0};
constexpr BrandId kTakeda{4502, 2, 0};

// Fills up with blanks to the width, line end not counted. The header lines are as wide as the
// issue lines, 62 columns in the daily file and 48 in the margin file, with a Japanese character
// taking two. A text longer than the width would be cut.
std::string Padded(const std::string& text, std::size_t width) {
  std::string line = text;
  line.resize(width, ' ');
  return line + "\r\n";
}

class BulkDownloadConversionTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    // The two index entries first, as the table holds them; an issue without code last but one.
    AddIssues({{1001, 0, "日経平均"}, {1002, 0, "TOPIX"}, {1301, 0, "極洋"}, {4502, 2, "武田薬品工業"},
               {9984, 0, "ソフトバンク"}, {ISSUE_NO_CODE, 5, "新規上場"}});
  }
  // Daily and margin downloads both lie under the price folder, in a subfolder named by kind,
  // although the converted margin file goes to the margin folder. Returns the path so that a test
  // can check whether the download is still there.
  std::string PutDownload(const char* kind, const char* name, const std::string& text) {
    const std::string folder = Prices() + std::string("TempDt/") + kind;
    std::filesystem::create_directories(folder);
    Write(folder + "/" + name, text);
    return folder + "/" + name;
  }
};

// A row counts for an issue only if code and market both match: 4502 with 12 is market 2 here,
// 4502 with 1 is not. Row 101 fills index 1001. Volumes are divided by 1000, the index's by 1000
// twice, so 1234567000 becomes 1234.567. 2500000.000 would need 11 characters in a column of 10,
// so the decimals are dropped. One price too wide for its 7 columns turns the whole issue to
// zeros, as 9984 shows.
TEST_F(BulkDownloadConversionTest, DailyDownloadBecomesTheDailyBulkFileByteForByte) {
  const std::string download = PutDownload("daily", "20261214.txt",
                                           "101,1,0,0,0,10000,10100,9950,10050,1234567000\r\n"
                                           "1301,1,0,0,0,3000,3050,2990,3020,12345\r\n"
                                           "1301,1,0,0,0,1,1,1,1,1\r\n"                 // not the first: unused
                                           "4502,1,0,0,0,1,1,1,1,1\r\n"                 // another market's
                                           "4502,12,0,0,0,4200,4300,4100,4250,2500000000\r\n"
                                           "9984,1,0,0,0,10000000,10000000,1,1,1\r\n"   // too wide
                                           "7203,1,0,0,0,5000,5100,4900,5050,100\r\n"   // not in the table
                                           "1002,1,0,0,5000,5100,4900,5050,100\r\n"     // a field short
                                           "1002,1,0,0,0,5000,5100,4900,5050,1e42\r\n");  // no float in thousands
  const BulkDownloadResult result = ConvertDailyDownload(20261214);
  ASSERT_EQ(result.status, BulkDownloadConversion::Done);
  EXPECT_EQ(result.path, Prices() + std::string("Daydt/Ds202612.14"));
  const std::string expected = Padded("20261214", 62) + Padded("   6,0", 62) +
                               "1001,0,日経平均    ,  10000,  10100,   9950,  10050,  1234.567\r\n"
                               "1002,0,TOPIX       ,      0,      0,      0,      0,         0\r\n"
                               "1301,0,極洋        ,   3000,   3050,   2990,   3020,    12.345\r\n"
                               "4502,2,武田薬品工業,   4200,   4300,   4100,   4250,   2500000\r\n"
                               "9984,0,ソフトバンク,      0,      0,      0,      0,         0\r\n"
                               "????,5,新規上場    ,      0,      0,      0,      0,         0\r\n";
  EXPECT_EQ(Read(Prices() + std::string("DAYDT/Ds202612.14")), expected);
  // The download stays until its bulk file is in the price files.
  EXPECT_TRUE(std::filesystem::exists(download));
  RemoveDailyDownload(20261214);
  EXPECT_FALSE(std::filesystem::exists(download));

  // The daily bulk conversion takes the file.
  DailyBulkFile file;
  // The text is known to equal the file by now, so the parser sees what the job will read through
  // result.path.
  ASSERT_EQ(file.Parse(expected), BulkFileStatus::Ok);
  RecordingJob job(JOB_CONVERT_DAILY_BULK);
  job.AddFileName(result.path.c_str());
  ASSERT_EQ(ConvertDailyBulkFiles(job), 1);
  EXPECT_EQ(Ring(kKyokuyo, kDailyRingFirst).at(0).close, 3020);
  EXPECT_EQ(Ring(kTakeda, kDailyRingFirst).at(0).close, 4250);
}

// Rows of the wrong shape are skipped and leave their issue at zeros, while a trailing comma or a
// missing last line end is accepted. Balances are divided by 1000, so 123456 becomes 123.456.
// 2500000000 is above the signed 32-bit maximum and must still be taken.
TEST_F(BulkDownloadConversionTest, MarginDownloadBecomesTheMarginWeeklyFileByteForByte) {
  PutDownload("creditly", "20261211.txt",
              "1001,1,5,5\r\n"
              "4502,12,2500000000,5000,\r\n"  // a comma after the last field
              "9984,1,1,2,3\r\n"             // a field too many
              "9984,1,1x,2\r\n"              // no number
              "1301,1,123456,7890");          // the file ends in a number
  const BulkDownloadResult result = ConvertMarginDownload(20261211);
  ASSERT_EQ(result.status, BulkDownloadConversion::Done);
  // The count is the table's six issues; the two index entries have no line.
  const std::string expected = Padded("20261211", 48) + Padded("   6,0", 48) +
                               "1301,0,極洋        ,   123.456,     7.890,  1000\r\n"
                               "4502,2,武田薬品工業,   2500000,         5,  1000\r\n"
                               "9984,0,ソフトバンク,         0,         0,  1000\r\n"
                               "????,5,新規上場    ,         0,         0,  1000\r\n";
  EXPECT_EQ(Read(std::string(theIssueTable.MarginFolder) + "DAYDT/Ys202612.11"), expected);

  MarginWeeklyFile file;
  ASSERT_EQ(file.Parse(expected), MarginFileStatus::Ok);
  RecordingJob job(JOB_CONVERT_MARGIN_WEEKLY);
  job.AddFileName(result.path.c_str());
  ASSERT_EQ(ConvertMarginWeeklyFiles(job), 1);
  MarginFileBuffer buffer{};
  ASSERT_EQ(MGQ_OpenAndReadData(theIssueTable.MarginFolder, kKyokuyo, &buffer), MGQ_OK);
  EXPECT_FLOAT_EQ(buffer.records[0].sell, 123.456f);
}

// A balance below 0 or beyond the service's 32 bits refuses the download whole: the week's file
// is not written (never as zeros) and the download stays; the largest and the smallest counts
// are taken.
TEST_F(BulkDownloadConversionTest, ABalanceNoRecordHoldsRefusesTheMarginDownload) {
  const std::string week = std::string(theIssueTable.MarginFolder) + "DAYDT/Ys202612.11";
  // A valid row for 4502 comes first each time, so one bad row must stop the good one from being
  // written too. 1e42 is read as a number out of range and refuses the file, whereas 1x in the
  // test above is no number and only loses its row.
  for (const char* refused : {"1301,1,-503000,-243000", "1301,1,99999999999,-1", "4502,12,-2147483648,4294967296",
                              "9984,1,4294967296,0", "9984,1,1e42,2"}) {
    SCOPED_TRACE(refused);
    Write(week, "old");
    const std::string download = PutDownload("creditly", "20261211.txt", std::string("4502,12,4294967295,0\r\n") + refused + "\r\n");
    const BulkDownloadResult result = ConvertMarginDownload(20261211);
    EXPECT_EQ(result.status, BulkDownloadConversion::Refused);
    EXPECT_EQ(result.refused, refused);
    EXPECT_NE(RefusedDownloadText(result, "信用残週データ").find(refused), std::string::npos);
    EXPECT_EQ(Read(week), "old");
    EXPECT_TRUE(std::filesystem::exists(download));
  }
  PutDownload("creditly", "20261211.txt", "4502,12,4294967295,0\r\n");
  ASSERT_EQ(ConvertMarginDownload(20261211).status, BulkDownloadConversion::Done);
  // 4294967295 / 1000 is 4294967.295. Kept as a float it becomes 4294967.5, since floats of this
  // size are 0.5 apart, and without decimals that rounds to 4294968.
  EXPECT_NE(Read(week).find("4502,2,武田薬品工業,   4294968,         0,  1000\r\n"), std::string::npos);
}

// An empty download is still a download: it gives a full file of zeros, not NoDownload. The
// conversion before it would expose values kept from one call to the next.
TEST_F(BulkDownloadConversionTest, EmptyDownloadListsEveryIssueAsZeros) {
  // The date before had prices: nothing of them is left for the next date.
  PutDownload("daily", "20261214.txt", "1301,1,0,0,0,3000,3050,2990,3020,12345\r\n");
  ASSERT_EQ(ConvertDailyDownload(20261214).status, BulkDownloadConversion::Done);
  PutDownload("daily", "20261215.txt", "");
  ASSERT_EQ(ConvertDailyDownload(20261215).status, BulkDownloadConversion::Done);
  DailyBulkFile file;
  ASSERT_EQ(file.Parse(Read(Prices() + std::string("DAYDT/Ds202612.15"))), BulkFileStatus::Ok);
  ASSERT_EQ(file.LineCount(), 6);
  for (int i = 0; i < file.LineCount(); ++i) {
    DailyBulkLine line{};
    ASSERT_TRUE(file.ReadLine(i, line));
    EXPECT_EQ(line.close, 0) << i;
    EXPECT_EQ(line.volume, 0) << i;
  }
}

TEST_F(BulkDownloadConversionTest, MissingDownloadAndUnwritableFolderAreReported) {
  EXPECT_EQ(ConvertDailyDownload(20261214).status, BulkDownloadConversion::NoDownload);
  EXPECT_EQ(ConvertMarginDownload(20261211).status, BulkDownloadConversion::NoDownload);

  Write(Prices() + std::string("DAYDT/Ds202612.14"), "old");
  const std::string download = PutDownload("daily", "20261214.txt", "1301,1,0,0,0,3000,3050,2990,3020,12345\r\n");
  {
    // The folder is locked only inside this block, after the old file was put there; the checks
    // below need that file unchanged and the download kept for another try.
    const ReadOnlyFolder locked(Prices() + std::string("DAYDT"));
    EXPECT_EQ(ConvertDailyDownload(20261214).status, BulkDownloadConversion::WriteFailed);
  }
  EXPECT_EQ(Read(Prices() + std::string("DAYDT/Ds202612.14")), "old");
  EXPECT_TRUE(std::filesystem::exists(download));
}

}  // namespace
