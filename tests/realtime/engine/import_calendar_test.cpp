// Which period bars a day's import completes, and which week of margin data is out.
#include "realtime/engine/import_calendar.h"

#include <gtest/gtest.h>

#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/support/price_files.h"

namespace {

// January 2004: the 2nd, 9th, 16th, 23rd and 30th are Fridays.
TEST(AggregationFlags, TableOfSpansAndDays) {
  struct Case {
    LONG p, q, r, d;
    DWORD flags;
  };
  const Case cases[] = {
      {0, 20040109, 20040109, 20040109, 0},         // no daily bars
      {20040109, 20040109, 20040102, 20040113, 0},  // one day only (P = Q)
      {20031201, 20040109, 20040109, 20040109, 1},  // Q = R = D
      {20031201, 20040109, 20040109, 20040116, 1},  // Q = R, a later Friday
      {20031201, 20040109, 20040109, 20040113, 0},  // Q = R, a later Tuesday
      {20040105, 20040108, 20040102, 20040109, 0},  // every day in one week
      {20031201, 20040108, 20040102, 20040109, 1},  // the day ends Q's week
      {20031201, 20040109, 20040102, 20040113, 2},  // Q's week ended before the day
      {20031201, 20040109, 20040102, 20040116, 3},  // ... and the day is a Friday
      {20031201, 20040108, 20040107, 20040107, 1},  // Q's week still ahead, R = D
      {20031201, 20040108, 20040102, 20040107, 0},  // Q's week still ahead
      {20031201, 20040130, 20040123, 20040203, 6},  // a week and a month ended
      {20031201, 20040130, 20040130, 20040206, 5},  // Q = R, Friday of the next month
      {20031201, 20031231, 20031231, 20040106, 4},  // Q = R, only the month ended
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AggregationFlagsOf(c.p, c.q, c.r, c.d), c.flags) << c.p << " " << c.q << " " << c.r << " " << c.d;
  }
}

TEST(PublishedMarginWeek, EveryWeekdayGivesTheFridayWhoseDataAreOut) {
  // 2026-12-13 is a Sunday; the week of Friday 2026-12-11 is out from Tuesday 2026-12-15.
  const LONG expected[7] = {20261204, 20261204, 20261211, 20261211, 20261211, 20261211, 20261211};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(PublishedMarginWeek(20261213 + i, i), expected[i]) << i;
  // Across a month's start.
  EXPECT_EQ(PublishedMarginWeek(20261201, 2), 20261127);
}

class AggregationFromFiles : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{1001, 0, "日経平均"}, {1301, 0, "極洋"}, {1332, 0, "日水"}, {1333, 0, "マルハ"}, {1334, 0, "五番"},
               {1335, 0, "六番"}});
  }
  void Days(WORD code, std::vector<PriceRecord> bars) { WriteDailyBars(BrandId{code, 0, 0}, bars); }
  void Weeks(WORD code, std::vector<LONG> dates) {
    PriceBlock block{};
    for (LONG d : dates) block.records[block.count++] = Day(d, 500);
    WriteTestRing(Prices(), BrandId{code, 0, 0}, block, kWeeklyRingFirst);
  }
};

TEST_F(AggregationFromFiles, OldestNewestAndWeekAcrossTheFirstFiveIssues) {
  // 1001 holds the oldest day, 1301 the newest, 1332 the newest week; 1333 has no file; the
  // sixth issue is not looked at, however new its bars.
  Days(1001, {Day(20031201, 100), Day(20040105, 100)});
  Days(1301, {Day(20031215, 100), Day(20040109, 100)});
  Weeks(1301, {20031226});
  Days(1332, {Day(20031215, 100), Day(20040108, 100)});
  Weeks(1332, {20031226, 20040102});
  Days(1335, {Day(20031215, 100), Day(20040123, 100)});
  Weeks(1335, {20040116});
  EXPECT_EQ(GetAggregationFlags(Prices(), 20040113), 2u);
  EXPECT_EQ(GetAggregationFlags(Prices(), 20040116), 3u);
}

TEST_F(AggregationFromFiles, AnIssueWithABarOfNoCalendarDateIsLeftOut) {
  Days(1001, {Day(20031201, 100), Day(20040109, 100)});
  Weeks(1001, {20040102});
  // Its newest day would be the newest of all and make the day look like a week's end.
  Days(1301, {Day(20031201, 100), Day(20040231, 100)});
  EXPECT_EQ(GetAggregationFlags(Prices(), 20040113), 2u);
}

TEST_F(AggregationFromFiles, NoFilesNoConversions) { EXPECT_EQ(GetAggregationFlags(Prices(), 20040113), 0u); }

}  // namespace
