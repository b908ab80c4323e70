// Per-item bounds of a search or a high-and-low condition of the analysis.
#pragma once

#include "platform/win/types.h"

#include <cstddef>

// Items 1..26 are the analysis items; the two bounds of item k are read as "at or below the first
// bound is a low hit" and "at or above the second bound is a high hit". Item 1 (the close) has
// integer bounds, items 2..26 float bounds; items 23..26 (crosses) hold codes.
struct BDACondition {
  LONG item1First;
  LONG item1Second;
  float bounds[25][2];  // items 2..26: bounds[k - 2][0] first, [k - 2][1] second
  BYTE enable[256];     // enable[k] = 1: item k takes part

  // The room FormatBounds needs for any bound ("%7.1f" of the largest float).
  static constexpr std::size_t kBoundTextSize = 64;

  // The defaults: bounds no value reaches, every item disabled.
  void Init();
  // Enables the item when either text is non-empty and reads each non-empty text into its bound
  // (decimal integer for item 1, decimal number for 2..26, read the C way); empty texts keep theirs.
  void ParseItem(BYTE item, const char* first, const char* second);
  // Enables the item and stores both bounds (item 1 truncated toward zero, 2..26 as floats).
  void SetItem(BYTE item, double first, double second);
  // 0 when the item is disabled (outputs untouched), else 1 with the bounds of items 1..26.
  DWORD GetBounds(BYTE item, double* first, double* second) const;
  // The bound texts of an enabled item ("%d", "%7.3f", "%7.1f" or "%1.0f" by item), both empty
  // when it is disabled; each buffer holds size bytes (kBoundTextSize is always enough).
  void FormatBounds(BYTE item, char* first, char* second, std::size_t size) const;
  // 1 when any bound (a NaN never equals) or enable byte differs from the other's, else 0.
  DWORD DiffersFrom(BDACondition other) const;
};

static_assert(sizeof(BDACondition) == 464);
static_assert(offsetof(BDACondition, item1Second) == 4);
static_assert(offsetof(BDACondition, bounds) == 8);
static_assert(offsetof(BDACondition, enable) == 208);
