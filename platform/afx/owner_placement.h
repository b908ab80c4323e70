// Where a dialog or property sheet first shows: over its owner window, or over the screen without
// one.
#pragma once

#include "platform/afx/wnd.h"

// Places window, a top-level window just made without a menu bar, with a client area of size
// client over owner (or the screen): centred, or with its top-left corner at offset from the
// owner's. The outer rectangle is placed, the window manager's frame round the client included; a
// frame it states later leaves the client its size and a centred window its centre.
void AfxPlaceOverOwner(CWnd* window, CWnd* owner, SIZE client, bool centre, POINT offset = POINT{0, 0});
