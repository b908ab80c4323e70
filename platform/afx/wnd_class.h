// Window classes: a name with the class style, background brush, cursor and
// icon of its windows.
#pragma once

#include "platform/afx/gdi.h"
#include "platform/afx/wnd.h"

using HICON = UINT;  // an icon resource id, 0 for none

struct WNDCLASS {
  UINT style;  // CS_ flags
  const char* lpszClassName;
  HBRUSH hbrBackground;  // nullptr: the window erases nothing
  HCURSOR hCursor;       // nullptr: the arrow
  HICON hIcon;
};

// The layer's own class style: the top-level windows of the class are the ones
// other processes look up (FindWindow, a message to their handle), so each
// publishes a record of its class, title and handle. A record costs a file
// written and removed per window: the others keep none.
constexpr UINT CS_PUBLISHED = 0x40000000;

// Registers (or replaces) a class; FALSE for a class without a name.
BOOL AfxRegisterClass(const WNDCLASS* wc);
// The class of that name; FALSE when it is not registered.
BOOL GetClassInfo(const char* className, WNDCLASS* wc);
// The layer's default class of windows (white background, arrow,
// double-clicks).
extern const char* const kAfxWndClass;
// The default class of frame windows (window background, redraw on size).
extern const char* const kAfxFrameClass;
