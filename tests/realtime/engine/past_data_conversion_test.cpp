#include "realtime/engine/past_data_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <sstream>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "libs/marginfile/marginfile.h"
#include "protocol/exchange_flags.h"
#include "realtime/engine/bulk_download_conversion.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"
#include "tests/support/price_files.h"
#include "tests/support/read_only_folder.h"

namespace {

constexpr BrandId kPastKyokuyo{1301, 0, 0};
constexpr BrandId kNikkei{1001, 0, 0};
const LONG kKyokuyoArgument = static_cast<LONG>(PackIssueArgument(1301, 1));

// A bar line of a download: date, split flag, ratio, open, high, low, close, volume.
std::string BarLine(LONG date, LONG close, const char* split = "0,1,1", const char* volume = "12345") {
  return std::to_string(date) + "," + split + "," + std::to_string(close - 5) + "," + std::to_string(close + 10) +
         "," + std::to_string(close - 10) + "," + std::to_string(close) + "," + volume;
}

class PastDataConversionTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{1001, 0, "日経平均"}, {1301, 0, "極洋"}});
  }

  std::string Download(const char* kind, const char* name = "1301_1.txt") const {
    return Prices() + std::string("TempDt/") + kind + "/" + name;
  }
  void PutDownload(const char* kind, const std::string& text, const char* name = "1301_1.txt") {
    std::filesystem::create_directories(Prices() + std::string("TempDt/") + kind);
    Write(Download(kind, name), text);
  }
  bool HasDownload(const char* kind, const char* name = "1301_1.txt") const {
    return std::filesystem::exists(Download(kind, name));
  }
  // n lines a day apart, newest first, from newest (a day 28 or earlier) back in months of 28 days.
  static std::string Lines(LONG newest, int n, LONG close = 300) {
    std::string text;
    LONG y = newest / 10000, m = newest / 100 % 100, d = newest % 100;
    for (int i = 0; i < n; ++i) {
      text += BarLine(y * 10000 + m * 100 + d, close + i) + "\r\n";
      if (--d == 0) d = 28, m = m == 1 ? (--y, 12) : m - 1;
    }
    return text;
  }
};

TEST_F(PastDataConversionTest, DayFileOf250LinesKeepsTheNewest190InDateOrder) {
  // Dates step back one a line from 20261228; the 190th line is 189 days of 28 earlier: 20260607.
  PutDownload("day", Lines(20261228, 250));
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_PRICES, kKyokuyoArgument), PastDataConversion::Done);
  const std::vector<PriceRecord> days = Ring(kPastKyokuyo, kDailyRingFirst);
  ASSERT_EQ(days.size(), 190u);
  EXPECT_EQ(days.front().date, 20260607);
  EXPECT_EQ(days.front().close, 300 + 189);
  EXPECT_EQ(days.back().date, 20261228);
  EXPECT_FLOAT_EQ(days.back().volume, 12.345f);
  const PriceFileControl control = Control(kPastKyokuyo);
  EXPECT_EQ((std::vector<LONG>{control.dayFirst, control.dayLast, control.weekFirst, control.weekLast,
                               control.monthFirst, control.monthLast}),
            (std::vector<LONG>{1, 190, 0, 0, 0, 0}));
  // No week file: the passes end there, and only what was converted is deleted.
  EXPECT_FALSE(HasDownload("day"));
}

// The limit is of lines read: a malformed line among the first 190 takes the place of a bar, and
// the 191st line never enters.
TEST_F(PastDataConversionTest, AtMost190LinesAreReadMalformedOrNot) {
  std::istringstream valid(Lines(20261228, 250));
  std::string day;
  std::string credit = "20261230,1000\r\n";
  int n = 0;
  for (std::string line; std::getline(valid, line); ++n) {
    day += (n == 10 ? "20261200,0,1,1\r\n" : "") + line + "\n";
    credit += line.substr(0, 8) + ",1000,2000\r\n";
  }
  PutDownload("day", day);
  PutDownload("credit", credit);
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_DAILY_PRICES, kKyokuyoArgument), PastDataConversion::Done);
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_MARGIN, kKyokuyoArgument), PastDataConversion::Done);
  const std::vector<PriceRecord> days = Ring(kPastKyokuyo, kDailyRingFirst);
  ASSERT_EQ(days.size(), 189u);
  EXPECT_EQ(days.front().close, 300 + 188);  // the 189th bar, on the 190th line
  MarginFileBuffer margin{};
  ASSERT_EQ(MGQ_OpenAndReadData(theIssueTable.MarginFolder, kPastKyokuyo, &margin), MGQ_OK);
  ASSERT_EQ(margin.count, 189);
  EXPECT_EQ(margin.records[0].date, days.front().date);
}

