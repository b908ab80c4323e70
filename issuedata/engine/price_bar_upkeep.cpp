/*
 * Recomputes the one weekly and the one monthly bar that cover a changed date, purely on blocks in
 * memory. Each period is a date window, open at its lower end and closed at its key. Two binary
 * searches find its daily bars, which are handed newest first to the aggregation, and the result
 * goes into the period's block. The daily block must be in ascending date order and already hold
 * the change.
 */
#include "issuedata/engine/price_bar_upkeep.h"

#include <algorithm>

#include "issuedata/engine/bar_aggregation.h"
#include "issuedata/engine/friday_table.h"
#include "libs/pricebase/pricebase.h"

namespace {

// The index of the first daily bar dated after date (the count when none is).
int FirstDatedAfter(const PriceBlock& daily, LONG date) {
  const PriceRecord* end = daily.records + daily.count;
  return static_cast<int>(
      std::partition_point(daily.records, end, [date](const PriceRecord& bar) { return bar.date <= date; }) -
      daily.records);
}

void RemoveBarDated(PriceBlock& block, LONG date) {
  for (int i = 0; i < block.count; ++i) {
    if (block.records[i].date != date) continue;
    std::copy(block.records + i + 1, block.records + block.count, block.records + i);
    --block.count;
    return;
  }
}

// Rebuilds (or removes) the bar dated key from the daily bars dated after `after` up to key.
template <int kMaxBars, typename Aggregate>
void UpdatePeriod(const PriceBlock& daily, PriceBlock& block, LONG after, LONG key, Aggregate aggregate) {
  const int first = FirstDatedAfter(daily, after);
  if (first >= daily.count || first == 0) return;
  const int end = FirstDatedAfter(daily, key);
  const int n = end - first;
  if (n <= 0) {
    RemoveBarDated(block, key);
    return;
  }
  PriceRecord newestFirst[kMaxBars];
  const int taken = std::min(n, kMaxBars);
  // With first 5 and end 9, records 8, 7, 6 and 5 are copied in that order; beyond kMaxBars the
  // oldest are left out.
  for (int i = 0; i < taken; ++i) newestFirst[i] = daily.records[end - 1 - i];
  PriceRecord bar{};
  if (aggregate(bar, newestFirst, taken)) PBS_InsertBrandData(&bar, &block);
}

}  // namespace

void UpdatePeriodBars(const PriceBlock& daily, PriceBlock& weekly, PriceBlock& monthly, LONG date) {
  const LONG friday = WeekKeyOf(date);
  UpdatePeriod<kWeekMaxDailyBars>(daily, weekly, PreviousFridayOf(date), friday,
                                  [friday](PriceRecord& out, const PriceRecord* bars, int n) {
                                    return AggregateWeekBar(out, bars, n, friday);
                                  });
  const LONG monthEnd = MonthKeyOf(date);
  // Dividing and multiplying by 100 clears the day: a key in March 2024 gives 20240300, above
  // every February date and below every March one.
  UpdatePeriod<kMonthMaxDailyBars>(daily, monthly, monthEnd / 100 * 100, monthEnd,
                                   [](PriceRecord& out, const PriceRecord* bars, int n) {
                                     return AggregateMonthBar(out, bars, n);
                                   });
}
