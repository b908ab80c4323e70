/*
 * Checks how weekly margin balances are joined to chart bars by date, first from records in memory
 * and then from a file written to a scratch folder. A bar without a record holds -1 for both
 * balances, and marginPresent tells whether at least one bar found one. Two tests call the same
 * block again, so what the earlier call left must be replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "chart/engine/chart_indicators.h"
#include "libs/marginfile/marginfile.h"
#include "tests/chart/engine/series_builder.h"
#include "tests/support/scratch_folder.h"

namespace {

KChartSeries WeeklyBars() {
  KChartSeries s = SeriesOfCloses({100, 101, 102, 103});
  const std::uint32_t fridays[] = {20240105, 20240112, 20240119, 20240126};
  for (int i = 0; i < 4; ++i) s.date[i] = fridays[i];
  return s;
}

MarginFileBuffer FileOf(std::initializer_list<MarginRecord> weeks) {
  MarginFileBuffer file{};
  file.capacity = kMarginCapacity;
  // Each record also raises count, so the list may hold at most kMarginCapacity weeks.
  for (const MarginRecord& w : weeks) file.records[file.count++] = w;
  return file;
}

}  // namespace

TEST(MarginBalance, WeeksMatchBarsByDate) {
  // A week not among the bars, and a second record of one date, which is not used.
  const MarginFileBuffer file = FileOf({{20231229, 1, 2, 0},
                                        {20240112, 5.5f, 7, 0},
                                        {20240119, 8, 9, 0},
                                        {20240119, 80, 90, 0}});
  CKChartIndicators block{};
  block.MatchMarginBalance(WeeklyBars(), file, 1000.0f);
  // Bar 1 gives 5.5 * 1000 = 5500; bar 2 takes the first 20240119 record, 8 * 1000, not the
  // second, 80 * 1000.
  const float sell[] = {-1, 5500, 8000, -1};
  const float buy[] = {-1, 7000, 9000, -1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(block.marginSell[i], sell[i]) << i;
    EXPECT_EQ(block.marginBuy[i], buy[i]) << i;
  }
  EXPECT_EQ(block.marginPresent, 1);

  block.MatchMarginBalance(WeeklyBars(), FileOf({{20231229, 1, 2, 0}}), 1.0f);
  EXPECT_EQ(block.marginPresent, 0);
  // This held 5500 after the first call.
  EXPECT_EQ(block.marginSell[1], -1.0f);
}

TEST(MarginBalance, DamagedCountGivesNoBalances) {
  MarginFileBuffer file = FileOf({{20240112, 5, 7, 0}});
  // The record's date matches bar 1, so only the count above the capacity can keep its balance at
  // -1.
  file.count = kMarginCapacity + 1;
  CKChartIndicators block{};
  block.MatchMarginBalance(WeeklyBars(), file, 1.0f);
  EXPECT_EQ(block.marginPresent, 0);
  EXPECT_EQ(block.marginSell[1], -1.0f);
}

TEST(MarginBalance, ReadsTheIssuesFile) {
  ScratchFolder folder;
  const std::string root = folder.path() + "/";
  CKChartIndicators block{};
  // Preset so that the failed read has to clear it.
  block.marginPresent = 1;
  EXPECT_EQ(block.ReadMarginBalance(WeeklyBars(), root.c_str(), 1306, 0, 1.0f), MGQ_ERR_NO_FILE);
  EXPECT_EQ(block.marginPresent, 0);
  EXPECT_EQ(block.marginBuy[0], -1.0f);

  const MarginFileBuffer file = FileOf({{20240105, 3, 4, 0}});
  ASSERT_EQ(MGQ_OpenAndWriteData(root.c_str(), BrandId{1306, 0, 0}, &file), MGQ_OK);
  EXPECT_EQ(block.ReadMarginBalance(WeeklyBars(), root.c_str(), 1306, 0, 1.0f), 0);
  EXPECT_EQ(block.marginSell[0], 3.0f);
  EXPECT_EQ(block.marginBuy[0], 4.0f);
  EXPECT_EQ(block.marginPresent, 1);
}
