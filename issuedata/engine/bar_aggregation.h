// One weekly or monthly bar from the daily bars of its period.
#pragma once

#include "libs/pricebase/price_records.h"

constexpr int kWeekMaxDailyBars = 7;
constexpr int kMonthMaxDailyBars = 31;  // bars on every day of a long month

// The adjustment factor a bar stands for: a stored factor of 0 or below, or not a finite number
// (a damaged or unset value), counts as 1.0, so it never zeroes or flips the prices of older bars.
float EffectiveFactor(float stored);

// Builds the weekly bar dated friday from daily (count bars of one week, newest first). Prices
// of older bars are adjusted by the factors of newer ones. Returns false (out untouched) when
// count is not 1-7.
bool AggregateWeekBar(PriceRecord& out, const PriceRecord* daily, int count, LONG friday);

// Builds the monthly bar, dated the month end of the newest bar, from daily (count bars of one
// month, newest first). Returns false (out untouched) when count is not 1-31.
bool AggregateMonthBar(PriceRecord& out, const PriceRecord* daily, int count);
