/*
 * Draws boxes, frames, lines and bitmaps on a caller's device context and sets up a fixed-pitch
 * font. The overloads with four coordinates pack them into a RECT and hand over to the RECT forms.
 * Boxes are built from solid fills, first the face and then the edge rings over it. Drawing calls
 * do nothing on a null context, and the bitmap calls also need a bitmap whose size can be read.
 */
#include "libs/paintkit/paintkit.h"

#include <cstring>
#include <vector>

#include "platform/afx/sys_colors.h"
#include "platform/win/text.h"

namespace {

COLORREF Or(COLORREF given, COLORREF fallback) { return given == kGdDefault ? fallback : given; }

// Right and bottom are exclusive, so an empty or inverted rectangle is left undrawn.
void Fill(CDC* dc, int l, int t, int r, int b, COLORREF c) {
  if (r <= l || b <= t) return;
  RECT rect{l, t, r, b};
  CBrush brush(c);
  dc->FillRect(&rect, &brush);
}

// One ring of edge: top and left in one colour, bottom and right in the other.
void Edge(CDC* dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  // The top and left strips stop one pixel short, which gives the top-right and bottom-left
  // corners to the bottomRight colour. In a 10 by 10 box at 0,0 the top strip covers x 0 to 8 and
  // the right strip takes x 9.
  Fill(dc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
  Fill(dc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
  Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  Fill(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
}

RECT Shrunk(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

// The last colour is accepted but has no effect. If only one of light and dark is given, the other
// falls back to its system colour and the box still gets a single ring.
void GD_Draw3DBox(CDC* dc, RECT rect, int style, COLORREF fill, COLORREF light, COLORREF dark, COLORREF) {
  if (dc == nullptr || rect.right <= rect.left || rect.bottom <= rect.top) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF highlight = Or(light, GetSysColor(COLOR_BTNHIGHLIGHT));
  const COLORREF shadow = Or(dark, GetSysColor(COLOR_BTNSHADOW));
  // Given edge colours make a single ring; the defaults make Windows' two-ring buttons.
  const bool twoRings = light == kGdDefault && dark == kGdDefault;
  switch (style) {
    case GD_FLAT:
    case GD_THIN: {
      // Unlike the other styles, these two leave the inside as it was when no fill is given, and
      // they have one ring even with default colours.
      if (fill != kGdDefault) Fill(dc, rect.left, rect.top, rect.right, rect.bottom, fill);
      if (style == GD_FLAT) {
        Edge(dc, rect, shadow, highlight);
      } else {
        Edge(dc, rect, highlight, shadow);
      }
      return;
    }
    case GD_SUNKEN:
    case GD_CHECKED: {
      // A checked box shows a lighter face, as a latched button does.
      COLORREF inside = Or(fill, style == GD_CHECKED ? RGB(234, 232, 228) : face);
      Fill(dc, rect.left, rect.top, rect.right, rect.bottom, inside);
      Edge(dc, rect, shadow, highlight);
      if (twoRings) Edge(dc, Shrunk(rect, 1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
      return;
    }
    // Every other style value is drawn as a raised box.
    default: {
      Fill(dc, rect.left, rect.top, rect.right, rect.bottom, Or(fill, face));
      if (twoRings) {
        Edge(dc, rect, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        Edge(dc, Shrunk(rect, 1), highlight, shadow);
      } else {
        Edge(dc, rect, highlight, shadow);
      }
      return;
    }
  }
}

void GD_Draw3DBox(CDC* dc, int left, int top, int right, int bottom, int style, COLORREF fill, COLORREF light,
                  COLORREF dark, COLORREF extra) {
  GD_Draw3DBox(dc, RECT{left, top, right, bottom}, style, fill, light, dark, extra);
}

void GD_DrawRect(CDC* dc, RECT rect, COLORREF color) {
  if (dc != nullptr) Fill(dc, rect.left, rect.top, rect.right, rect.bottom, color);
}

void GD_DrawRect(CDC* dc, int left, int top, int right, int bottom, COLORREF color) {
  GD_DrawRect(dc, RECT{left, top, right, bottom}, color);
}

void GD_DrawFrameRect(CDC* dc, RECT rect, COLORREF color) {
  if (dc == nullptr || rect.right <= rect.left || rect.bottom <= rect.top) return;
  CBrush brush(color);
  dc->FrameRect(&rect, &brush);
}

void GD_DrawFrameRect(CDC* dc, int left, int top, int right, int bottom, COLORREF color) {
  GD_DrawFrameRect(dc, RECT{left, top, right, bottom}, color);
}

void GD_DrawLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color, int style, int width) {
  if (dc == nullptr) return;
  CPen pen(style, width, color);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  dc->SelectObject(old);
}

// The four trailing numbers are ignored: the whole bitmap is copied at its own size.
void GD_DrawBitmap(CDC* dc, CBitmap* bitmap, int x, int y, DWORD rop, int, int, int, int) {
  BITMAP info{};
  if (dc == nullptr || bitmap == nullptr || !bitmap->GetBitmap(&info)) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  memory.SelectObject(bitmap);
  dc->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, rop);
}

void GD_DrawTransBitmap(CDC* dc, CBitmap* bitmap, int x, int y, int mode, COLORREF transparent, int, int) {
  BITMAP info{};
  if (dc == nullptr || bitmap == nullptr || !bitmap->GetBitmap(&info)) return;
  // Declared outside the branch because source may point to it until the final blit.
  CBitmap disabled;
  CBitmap* source = bitmap;
  if (mode == 1) {
    // Disabled: the shape in the highlight colour one pixel down-right under the same shape in the
    // shadow colour, everything else transparent.
    const std::size_t count =
        static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight);
    std::vector<DWORD> pixels(count), out(count);
    // The bits are taken as 32-bit pixels, one DWORD each, with rows following one another without
    // gaps.
    bitmap->GetBitmapBits(static_cast<DWORD>(count * 4), pixels.data());
    // A COLORREF holds red in its low byte, these pixels hold blue there, so the two are swapped:
    // RGB(255, 128, 0) becomes 0xFF8000. The top byte stays 0, and a pixel matches key only if its
    // own top byte is 0 too.
    auto toPixel = [](COLORREF c) {
      return static_cast<DWORD>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    };
    const DWORD key = toPixel(transparent);
    const DWORD light = toPixel(GetSysColor(COLOR_BTNHIGHLIGHT));
    const DWORD dark = toPixel(GetSysColor(COLOR_BTNSHADOW));
    std::fill(out.begin(), out.end(), key);
    const int w = info.bmWidth, h = info.bmHeight;
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        if (pixels[static_cast<std::size_t>(row * w + col)] == key) continue;
        // A pixel of the last row or column has no place for its highlight. Without the column
        // test, in a bitmap 4 wide, row 0 column 3 would write index 8, the start of row 2.
        if (row + 1 < h && col + 1 < w) out[static_cast<std::size_t>((row + 1) * w + col + 1)] = light;
      }
    }
    // The shadow colour goes on last and covers the highlight where the shapes overlap, leaving
    // the highlight only along the lower-right rims. A lone pixel at index 0 of a 2 by 2 bitmap
    // gives shadow at 0 and highlight at 3.
    for (int i = 0; i < w * h; ++i) {
      if (pixels[static_cast<std::size_t>(i)] != key) out[static_cast<std::size_t>(i)] = dark;
    }
    disabled.CreateBitmap(w, h, 1, 32, out.data());
    source = &disabled;
  }
  CDC memory;
  memory.CreateCompatibleDC(dc);
  memory.SelectObject(source);
  // Pixels of the transparent colour are skipped, which is why the disabled picture starts out
  // filled with key.
  dc->TransparentBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight,
                     transparent);
}

void GD_CreateMyFont(CFont* font, int width, int height) {
  if (font == nullptr) return;
  // Releases the font the object may already hold, so one CFont can be set up again with another
  // size.
  font->DeleteObject();
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading; a positive one would
  // mean the whole cell.
  lf.lfHeight = -height;
  lf.lfWidth = width;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // The structure starts zeroed and the copy stops one byte short, so the name stays terminated.
  std::strncpy(lf.lfFaceName, "ＭＳ ゴシック", LF_FACESIZE - 1);
  font->CreateFontIndirect(&lf);
}
