// What the layer asks the X server about the window manager that runs on it (X only).
#pragma once

#include <xcb/xcb.h>

#include <string>

// The atom of a name; XCB_ATOM_NONE when no client of the server has named it yet (so no window
// bears it) or the server did not answer.
xcb_atom_t XAtomNamed(xcb_connection_t* c, const std::string& name);
// Whether a window manager manages the screen of window.
bool XWindowManagerRuns(xcb_connection_t* c, xcb_window_t window);
// Whether the window manager of window's screen states that it keeps the desktop hint atom
// (_NET_SUPPORTED on the root).
bool XWindowManagerSupports(xcb_connection_t* c, xcb_window_t window, xcb_atom_t hint);
// Whether the window manager keeps window's size its own: it states the window maximised (either
// way) or full screen, and answers no request for another size.
bool XSizeHeldByManager(xcb_connection_t* c, xcb_window_t window);
// The root window of window's screen, XCB_WINDOW_NONE when the window went.
xcb_window_t XRootOf(xcb_connection_t* c, xcb_window_t window);
