/*
 * Enforces a minimum window size during a drag, width and height independently.
 */
#include "widgets/sizing_limit.h"

#include "platform/win/messages.h"

void HoldSizingToMinimum(UINT side, RECT* rect, LONG minWidth, LONG minHeight) {
  if (rect->right - rect->left < minWidth) {
    // The edge opposite the drag stays put: with 100..150 and minimum 80, a left drag gives
    // 70..150, others 100..180.
    if (side == WMSZ_LEFT || side == WMSZ_TOPLEFT || side == WMSZ_BOTTOMLEFT) {
      rect->left = rect->right - minWidth;
    } else {
      rect->right = rect->left + minWidth;
    }
  }
  if (rect->bottom - rect->top < minHeight) {
    if (side == WMSZ_TOP || side == WMSZ_TOPLEFT || side == WMSZ_TOPRIGHT) {
      rect->top = rect->bottom - minHeight;
    } else {
      rect->bottom = rect->top + minHeight;
    }
  }
}