// Volumes in thousands, the product taken in double and stored as a float: a bar brought by the
// issue's download holds the bits the day's download of all issues gives it.
TEST_F(PastDataConversionTest, ABarHasOneVolumeWhicheverDownloadBroughtIt) {
  const struct {
    const char* shares;
    float thousands;
  } cases[] = {
      {"12345678", 12345.677734375f},  // a float constant as the scale rounds it a step up
      {"999999001", 999999.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shares);
    PutDownload("day", BarLine(20261230, 100, "0,1,1", c.shares) + "\r\n");
    ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_DAILY_PRICES, kKyokuyoArgument), PastDataConversion::Done);
    const float issueRoad = Ring(kPastKyokuyo, kDailyRingFirst).at(0).volume;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(issueRoad), std::bit_cast<std::uint32_t>(c.thousands)) << issueRoad;

    PutDownload("daily", std::string("1301,1,0,0,0,95,110,90,100,") + c.shares + "\r\n", "20261230.txt");
    const BulkDownloadResult bulk = ConvertDailyDownload(20261230);
    ASSERT_EQ(bulk.status, BulkDownloadConversion::Done);
    RecordingJob job(JOB_IMPORT_DAILY_BULK);
    job.AddFileName(bulk.path.c_str());
    ASSERT_EQ(ConvertDailyBulkFiles(job), 1);
    const std::vector<PriceRecord> days = Ring(kPastKyokuyo, kDailyRingFirst);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(days[0].volume), std::bit_cast<std::uint32_t>(issueRoad)) << days[0].volume;
  }
  // Past a million thousand shares a float keeps sixteenths: the nearest to 1000000.924.
  PutDownload("day", BarLine(20261230, 100, "0,1,1", "1000000924") + "\r\n");
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_DAILY_PRICES, kKyokuyoArgument), PastDataConversion::Done);
  const float volume = Ring(kPastKyokuyo, kDailyRingFirst).at(0).volume;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(volume), std::bit_cast<std::uint32_t>(1000000.9375f)) << std::fixed << volume;
}

TEST_F(PastDataConversionTest, AllKindsGoIntoTheirRingsAndTheMarginFile) {
  WriteTestRing(Prices(), kPastKyokuyo, TestPriceBars(150), kMonthlyRingFirst);
  PutDownload("day", Lines(20261228, 3));
  PutDownload("week", Lines(20261225, 2));
  PutDownload("month", Lines(20261128, 1));
  PutDownload("credit", "20261225,1234500,67000\r\n20261218,1000,2000\r\n");
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_PRICES, kKyokuyoArgument), PastDataConversion::Done);
  const PriceFileControl control = Control(kPastKyokuyo);
  EXPECT_EQ((std::vector<LONG>{control.dayFirst, control.dayLast, control.weekFirst, control.weekLast,
                               control.monthFirst, control.monthLast}),
            (std::vector<LONG>{1, 3, 191, 192, 381, 381}));
  EXPECT_EQ(Ring(kPastKyokuyo, kWeeklyRingFirst).front().date, 20261224);
  EXPECT_EQ(Ring(kPastKyokuyo, kMonthlyRingFirst).front().date, 20261128);

  MarginFileBuffer margin{};
  ASSERT_EQ(MGQ_OpenAndReadData(theIssueTable.MarginFolder, kPastKyokuyo, &margin), MGQ_OK);
  EXPECT_EQ((std::vector<int>{margin.capacity, margin.source, margin.countCopy, margin.unitFlags, margin.count}),
            (std::vector<int>{190, 1, 2, 1, 2}));
  EXPECT_EQ(margin.records[0].date, 20261218);
  EXPECT_FLOAT_EQ(margin.records[1].sell, 1234.5f);
  EXPECT_FLOAT_EQ(margin.records[1].buy, 67.0f);
  for (const char* kind : {"day", "week", "month", "credit"}) EXPECT_FALSE(HasDownload(kind)) << kind;
}

