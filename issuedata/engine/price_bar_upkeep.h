// Keeps the weekly and monthly bars of a price file in step with its daily bars after one daily
// bar changed.
#pragma once

#include "libs/pricebase/price_records.h"

// Rebuilds the weekly bar of date's week and the monthly bar of its month from the daily bars of
// that period (or removes it when the period holds none). A period that reaches back to the
// oldest daily bar is left as it is: its older days are no longer on file.
void UpdatePeriodBars(const PriceBlock& daily, PriceBlock& weekly, PriceBlock& monthly, LONG date);
