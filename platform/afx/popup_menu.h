// A test's stand-in for the user of a popup menu.
#pragma once

#include <functional>

#include "platform/afx/menu.h"

// While set, every popup menu asks the chooser (after the owner's WM_INITMENUPOPUP) instead of
// showing: it returns the chosen command id, 0 for none. Test programs without one choose nothing.
void AfxSetPopupMenuChooser(std::function<UINT(const CMenu&)> chooser);
