// The high-and-low colouring of the chart's price list: an item's bounds and colours for a bar kind,
// which the analysis query holds. Whoever holds them hands in where the list finds them; until then
// no cell is coloured.
#pragma once

#include "platform/win/types.h"

struct ListHighLowColours {
  double low;   // a value at or below it takes lowColor (the low test wins when both hold)
  double high;  // a value at or above it takes highColor
  COLORREF lowColor;
  COLORREF highColor;
};

// Fills *colours for item 1..26 of bar kind 0..2 and returns TRUE, or FALSE when the item has no area.
using ListHighLowLookup = BOOL (*)(int barKind, BYTE item, ListHighLowColours* colours);

// Sets where the list finds its colouring; nullptr colours nothing.
void SetListHighLowLookup(ListHighLowLookup lookup);
// The lookup in force, or nullptr.
ListHighLowLookup CurrentListHighLowLookup();
