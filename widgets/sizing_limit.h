// The smallest size a window may be dragged to: WM_SIZING's rectangle is held to it by moving the
// dragged edge back.
#pragma once

#include "platform/win/types.h"

// side is WM_SIZING's WMSZ_ edge; rect the proposed window rectangle, changed in place.
void HoldSizingToMinimum(UINT side, RECT* rect, LONG minWidth, LONG minHeight);
