// The window class and first rectangle of a chart window's frame, the stock chart's and the intraday
// chart's: double clicks, the window colour and the icon given, drawn around its children, at 0,120
// and 700 x 450 until the frame places itself.
#pragma once

#include "platform/afx/wnd.h"
#include "platform/afx/wnd_class.h"

// Registers className with icon and sets cs to use it.
void PrepareChartFrameClass(CREATESTRUCT& cs, const char* className, HICON icon);
