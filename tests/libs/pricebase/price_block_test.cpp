/*
 * Checks the in-memory block of daily price bars: inserting one bar by date and judging whether a
 * block's content is usable. Blocks are built directly from lists of dates, so a test can also
 * make ones the insert would not produce. Inserting keeps the block sorted and within its
 * capacity; the check accepts some oddities of real data and rejects values that no trading day
 * can have.
 */
#include <limits>
#include <vector>

#include "tests/libs/pricebase/price_file_fixture.h"

namespace {

// The dates are kept in the order given, sorted or not. There must be no more of them than the
// block's capacity.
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
  // The three inserts cover a place in the middle, one before the first bar and one after the
  // last.
  PriceRecord bar = Bar(20240109, 777);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  bar = Bar(20240101);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  bar = Bar(20240111);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  EXPECT_EQ(DatesOf(block), (std::vector<LONG>{20240101, 20240104, 20240108, 20240109, 20240110, 20240111}));
  // After the insert at the front, 20240109 is at index 3. The second argument of Bar is its
  // close.
  EXPECT_EQ(block.records[3].close, 777);

  bar = Bar(20240108, 555);
  ASSERT_EQ(PBS_InsertBrandData(&bar, &block), PBS_OK);
  EXPECT_EQ(block.count, 6);
  EXPECT_EQ(block.records[2].close, 555);
}

TEST(PriceBlock, FullBlockDropsItsOldestOrRefusesAnOlderBar) {
  std::vector<LONG> dates;
  // The dates are plain rising numbers with gaps of 10, which leaves room to insert between two of
  // them.
  for (int i = 0; i < kPriceBlockCapacity; ++i) dates.push_back(20000000 + 10 * i);
  PriceBlock block = BlockOf(dates);

  PriceRecord older = Bar(19991231);
  EXPECT_EQ(PBS_InsertBrandData(&older, &block), PBS_ERR_TOO_OLD);
  EXPECT_EQ(DatesOf(block), dates);

  // A replacement needs no free slot, so it works on a full block even for the oldest date.
  PriceRecord oldest = Bar(20000000, 42);  // the same date as the oldest is a replacement
  EXPECT_EQ(PBS_InsertBrandData(&oldest, &block), PBS_OK);
  EXPECT_EQ(block.records[0].close, 42);

  // Dropping 20000000 moves 20000010 to index 0 and lets 20000015 follow it at index 1. The newest
  // bar stays at 189.
  PriceRecord between = Bar(20000015);
  ASSERT_EQ(PBS_InsertBrandData(&between, &block), PBS_OK);
  EXPECT_EQ(block.count, kPriceBlockCapacity);
  EXPECT_EQ(block.records[0].date, 20000010);
  EXPECT_EQ(block.records[1].date, 20000015);
  EXPECT_EQ(block.records[189].date, dates.back());

  // A count above the capacity of 190 is refused before the records are used.
  block.count = 191;
  EXPECT_EQ(PBS_InsertBrandData(&between, &block), PBS_ERR_PARAM);
}

TEST(PriceBlock, UnusualBlocksAreRecognised) {
  const PriceBlock empty = BlockOf({});
  EXPECT_EQ(PBS_CheckDataUnusual(&empty), PBS_OK);
  // A repeated date is accepted, so the order may stand still but not go back.
  PriceBlock sane = BlockOf({20231229, 20240104, 20240104, 20240105});
  sane.records[1].close = 0;  // a day without trading is usable
  EXPECT_EQ(PBS_CheckDataUnusual(&sane), PBS_OK);

  // In turn: a falling date, a fall after a repeat, zero, a negative date, month 13, day 0 and day
  // 32.
  const std::vector<std::vector<LONG>> unusualDates = {
      {20240105, 20240104}, {20240104, 20240104, 20240103}, {0}, {-20240104}, {20241301}, {20240100}, {20240132}};
  for (const auto& dates : unusualDates) {
    const PriceBlock block = BlockOf(dates);
    EXPECT_EQ(PBS_CheckDataUnusual(&block), PBS_ERR_UNUSUAL) << dates[0];
  }
  PriceBlock negative = BlockOf({20240104});
  negative.records[0].low = -1;
  EXPECT_EQ(PBS_CheckDataUnusual(&negative), PBS_ERR_UNUSUAL);
  // NaN compares false with everything, so a plain test for values below zero would let it
  // through.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Bad {
    float volume, factor;
  };
  // A volume must be finite and not negative, a factor finite and above zero.
  for (const Bad& bad : {Bad{-1.0f, 1.0f}, Bad{nan, 1.0f}, Bad{inf, 1.0f}, Bad{10.0f, 0.0f}, Bad{10.0f, -0.5f},
                         Bad{10.0f, nan}, Bad{10.0f, inf}}) {
    PriceBlock block = BlockOf({20240104, 20240105});
    // The bad values go into the second bar, so a check of the first bar alone would not find
    // them.
    block.records[1].volume = bad.volume;
    block.records[1].factor = bad.factor;
    EXPECT_EQ(PBS_CheckDataUnusual(&block), PBS_ERR_UNUSUAL) << bad.volume << " " << bad.factor;
  }
  PriceBlock split = BlockOf({20240104, 20240105});
  split.records[1].factor = 0.5f;  // a true rights-off, and a day without volume
  split.records[0].volume = 0.0f;
  EXPECT_EQ(PBS_CheckDataUnusual(&split), PBS_OK);
  PriceBlock tooMany = BlockOf({20240104});
  // The check reports an excessive count as unusual data, where the insert calls it a wrong
  // parameter.
  tooMany.count = 191;
  EXPECT_EQ(PBS_CheckDataUnusual(&tooMany), PBS_ERR_UNUSUAL);
}
