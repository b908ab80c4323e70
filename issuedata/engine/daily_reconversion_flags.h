// Which period bars a daily bulk conversion leaves to be rebuilt whole: the weekly bars when the
// files span more than the newest week, the monthly bars when they span more than the newest month.
#pragma once

#include "libs/pricebase/price_records.h"
#include "platform/win/types.h"

// The reconversion flags (RECONVERT_WEEKS, RECONVERT_MONTHS) of n files whose first and last
// dates in list order are first and last; newestBar is the date of the newest daily bar of the
// reference issue, 0 when its block cannot be read (which lets each check pass).
WORD DailyReconversionFlags(int n, LONG first, LONG last, LONG newestBar);

// The date of the newest daily bar of the reference issue (code 1001, market 0) under the price
// folder, 0 when its block cannot be read.
LONG ReferenceNewestDailyBar(const char* priceFolder);
