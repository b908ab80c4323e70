/*
 * Holds the one lookup pointer of the program, null until set.
 */
#include "chart/engine/list_high_low.h"

namespace {
ListHighLowLookup g_lookup = nullptr;
}  // namespace

void SetListHighLowLookup(ListHighLowLookup lookup) { g_lookup = lookup; }

ListHighLowLookup CurrentListHighLowLookup() { return g_lookup; }
