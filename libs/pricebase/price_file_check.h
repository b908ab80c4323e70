// The check of a price file that arrives from outside, before it may replace an issue's file.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// Why the bytes cannot be a price file this library wrote (another size than the file's, a control
// record whose slots leave their ring, a ring whose bars the file would not accept: dates that
// are no dates or not ascending, negative prices, a volume or factor that is no usable number),
// or null when they can.
const char* PriceFileDamage(const BYTE* bytes, std::size_t size);
