/*
 * Turns the stored records of a price block into chart bars: each field is copied first, then
 * prices and volumes are scaled in place.
 */
#include "chart/engine/price_series_fill.h"

BOOL FillSeriesFromBlock(KChartSeries& s, const PriceBlock& block, LONG divisor, float volumeFactor) {
  s.count = 0;
  s.rightsAdjusted = 0;
  if (block.count > kPriceBlockCapacity || divisor < 1) return FALSE;
  CopyBarsAsStored(block, 0, block.count, s);
  for (int i = 0; i < block.count; ++i) {
    s.open[i] /= divisor;
    s.high[i] /= divisor;
    s.low[i] /= divisor;
    s.close[i] /= divisor;
    s.volume[i] *= volumeFactor;
  }
  // Set last, so a rejected block leaves the count at zero; a stored price of 12345 with divisor
  // 10 has become 1234 by now.
  s.count = static_cast<std::int16_t>(block.count);
  return TRUE;
}

void CopyBarsAsStored(const PriceBlock& block, int from, int to, KChartSeries& s) {
  for (int i = from; i < to; ++i) {
    const PriceRecord& r = block.records[i];
    s.date[i] = static_cast<std::uint32_t>(r.date);
    s.open[i] = r.open;
    s.high[i] = r.high;
    s.low[i] = r.low;
    s.close[i] = r.close;
    s.volume[i] = r.volume;
    s.splitFactor[i] = r.factor;
  }
}
