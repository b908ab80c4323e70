// Pictures of the process's own windows.
#pragma once

#include "platform/afx/gdi.h"
#include "platform/afx/wnd.h"

// Finishes what is waiting to be painted, then writes the window (its client area and children,
// without the window system's frame) to a PNG file at the file-system path. FALSE when the window
// is gone or the file cannot be written.
BOOL AfxSaveWindowImage(CWnd* wnd, const char* path);

// Reads a picture file (a PNG as AfxSaveWindowImage writes it, or a BMP) at the file-system path
// into an empty bitmap, so that what was saved can be looked at pixel by pixel. FALSE when the file
// cannot be read or holds no picture.
BOOL AfxLoadImageFile(const char* path, CBitmap* bitmap);

// Writes what the primary screen shows now (every program's windows, as the window system
// composes them) to a PNG file at the file-system path. FALSE when there is no screen or the file
// cannot be written.
BOOL AfxSaveScreenImage(const char* path);