TEST_F(PastDataConversionTest, EachModeConvertsOnlyItsFiles) {
  WriteTestRing(Prices(), kPastKyokuyo, TestPriceBars(20), kWeeklyRingFirst);
  PutDownload("day", Lines(20261228, 4));
  PutDownload("week", Lines(20261225, 2));
  PutDownload("credit", "20261225,1000,2000\r\n");

  // Daily bars only: the weekly ring stays as it was, and so does the credit file.
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_DAILY_PRICES, kKyokuyoArgument), PastDataConversion::Done);
  PriceFileControl control = Control(kPastKyokuyo);
  EXPECT_EQ((std::vector<LONG>{control.dayFirst, control.dayLast, control.weekFirst, control.weekLast}),
            (std::vector<LONG>{1, 4, 191, 210}));
  EXPECT_TRUE(HasDownload("week"));
  EXPECT_TRUE(HasDownload("credit"));

  // Margin only.
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_MARGIN, kKyokuyoArgument), PastDataConversion::Done);
  MarginFileBuffer margin{};
  EXPECT_EQ(MGQ_OpenAndReadData(theIssueTable.MarginFolder, kPastKyokuyo, &margin), MGQ_OK);
  EXPECT_EQ(margin.count, 1);
  EXPECT_TRUE(HasDownload("week"));
  EXPECT_FALSE(HasDownload("credit"));
}

TEST_F(PastDataConversionTest, IndexEntriesKeepVolumesInMillionsAndHaveNoMargin) {
  PutDownload("day", BarLine(20261230, 20000, "0,1,1", "2500000000") + "\r\n", "1001_1.txt");
  PutDownload("week", "", "1001_1.txt");
  PutDownload("month", "", "1001_1.txt");
  PutDownload("credit", "20261225,1000,2000\r\n", "1001_1.txt");
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_PRICES, static_cast<LONG>(PackIssueArgument(1001, 1))),
            PastDataConversion::Done);
  EXPECT_FLOAT_EQ(Ring(kNikkei, kDailyRingFirst).at(0).volume, 2500.0f);
  // An empty file makes an empty ring.
  const PriceFileControl control = Control(kNikkei);
  EXPECT_EQ((std::vector<LONG>{control.weekFirst, control.weekLast, control.monthFirst, control.monthLast}),
            (std::vector<LONG>{0, 0, 0, 0}));
  EXPECT_TRUE(HasDownload("credit", "1001_1.txt"));
}

TEST_F(PastDataConversionTest, FactorsOfRightsOffLines) {
  struct Case {
    const char* split;
    float factor;
  };
  const Case cases[] = {
      {"1,1,2", 0.5f},   {"0,1,2", 1.0f},    {"1,3,0", 1.0f},  // no denominator
      {"1,-1,2", 1.0f},  {"1,0,5", 1.0f},    {"1,1.5,1", 1.5f},
  };
  for (const Case& c : cases) {
    const PriceBlock block = PriceBlockFromLines({BarLine(20261230, 100, c.split)}, 0.001);
    ASSERT_EQ(block.count, 1) << c.split;
    EXPECT_FLOAT_EQ(block.records[0].factor, c.factor) << c.split;
  }
}

TEST_F(PastDataConversionTest, BarWithoutTradesTakesThePreviousCloseTimesItsFactor) {
  const PriceBlock block = PriceBlockFromLines(
      {"20261230,1,1,3,0,0,0,0,0", "20261229,0,1,1,0,0,0,0,0", "20261228,0,1,1,0,0,0,1001,10"}, 0.001);
  ASSERT_EQ(block.count, 3);
  // The oldest bar stays as it came; the next takes 1001; the rights-off bar 1001 / 3.
  EXPECT_EQ(block.records[0].open, 0);
  EXPECT_EQ(block.records[0].close, 1001);
  EXPECT_EQ((std::vector<LONG>{block.records[1].open, block.records[1].high, block.records[1].low, block.records[1].close}),
            (std::vector<LONG>{1001, 1001, 1001, 1001}));
  EXPECT_EQ(block.records[2].open, 333);
  EXPECT_EQ(block.records[2].close, 333);
}

