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
// How many of the screen's pixels make one of the program's (the display's scale: 1 unscaled, 2
// at 200 %); the size and work area are in the program's pixels.
double AfxScreenScale();
