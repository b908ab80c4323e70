// Dialog units: the base units of a dialog font, and template rectangles in pixels.
#pragma once

#include "platform/afx/dialog_template.h"
#include "platform/afx/gdi.h"
#include "platform/afx/geometry.h"

// The horizontal and vertical base units of a face at a point size (96 dpi), as Win32 computes them:
// the average width of the 52 Latin letters, rounded, and the character cell's height. A null face
// is "ＭＳ Ｐゴシック", size 0 is 9 pt.
SIZE AfxDialogBaseUnits(const char* face, int pointSize);
// A template rectangle in pixels: x and width are quarters of the horizontal unit, y and height
// eighths of the vertical one.
CRect AfxMapDialogRect(const DialogUnitRect& rect, SIZE baseUnits);
// The LOGFONT of a template's face and size (the defaults as above).
LOGFONT AfxDialogLogFont(const char* face, int pointSize);
