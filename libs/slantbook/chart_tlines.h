// The lines a chart takes from a stored record.
#pragma once

#include <functional>

#include "libs/slantbook/tline_records.h"
#include "platform/win/types.h"

// Looks at the record's first 10 lines in order and appends to table those whose two dates are
// bar dates (isBarDate); dropped tells whether a line was left out for a missing date, so the
// caller can rewrite the record. Returns the number of lines in table (at most 10).
int TakeChartTLines(const TLineFileRec& rec, const std::function<bool(DWORD date)>& isBarDate,
                    KChartTLine (&table)[kChartTLineCapacity], bool& dropped);