TEST_F(PastDataConversionTest, LinesThatDoNotParseWholeAreSkipped) {
  const std::string tooLong = BarLine(20261226, 100) + std::string(70, '0');
  ASSERT_GT(tooLong.size(), 99u);
  const std::vector<std::string> bad = {
      "20261229,0,1,1,100,110,90,105",             // a missing field
      "20261229,0,1,1,100,110,90,105,10,7",        // one too many
      "20261332,0,1,1,100,110,90,105,10",          // no date
      BarLine(20261230, 100),                       // not older than the line before
      "20261229,0,1,1,-1,110,90,105,10",           // a negative price
      "20261229,0,1,1,100,110,90,105,-5",          // a negative volume
      "20261229,0,1,1,100,110,90,105,inf",         // a volume that is no number
      "20261229,0,1,1,100,110,90,105,nan",
      "20261229,0,1,1,100,110,90,105,1e46",        // a volume beyond a float even in thousands
      "20261229,0,x,1,100,110,90,105,10",          // a ratio that is no number
      "20261229,0,1,1,100,110,90,,10",             // an empty field
  };
  std::vector<std::string> lines = {BarLine(20261230, 100)};
  lines.insert(lines.end(), bad.begin(), bad.end());
  lines.push_back(BarLine(20261225, 90));
  const PriceBlock block = PriceBlockFromLines(std::vector<std::string_view>(lines.begin(), lines.end()), 0.001);
  ASSERT_EQ(block.count, 2);
  EXPECT_EQ(block.records[0].date, 20261225);
  EXPECT_EQ(block.records[1].date, 20261230);

  // Through the file, a line over the limit is dropped whole.
  PutDownload("day", BarLine(20261230, 100) + "\r\n" + tooLong + "\r\n" + BarLine(20261225, 90) + "\n");
  ASSERT_EQ(ConvertIssueDownloads(PAST_DATA_DAILY_PRICES, kKyokuyoArgument), PastDataConversion::Done);
  EXPECT_EQ(Ring(kPastKyokuyo, kDailyRingFirst).size(), 2u);
}

// A balance below 0 or beyond the service's 32 bits is no balance a record holds: its line goes too.
TEST_F(PastDataConversionTest, CreditLinesThatDoNotParseAreSkipped) {
  const MarginFileBuffer buffer = MarginBufferFromLines(
      {"20261225,1000,2000", "20261218,1000", "20261218,-1,5", "20261218,1e42,5", "20261218,99999999999,5",
       "20261218,5,4294967296", "20261225,1,1", "20261211,3000,4000,", "20261204,5,6"});
  ASSERT_EQ(buffer.count, 2);
  EXPECT_EQ(buffer.records[0].date, 20261204);
  EXPECT_EQ(buffer.records[1].date, 20261225);
}

TEST_F(PastDataConversionTest, NothingChangesWithoutFilesOrForAnIssueNotInTheTable) {
  EXPECT_EQ(ConvertIssueDownloads(PAST_DATA_PRICES, kKyokuyoArgument), PastDataConversion::Done);
  EXPECT_EQ(PriceFileBytes(kPastKyokuyo), "");
  PutDownload("day", Lines(20261228, 2), "9999_1.txt");
  EXPECT_EQ(ConvertIssueDownloads(PAST_DATA_PRICES, static_cast<LONG>(PackIssueArgument(9999, 1))),
            PastDataConversion::Done);
  EXPECT_TRUE(HasDownload("day", "9999_1.txt"));
}

TEST_F(PastDataConversionTest, UnwritablePriceFolderIsReportedAndTheDownloadsStay) {
  WriteTestRing(Prices(), kPastKyokuyo, TestPriceBars(5));
  const std::string before = PriceFileBytes(kPastKyokuyo);
  PutDownload("day", Lines(20261228, 2));
  PutDownload("credit", "20261225,1000,2000\r\n");
  {
    const ReadOnlyFolder locked(std::filesystem::path(IssueFilePath(Prices(), IssueFileKind::Prices, kPastKyokuyo)).parent_path());
    EXPECT_EQ(ConvertIssueDownloads(PAST_DATA_PRICES, kKyokuyoArgument), PastDataConversion::PriceWriteFailed);
  }
  EXPECT_EQ(PriceFileBytes(kPastKyokuyo), before);
  EXPECT_TRUE(HasDownload("day"));
  {
    const ReadOnlyFolder locked(theIssueTable.MarginFolder);
    EXPECT_EQ(ConvertIssueDownloads(PAST_DATA_MARGIN, kKyokuyoArgument), PastDataConversion::MarginWriteFailed);
  }
  EXPECT_TRUE(HasDownload("credit"));
}

}  // namespace
