/*
 * Reads or switches a window's input method through an input context that each call gets and
 * releases itself.
 */
#include "widgets/ime_ctrl.h"

#include "platform/afx/ime.h"

BOOL CImeCtrl::GetOpenStatus(HWND wnd) {
  const HIMC context = ImmGetContext(wnd);
  if (context == 0) return FALSE;
  const BOOL open = ImmGetOpenStatus(context);
  ImmReleaseContext(wnd, context);
  return open;
}

BOOL CImeCtrl::SetOpenStatus(HWND wnd, BOOL open) {
  const HIMC context = ImmGetContext(wnd);
  if (context == 0) return FALSE;
  ImmSetOpenStatus(context, open);
  // Read back, since the set call can fail.
  const BOOL now = ImmGetOpenStatus(context);
  ImmReleaseContext(wnd, context);
  return now;
}
