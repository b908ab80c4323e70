// Where a dialog or property sheet first shows: over its owner window, or over the screen without
// one.
#pragma once

#include "platform/afx/wnd.h"

// Places window, a top-level window just made at the size of its client area, over owner (or
// the screen): centred, or with its top-left corner at offset from the owner's. The outer
// rectangle is placed, the window manager's frame included; the client keeps its size.
void AfxPlaceOverOwner(CWnd* window, CWnd* owner, bool centre, POINT offset = POINT{0, 0});
