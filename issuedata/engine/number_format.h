// Numbers formatted by magnitude for the quote views and the data dialogs.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// Room that every result below fits in, the largest float included.
constexpr std::size_t kFormattedNumberSize = 48;

// An index value or change: no decimals from 10000 up, one from 1000, two from 100, below 100
// (negative values included) `decimals` (0-6). withSign 1 puts "+" before a value other than 0.
// Trailing zeros after the point are removed, and the point with them, except from 10000 up.
// Returns out.
char* FormatIndexValue(float value, char* out, SHORT decimals, LONG withSign);
// A volume right-aligned in 10 columns with the fewest decimals, up to three, that lose nothing.
void FormatVolume10(char* out, float value);
// A volume or balance in 9 columns: three decimals below 1000, two below 10000, one below 100000,
// their trailing zeros (and a bare point) blanked; whole numbers from 100000 up.
void FormatVolume9(char* out, float value);
