// The child windows of a window.
#pragma once

#include <vector>

#include "platform/afx/wnd.h"

// The parent's child windows in the order they were made (the dialog's tab and group order).
std::vector<CWnd*> AfxChildWindows(const CWnd* parent);
// The controls of control's group among its parent's children: from the nearest one at or before
// it that starts a group (WS_GROUP; the first child starts one too) up to the next that starts one.
std::vector<CWnd*> AfxGroupOf(const CWnd* control);
