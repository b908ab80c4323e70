// Pictures of the process's own windows.
#pragma once

#include "platform/afx/wnd.h"

// Finishes what is waiting to be painted, then writes the window (its client area and children,
// without the window system's frame) to a PNG file at the file-system path. FALSE when the window
// is gone or the file cannot be written.
BOOL AfxSaveWindowImage(CWnd* wnd, const char* path);

// Writes what the primary screen shows now (every program's windows, as the window system
// composes them) to a PNG file at the file-system path. FALSE when there is no screen or the file
// cannot be written.
BOOL AfxSaveScreenImage(const char* path);
