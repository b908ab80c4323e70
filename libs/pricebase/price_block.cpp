// The in-memory operations on a block of bars.
#include <bit>
#include <cstdint>

#include "libs/pricebase/date_order.h"
#include "libs/pricebase/pricebase.h"

namespace {

// Bit mmdd is set when the last four digits of a date name a month 1-12 and a day 1-31.
struct MonthDays {
  std::uint64_t bits[10000 / 64 + 1] = {};
  constexpr MonthDays() {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) bits[(month * 100 + day) / 64] |= std::uint64_t{1} << (month * 100 + day) % 64;
    }
  }
  bool Has(std::uint32_t mmdd) const { return (bits[mmdd / 64] >> (mmdd % 64)) & 1; }
};
constexpr MonthDays kMonthDays;

// The bits of a float: every finite number of 0 or more lies below those of +infinity.
constexpr std::uint32_t kInfinityBits = 0x7F800000;
constexpr std::uint32_t kMinusZeroBits = 0x80000000;

}  // namespace

SHORT PBS_InsertBrandData(const PriceRecord* record, PriceBlock* block) {
  if (record == nullptr || block == nullptr || block->count > kPriceBlockCapacity) return PBS_ERR_PARAM;
  const DateInsert done = InsertByDate(block->records, block->count, kPriceBlockCapacity, *record);
  return done == DateInsert::TooOld ? PBS_ERR_TOO_OLD : PBS_OK;
}

SHORT PBS_CheckDataUnusual(const PriceBlock* block) {
  if (block == nullptr || block->count > kPriceBlockCapacity) return PBS_ERR_UNUSUAL;
  // Every bar is tested whole, without a way out on the first fault: a usable block (the common
  // case) costs no mispredicted branch. A date may not be below the bar's before it (a date found
  // twice is usable, the readers take its first bar) and the first bar's is above 0, so a date is
  // above 0 wherever the bars before it passed, and only its month and day are looked up. The
  // prices' sign bits are gathered and tested once.
  bool usable = true;
  LONG previous = 1;
  LONG prices = 0;
  for (int i = 0; i < block->count; ++i) {
    const PriceRecord& r = block->records[i];
    usable &= (r.date >= previous) & kMonthDays.Has(static_cast<std::uint32_t>(r.date) % 10000);
    prices |= r.open | r.high | r.low | r.close;
    // A volume must be a finite number of 0 or more (-0 too), a rights-off factor a finite number
    // above 0 (a factor of 0 or a non-number would wipe out every older bar): tested on their bits.
    const std::uint32_t volume = std::bit_cast<std::uint32_t>(r.volume);
    const std::uint32_t factor = std::bit_cast<std::uint32_t>(r.factor);
    usable &= (volume < kInfinityBits) | (volume == kMinusZeroBits);
    usable &= factor - 1 < kInfinityBits - 1;
    previous = r.date;
  }
  return usable && prices >= 0 ? PBS_OK : PBS_ERR_UNUSUAL;
}
