// CColorPalette: the sixteen colours and the three colour schemes of every intraday drawing, and
// the few drawing operations it draws with (each makes its pen or brush and puts the old back).
#pragma once

#include "platform/afx/dc.h"

// The palette indices of one scheme's parts.
struct RealColorScheme {
  int background;
  int line;  // lines and text
  int lunch;
  int curve;
  int cursor;
  int dayLabel;
  int point;
};

class CColorPalette {
 public:
  static constexpr int kColors = 16;
  static constexpr int kSchemes = 3;

  // The colour of index 0-15 (black for any other).
  COLORREF Color(int index) const;
  // Scheme 0 black, 1 dark blue, 2 white (any other is 0).
  const RealColorScheme& Scheme(int scheme) const;

  // Pen styles 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 invisible, any other solid.
  void Line(CDC& dc, int x1, int y1, int x2, int y2, int color, int style) const;
  void Line(CDC& dc, int x1, int y1, int x2, int y2, int color, int width, int style) const;
  void FillRect(CDC& dc, const RECT& rect, int color) const;
  void FillCircle(CDC& dc, int x, int y, int radius, int outline, int fill) const;
};

extern CColorPalette g_colorPalette;
