// The issues of the dictionaries that ship with the program: a small set of made-up companies on
// every managed market, and the two market pseudo-issues.
#pragma once

#include <span>

#include "platform/win/types.h"

struct ShippedIssue {
  WORD code;
  BYTE market;          // 0, 1, 2, 3 or 5
  const char* name;     // full-width, at most 12 bytes
  const char* reading;  // half-width, at most 15 bytes
  BYTE unitFlags;       // ISSUE_VOLUME_UNIT_ONE, ISSUE_PRICE_UNIT_100
  LONG basePrice;       // a plausible price level in yen, for the demo's history
};

// Every shipped issue, by market (0, 1, 2, 3, 5) and ascending code within a market.
std::span<const ShippedIssue> ShippedIssues();
