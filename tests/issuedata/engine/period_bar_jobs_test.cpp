#include <gtest/gtest.h>

#include <vector>

#include "issuedata/engine/bar_conversion.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {


// Weekday bars from Monday 23 February to Tuesday 6 April 2004, Friday 19 March a holiday; the
// close of the n-th bar is 100 + n.
std::vector<PriceRecord> SpringBars() {
  const LONG dates[] = {
      20040223, 20040224, 20040225, 20040226, 20040227, 20040301, 20040302, 20040303, 20040304,
      20040305, 20040308, 20040309, 20040310, 20040311, 20040312, 20040315, 20040316, 20040317,
      20040318, 20040322, 20040323, 20040324, 20040325, 20040326, 20040329, 20040330, 20040331,
      20040401, 20040402, 20040405, 20040406};
  std::vector<PriceRecord> bars;
  for (LONG date : dates) {
    const LONG close = 100 + static_cast<LONG>(bars.size());
    bars.push_back(PriceRecord{date, close - 1, close + 5, close - 5, close, 100.0f, 1.0f});
  }
  return bars;
}

std::vector<LONG> Dates(const std::vector<PriceRecord>& bars) {
  std::vector<LONG> dates;
  for (const PriceRecord& bar : bars) dates.push_back(bar.date);
  return dates;
}

class PeriodBarJobsTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{1301, 0, "極洋"}, {1332, 0, "日本水産"}});  // 1332 has no price file
  }
};

TEST_F(PeriodBarJobsTest, RebuildsEveryCompleteWeek) {
  WriteDailyBars(kKyokuyo, SpringBars());
  RecordingJob job(JOB_REBUILD_WEEKS);
  ASSERT_EQ(RebuildPeriodBars(job, false), 1);
  const std::vector<PriceRecord> weeks = Ring(kKyokuyo, kWeeklyRingFirst);
  // The oldest week may have begun before the ring and the newest still runs: neither is built.
  EXPECT_EQ(Dates(weeks), (std::vector<LONG>{20040305, 20040312, 20040319, 20040326, 20040402}));
  ASSERT_EQ(weeks.size(), 5u);
  // The holiday week still carries its Friday's date: Monday's open to Thursday's close.
  EXPECT_EQ(weeks[2].open, 114);
  EXPECT_EQ(weeks[2].close, 118);
  EXPECT_EQ(weeks[2].high, 123);
  EXPECT_EQ(weeks[2].low, 110);
  EXPECT_FLOAT_EQ(weeks[2].volume, 400.0f);
  // The week across the end of March: Monday the 29th to Friday the 2nd of April.
  EXPECT_EQ(weeks[4].open, 123);
  EXPECT_EQ(weeks[4].close, 128);
  EXPECT_FLOAT_EQ(weeks[4].volume, 500.0f);
  const PriceFileControl control = Control(kKyokuyo);
  EXPECT_EQ(control.weekFirst, kWeeklyRingFirst);
  EXPECT_EQ(control.weekLast, kWeeklyRingFirst + 4);
  EXPECT_EQ(job.steps, 2 + 2);  // a step an issue, and the commit's two for the one file written
  EXPECT_EQ(job.beeps, 0);  // the issue without a file passes silently
}

TEST_F(PeriodBarJobsTest, RebuildsEveryCompleteMonth) {
  WriteDailyBars(kKyokuyo, SpringBars());
  RecordingJob job(JOB_REBUILD_MONTHS);
  ASSERT_EQ(RebuildPeriodBars(job, true), 1);
  const std::vector<PriceRecord> months = Ring(kKyokuyo, kMonthlyRingFirst);
  ASSERT_EQ(Dates(months), (std::vector<LONG>{20040331}));  // February is partial, April running
  EXPECT_EQ(months[0].open, 104);
  EXPECT_EQ(months[0].close, 126);
  EXPECT_FLOAT_EQ(months[0].volume, 2200.0f);
}

TEST_F(PeriodBarJobsTest, NewestBarsAreBuiltAndRebuiltInPlace) {
  WriteDailyBars(kKyokuyo, SpringBars());
  for (int run = 0; run < 2; ++run) {
    RecordingJob week(JOB_NEWEST_WEEK);
    ASSERT_EQ(BuildNewestPeriodBar(week, false), 1);
    EXPECT_EQ(week.date1, 20040409u);
    RecordingJob month(JOB_NEWEST_MONTH);
    ASSERT_EQ(BuildNewestPeriodBar(month, true), 1);
    EXPECT_EQ(month.date1, 20040430u);
  }
  const std::vector<PriceRecord> weeks = Ring(kKyokuyo, kWeeklyRingFirst);
  ASSERT_EQ(Dates(weeks), (std::vector<LONG>{20040409}));
  EXPECT_EQ(weeks[0].open, 128);
  EXPECT_EQ(weeks[0].close, 130);
  const std::vector<PriceRecord> months = Ring(kKyokuyo, kMonthlyRingFirst);
  ASSERT_EQ(Dates(months), (std::vector<LONG>{20040430}));
  EXPECT_EQ(months[0].open, 126);
  EXPECT_EQ(months[0].close, 130);
}

TEST_F(PeriodBarJobsTest, NewestWeekThatMayHaveBegunBeforeTheRingIsLeftAlone) {
  WriteDailyBars(kKyokuyo, {Day(20040106, 100), Day(20040107, 101), Day(20040108, 102)});
  RecordingJob job(JOB_NEWEST_WEEK);
  ASSERT_EQ(BuildNewestPeriodBar(job, false), 1);
  EXPECT_TRUE(Ring(kKyokuyo, kWeeklyRingFirst).empty());
  EXPECT_EQ(job.date1, 0u);
}

TEST_F(PeriodBarJobsTest, NewerWeekIsAppendedAfterTheRingsNewestBar) {
  std::vector<PriceRecord> bars = SpringBars();
  WriteDailyBars(kKyokuyo, bars);
  RecordingJob rebuild(JOB_REBUILD_WEEKS);
  ASSERT_EQ(RebuildPeriodBars(rebuild, false), 1);
  RecordingJob newest(JOB_NEWEST_WEEK);
  ASSERT_EQ(BuildNewestPeriodBar(newest, false), 1);
  EXPECT_EQ(Dates(Ring(kKyokuyo, kWeeklyRingFirst)),
            (std::vector<LONG>{20040305, 20040312, 20040319, 20040326, 20040402, 20040409}));
  EXPECT_EQ(Control(kKyokuyo).weekLast, kWeeklyRingFirst + 5);
}

}  // namespace
