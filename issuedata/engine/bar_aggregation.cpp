#include "issuedata/engine/bar_aggregation.h"

#include <cmath>

#include "libs/daywheel/daywheel.h"

namespace {

// The price times the factor, truncated toward zero; a factor so large that the price leaves
// the range of a price stops at the range's end instead of overflowing.
LONG AdjustedPrice(LONG price, double factor) {
  const double value = price * factor;
  if (value >= 999999999.0) return 999999999;
  if (value <= -999999999.0) return -999999999;
  return static_cast<LONG>(value);
}

void AggregateBars(PriceRecord& out, const PriceRecord* daily, int count, LONG date) {
  double running = 1.0;  // product of the factors of the bars newer than the current one
  double product = 1.0;
  double volumeSum = 0.0;
  LONG open = 0, close = 0;
  LONG high = daily[0].high;
  LONG low = 999999999;
  bool closeTaken = false;
  for (int i = 0; i < count; ++i) {
    const PriceRecord& bar = daily[i];
    const double volume = bar.volume / running;
    if (volume > 0) {
      const auto adjusted = [running](LONG price) { return AdjustedPrice(price, running); };
      open = adjusted(bar.open);  // the last one seen is the oldest traded bar
      if (!closeTaken) {
        close = adjusted(bar.close);
        closeTaken = true;
      }
      if (adjusted(bar.low) < low) low = adjusted(bar.low);
      if (adjusted(bar.high) > high) high = adjusted(bar.high);
    }
    volumeSum += volume;
    const float factor = EffectiveFactor(bar.factor);
    if (factor != 1.0f) running *= factor;
    product *= factor;
  }
  if (volumeSum == 0) open = high = low = close = daily[0].close;
  out.date = date;
  out.open = open;
  out.high = high;
  out.low = low;
  out.close = close;
  out.volume = static_cast<float>(volumeSum);
  out.factor = static_cast<float>(product);
}

}  // namespace

float EffectiveFactor(float stored) { return std::isfinite(stored) && stored > 0 ? stored : 1.0f; }

bool AggregateWeekBar(PriceRecord& out, const PriceRecord* daily, int count, LONG friday) {
  if (count < 1 || count > kWeekMaxDailyBars) return false;
  AggregateBars(out, daily, count, friday);
  return true;
}

bool AggregateMonthBar(PriceRecord& out, const PriceRecord* daily, int count) {
  if (count < 1 || count > kMonthMaxDailyBars) return false;
  AggregateBars(out, daily, count, date_GetLastMonthDate(daily[0].date));
  return true;
}
