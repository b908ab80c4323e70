// Filling a chart's price series from a price-file ring.
#pragma once

#include "chart/engine/kchart_series.h"
#include "libs/pricebase/price_records.h"
#include "platform/win/types.h"

// Copies the ring's bars, oldest first, into the series as raw bars: prices divided by divisor
// (integer division, toward zero), volumes times volumeFactor, split factors as stored. Returns
// FALSE and leaves an empty series when the ring's count exceeds its 190 records or the divisor
// is below 1.
BOOL FillSeriesFromBlock(KChartSeries& s, const PriceBlock& block, LONG divisor, float volumeFactor);

// Copies bars from..to-1 of the block into the same places of the series, every field as stored;
// the series' count and the other bars are left as they are.
void CopyBarsAsStored(const PriceBlock& block, int from, int to, KChartSeries& s);
