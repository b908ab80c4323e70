// The journal lists' font: one font object made from the engine's font fields, used by the asset
// window, its lists and its filter bar; the asset window makes it again after the options change
// and deletes it at its end.
#pragma once

#include "platform/afx/gdi.h"

// The font of the journal lists (empty until MakeDealListFont).
CFont& DealListFont();
// Makes the font again from the engine's list-font fields.
void MakeDealListFont();
