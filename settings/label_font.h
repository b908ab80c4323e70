// The monospaced gothic that the chart's labels and the stock board's cells are drawn in.
#pragma once

#include "platform/win/logfont.h"

// "ＭＳ ゴシック" at a character height of height pixels and a cell width of half that, normal weight,
// Shift-JIS, stroke precision, modern family.
LOGFONT GothicLabelFont(LONG height);
