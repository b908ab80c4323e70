// The primary screen as the application saw it when it started.
#pragma once

#include "platform/win/types.h"

// Reads the primary screen's size and work area; the application start does
// this once (before its start-up checks). Offscreen and under Xvfb in tests the
// screen is 1280 x 1024.
void AfxReadScreen();
// The size read (1280 x 1024 until it was read).
SIZE AfxScreenSize();
// The desktop's work area on that screen.
RECT AfxWorkArea();
