// Sizing a window from an edge or corner by the mouse where no window manager does it (a bare X
// server, the offscreen platform).
#pragma once

#include "platform/afx/wnd.h"

// Tracks the pointer from start (the screen point where the sizing began, as SC_SIZE's lParam
// gives it) until the button is released, as Win32's own sizing loop does: each move proposes the
// window's rectangle with the edges of wmsz (WMSZ_xxx) moved by the pointer's travel from start,
// WM_SIZING may correct it, and the window takes it. The mouse messages of the drag go to nobody.
// Returns at once.
void AfxTrackResize(CWnd* wnd, UINT wmsz, POINT start);
