// Window handles: 32-bit values unique among the user's running processes.
#pragma once

#include "platform/win/types.h"

// A new window handle for this process, never 0. Handles come in blocks taken
// from a counter file in the runtime folder under a lock, so two processes
// never hand out the same value. Returns 0 only when no block could be taken
// (the runtime folder is unusable); the error is then in GetLastError.
HWND AllocateWindowHandle();
