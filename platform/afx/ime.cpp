#include "platform/afx/ime.h"

#include <set>

#include "platform/afx/wnd.h"

namespace {

// The windows whose input method is open. Handles are never reused, so a destroyed window's
// entry harms nothing.
std::set<HWND>& OpenWindows() {
  static std::set<HWND> open;
  return open;
}

}  // namespace

HIMC ImmGetContext(HWND wnd) { return wnd != 0 && CWnd::FromHandle(wnd) != nullptr ? static_cast<HIMC>(wnd) : 0; }

BOOL ImmReleaseContext(HWND, HIMC context) { return context != 0 ? TRUE : FALSE; }

BOOL ImmGetOpenStatus(HIMC context) {
  return context != 0 && OpenWindows().count(static_cast<HWND>(context)) != 0 ? TRUE : FALSE;
}

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
  if (context == 0) return FALSE;
  if (open) {
    OpenWindows().insert(static_cast<HWND>(context));
  } else {
    OpenWindows().erase(static_cast<HWND>(context));
  }
  return TRUE;
}
