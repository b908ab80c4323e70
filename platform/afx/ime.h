// Input-method contexts: whether a window's input method is open (composing Japanese) or closed.
// The layer keeps the open state as a flag per window; the desktop's input method is not switched.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

using HIMC = std::uintptr_t;

// The input context of a window of this program; 0 for a handle that is none.
HIMC ImmGetContext(HWND wnd);
// Gives a context back; FALSE for 0.
BOOL ImmReleaseContext(HWND wnd, HIMC context);
// Whether the context's input method is open; FALSE for 0 (and for a context never opened).
BOOL ImmGetOpenStatus(HIMC context);
// Opens or closes the context's input method; FALSE for 0.
BOOL ImmSetOpenStatus(HIMC context, BOOL open);
