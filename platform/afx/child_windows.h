// The child windows of a window.
#pragma once

#include <vector>

#include "platform/afx/wnd.h"

// The parent's child windows in the order they were made (the dialog's tab and group order).
std::vector<CWnd*> AfxChildWindows(const CWnd* parent);
