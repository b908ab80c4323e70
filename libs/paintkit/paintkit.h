// Paintkit: the drawing primitives of the program's own windows (boxes, frames, lines, bitmaps).
// Every call draws on a device context; none returns a result. A colour of -1 (kGdDefault) is the
// library's default for that place.
#pragma once

#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"

constexpr COLORREF kGdDefault = 0xFFFFFFFF;

// Box styles of GD_Draw3DBox.
constexpr int GD_FLAT = 0;     // an etched one-pixel frame (dark top-left, light bottom-right)
constexpr int GD_SUNKEN = 2;   // a pressed box
constexpr int GD_CHECKED = 3;  // a pressed box with a lighter fill
constexpr int GD_THIN = 4;     // a raised one-pixel frame
constexpr int GD_RAISED = 6;   // a raised box or panel

// A box with a three-dimensional edge over rect. fill is the inside (the button face by default);
// light and dark are the edges' colours (the system's highlight and shadow by default); extra is
// not used. Styles 0 and 4 fill only when fill is given.
void GD_Draw3DBox(CDC* dc, RECT rect, int style, COLORREF fill, COLORREF light, COLORREF dark,
                  COLORREF extra);
void GD_Draw3DBox(CDC* dc, int left, int top, int right, int bottom, int style, COLORREF fill, COLORREF light,
                  COLORREF dark, COLORREF extra);
// Fills rect with a colour (a COLORREF; for a system colour pass GetSysColor's value).
void GD_DrawRect(CDC* dc, RECT rect, COLORREF color);
void GD_DrawRect(CDC* dc, int left, int top, int right, int bottom, COLORREF color);
// Draws rect's one-pixel outline.
void GD_DrawFrameRect(CDC* dc, RECT rect, COLORREF color);
void GD_DrawFrameRect(CDC* dc, int left, int top, int right, int bottom, COLORREF color);
// A line from (x1, y1) to (x2, y2) with a pen of that style (PS_SOLID, PS_DOT, ...) and width.
void GD_DrawLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color, int style, int width);
// Copies the whole bitmap to (x, y) with a raster operation (SRCCOPY, ...); the last four values
// are not used.
void GD_DrawBitmap(CDC* dc, CBitmap* bitmap, int x, int y, DWORD rop, int unused1, int unused2, int unused3,
                   int unused4);
// Draws the whole bitmap at (x, y) leaving its pixels of the transparent colour out. Mode 0 draws
// it as it is, mode 1 as disabled (its shape embossed in the shadow and highlight colours). The
// last two values are not used.
void GD_DrawTransBitmap(CDC* dc, CBitmap* bitmap, int x, int y, int mode, COLORREF transparent, int unused1,
                        int unused2);
// Creates in font the library's fixed-pitch face with that width and character height (pixels).
void GD_CreateMyFont(CFont* font, int width, int height);
