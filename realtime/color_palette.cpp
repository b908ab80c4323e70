/*
 * Turns palette indices into GDI colours and draws lines, rectangles and circles with them. An
 * index out of range gives black and a scheme out of range gives scheme 0, so callers need no
 * checks. The drawing methods put the old pen and brush back before their own are destroyed, as
 * GDI does not delete an object still selected into a DC.
 */
#include "realtime/color_palette.h"

CColorPalette g_colorPalette;

namespace {

constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | g << 8 | b << 16); }

constexpr COLORREF kPaletteColors[CColorPalette::kColors] = {
    Rgb(0, 0, 0),     Rgb(255, 0, 0),     Rgb(0, 255, 0),   Rgb(255, 255, 0), Rgb(0, 0, 255),   Rgb(255, 0, 255),
    Rgb(0, 255, 255), Rgb(255, 255, 255), Rgb(192, 192, 192), Rgb(128, 0, 0), Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),   Rgb(128, 0, 128),   Rgb(0, 128, 128), Rgb(128, 128, 128),
};

// Members are indices into kPaletteColors: scheme 1 has background 12, which is Rgb(0, 0, 128).
constexpr RealColorScheme kSchemeTable[CColorPalette::kSchemes] = {
    {0, 7, 15, 2, 1, 3, 3},
    {12, 7, 4, 3, 6, 6, 6},
    {7, 0, 8, 1, 11, 4, 4},
};

int PenStyle(int style) { return style >= PS_DASH && style <= PS_NULL ? style : PS_SOLID; }

}  // namespace

COLORREF CColorPalette::Color(int index) const { return index >= 0 && index < kColors ? kPaletteColors[index] : 0; }

const RealColorScheme& CColorPalette::Scheme(int scheme) const {
  return kSchemeTable[scheme >= 0 && scheme < kSchemes ? scheme : 0];
}

void CColorPalette::Line(CDC& dc, int x1, int y1, int x2, int y2, int color, int style) const {
  Line(dc, x1, y1, x2, y2, color, 1, style);
}

void CColorPalette::Line(CDC& dc, int x1, int y1, int x2, int y2, int color, int width, int style) const {
  // GDI draws the dashed and dotted styles solid when the width is above 1.
  CPen pen(PenStyle(style), width, Color(color));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  dc.SelectObject(old);
}

void CColorPalette::FillRect(CDC& dc, const RECT& rect, int color) const {
  CPen pen(PS_SOLID, 1, Color(color));
  CBrush brush(Color(color));
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Rectangle(&rect);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

void CColorPalette::FillCircle(CDC& dc, int x, int y, int radius, int outline, int fill) const {
  CPen pen(PS_SOLID, 1, Color(outline));
  CBrush brush(Color(fill));
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  // Ellipse leaves out the right and bottom edges of its box, hence the + 1: x 10 and radius 3
  // give 7 to 14, which covers pixels 7 to 13.
  dc.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}
