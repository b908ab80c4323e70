#include "chart/engine/price_series_fill.h"

BOOL FillSeriesFromBlock(KChartSeries& s, const PriceBlock& block, LONG divisor, float volumeFactor) {
  s.count = 0;
  s.rightsAdjusted = 0;
  if (block.count > kPriceBlockCapacity || divisor < 1) return FALSE;
  for (int i = 0; i < block.count; ++i) {
    const PriceRecord& r = block.records[i];
    s.date[i] = static_cast<std::uint32_t>(r.date);
    s.open[i] = r.open / divisor;
    s.high[i] = r.high / divisor;
    s.low[i] = r.low / divisor;
    s.close[i] = r.close / divisor;
    s.volume[i] = r.volume * volumeFactor;
    s.splitFactor[i] = r.factor;
  }
  s.count = static_cast<std::int16_t>(block.count);
  return TRUE;
}
