#include <vector>

#include "tests/libs/pricebase/price_file_fixture.h"

namespace {

PriceBlock BlockOf(const std::vector<LONG>& dates) {
  PriceBlock block{};
  for (LONG d : dates) block.records[block.count++] = Bar(d);
  return block;
}

std::vector<LONG> DatesOf(const PriceBlock& block) {
  std::vector<LONG> dates;
  for (int i = 0; i < block.count; ++i) dates.push_back(block.records[i].date);
  return dates;
}

}  // namespace

TEST(PriceBlock, InsertKeepsDateOrderAndReplacesTheSameDate) {
  PriceBlock block = BlockOf({20240104, 20240108, 20240110});
  PriceRecord bar = Bar(20240109, 777);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  bar = Bar(20240101);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  bar = Bar(20240111);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  EXPECT_EQ(DatesOf(block), (std::vector<LONG>{20240101, 20240104, 20240108, 20240109, 20240110, 20240111}));
  EXPECT_EQ(block.records[3].close, 777);

  bar = Bar(20240108, 555);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  EXPECT_EQ(block.count, 6);
  EXPECT_EQ(block.records[2].close, 555);
}

TEST(PriceBlock, FullBlockDropsItsOldestOrRefusesAnOlderBar) {
  std::vector<LONG> dates;
  for (int i = 0; i < kPriceBlockCapacity; ++i) dates.push_back(20000000 + 10 * i);
  PriceBlock block = BlockOf(dates);

  PriceRecord older = Bar(19991231);
  EXPECT_EQ(PBS_InsertBrandData(&older, &block), PBS_ERR_TOO_OLD);
  EXPECT_EQ(DatesOf(block), dates);

  PriceRecord oldest = Bar(20000000, 42);  // the same date as the oldest is a replacement
  EXPECT_EQ(PBS_InsertBrandData(&oldest, &block), PBS_OK);
  EXPECT_EQ(block.records[0].close, 42);

  PriceRecord between = Bar(20000015);
  ASSERT_EQ(PBS_InsertBrandData(&between, &block), PBS_OK);
  EXPECT_EQ(block.count, kPriceBlockCapacity);
  EXPECT_EQ(block.records[0].date, 20000010);
  EXPECT_EQ(block.records[1].date, 20000015);
  EXPECT_EQ(block.records[189].date, dates.back());

  block.count = 191;
  EXPECT_EQ(PBS_InsertBrandData(&between, &block), PBS_ERR_PARAM);
}

TEST(PriceBlock, UnusualBlocksAreRecognised) {
  const PriceBlock empty = BlockOf({});
  EXPECT_EQ(PBS_CheckDataUnusual(&empty), PBS_OK);
  PriceBlock sane = BlockOf({20231229, 20240104, 20240105});
  sane.records[1].close = 0;  // a day without trading is usable
  EXPECT_EQ(PBS_CheckDataUnusual(&sane), PBS_OK);

  const std::vector<std::vector<LONG>> unusualDates = {
      {20240105, 20240104}, {20240104, 20240104}, {0}, {20241301}, {20240100}, {20240132}};
  for (const auto& dates : unusualDates) {
    const PriceBlock block = BlockOf(dates);
    EXPECT_EQ(PBS_CheckDataUnusual(&block), PBS_ERR_UNUSUAL) << dates[0];
  }
  PriceBlock negative = BlockOf({20240104});
  negative.records[0].low = -1;
  EXPECT_EQ(PBS_CheckDataUnusual(&negative), PBS_ERR_UNUSUAL);
  PriceBlock tooMany = BlockOf({20240104});
  tooMany.count = 191;
  EXPECT_EQ(PBS_CheckDataUnusual(&tooMany), PBS_ERR_UNUSUAL);
}
