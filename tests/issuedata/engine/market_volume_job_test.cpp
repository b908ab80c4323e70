// Op 4, the market volume of the two pseudo-issues, run as the worker runs it.
#include <gtest/gtest.h>

#include "issuedata/engine/data_job_worker.h"
#include "platform/win/test_hooks.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"
#include "tests/support/read_only_folder.h"

namespace {

constexpr BrandId kAverage{1001, 0, 0};
constexpr BrandId kTopix{1002, 0, 0};

class MarketVolumeTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    // The pseudo-issues stand after an issue here: they are found by code, not by position.
    AddIssues({{1301, 0, "極洋"}, {1001, 0, "平均株価"}, {1002, 0, "ＴＯＰＩＸ"},
               {6501, 0, "日立製作所"}, {2001, 1, "日本製粉"}});
    theIssueTable.MarketIssueCount[0] = 4;
    theIssueTable.MarketIssueCount[1] = 1;
  }
  void TearDown() override {
    theIssueTable.MarketIssueCount[0] = theIssueTable.MarketIssueCount[1] = 0;
    BulkJobTest::TearDown();
  }

  // Adds a weekly ring holding the bars to an issue's file.
  void WriteWeeklyBars(BrandId id, const std::vector<PriceRecord>& bars) {
    PriceBlock block{};
    for (const PriceRecord& bar : bars) block.records[block.count++] = bar;
    ASSERT_EQ(PBS_WriteBrandDataSel(Prices(), id, &block, kWeeklyRingFirst), PBS_OK);
    PriceFileControl control = Control(id);
    control.weekFirst = kWeeklyRingFirst;
    control.weekLast = kWeeklyRingFirst + block.count - 1;
    ASSERT_EQ(PBS_WriteBrandPoint(Prices(), id, &control), PBS_OK);
  }

  static std::vector<float> Volumes(const std::vector<PriceRecord>& bars) {
    std::vector<float> volumes;
    for (const PriceRecord& bar : bars) volumes.push_back(bar.volume);
    return volumes;
  }
};

TEST_F(MarketVolumeTest, PseudoIssuesGetTheFirstMarketsVolumeOnTheirDates) {
  WriteDailyBars(kAverage, {Day(20040105, 10500, 5), Day(20040106, 10600, 5), Day(20040107, 10700, 5)});
  WriteWeeklyBars(kAverage, {Day(20040109, 10700, 5)});
  WriteDailyBars(kTopix, {Day(20040105, 1000, 9), Day(20040107, 1010, 9), Day(20040108, 1020, 9)});
  WriteDailyBars(kKyokuyo, {Day(20040105, 250, 1000), Day(20040107, 255, 3000)});
  WriteDailyBars(kHitachi, {Day(20040106, 500, 2000), Day(20040107, 510, 500),
                            Day(20040108, 520, 8000)});
  WriteWeeklyBars(kHitachi, {Day(20040109, 510, 7000)});
  WriteDailyBars(kSeifun, {Day(20040105, 400, 999999)});  // another market: not counted
  const std::string seifun = PriceFileBytes(kSeifun);

  RecordingJob job(JOB_MARKET_VOLUME);
  EXPECT_EQ(DataJobWorker(job), 1u);

  EXPECT_EQ(Volumes(Ring(kAverage, kDailyRingFirst)), (std::vector<float>{1.0f, 2.0f, 3.5f}));
  EXPECT_EQ(Volumes(Ring(kAverage, kWeeklyRingFirst)), (std::vector<float>{7.0f}));
  // TOPIX takes the sums on the average's dates and keeps its own volume on the others.
  EXPECT_EQ(Volumes(Ring(kTopix, kDailyRingFirst)), (std::vector<float>{1.0f, 3.5f, 9.0f}));
  EXPECT_EQ(Ring(kAverage, kDailyRingFirst)[2].close, 10700);  // only the volumes change
  const PriceFileControl control = Control(kAverage);
  EXPECT_EQ(control.dayFirst, 1);
  EXPECT_EQ(control.dayLast, 3);
  EXPECT_EQ(control.weekLast, kWeeklyRingFirst);
  EXPECT_EQ(PriceFileBytes(kSeifun), seifun);
  EXPECT_EQ(PriceFileBytes(kHitachi).size(), kPriceFileSize);

  EXPECT_EQ(job.titleLines, (std::vector<std::string>{"日足計算中", "週足計算中", "月足計算中"}));
  ASSERT_GE(job.panelLines.size(), 2u);
  EXPECT_EQ(job.panelLines[0], "日足 0 code 1301");
  EXPECT_EQ(job.panelLines[1], "日足 3 code 6501");
  EXPECT_EQ(job.syncedFolders, std::vector<std::string>{Prices()});
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(MarketVolumeTest, StopNamesTheLastIssueSummedAndWritesNothing) {
  WriteDailyBars(kAverage, {Day(20040105, 10500, 5)});
  WriteDailyBars(kKyokuyo, {Day(20040105, 250, 1000)});
  const std::string average = PriceFileBytes(kAverage);
  RecordingJob job(JOB_MARKET_VOLUME);
  job.cancelAtStep = 1;
  testhooks::QueueButton(IDYES);
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(DataJobWorker(job), 0u);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "平均株価出来高計算を終了します。よろしいですか？");
  EXPECT_EQ(shown[1].text, "東１  1301  極洋まで計算しました。");
  EXPECT_EQ(PriceFileBytes(kAverage), average);
  EXPECT_EQ(job.syncedFolders, std::vector<std::string>{Prices()});
}

// The sums reach the files in one write at the job's end; one that fails is still reported.
TEST_F(MarketVolumeTest, AFileThatCannotBeWrittenKeepsItsBarsAndIsReported) {
  WriteDailyBars(kAverage, {Day(20040105, 10500, 5)});
  WriteDailyBars(kKyokuyo, {Day(20040105, 250, 1000)});
  const std::string average = PriceFileBytes(kAverage);
  RecordingJob job(JOB_MARKET_VOLUME);
  testhooks::QueueButton(IDOK);
  {
    const ReadOnlyFolder locked(std::string(Prices()) + "Dd10");
    // A failed write beeps and the job goes on; its end names the issue, and it is not done.
    EXPECT_EQ(DataJobWorker(job), 0u);
  }
  EXPECT_EQ(job.beeps, 1);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("東１, 1001, "), std::string::npos);
  EXPECT_EQ(PriceFileBytes(kAverage), average);
}

}  // namespace
