/*
 * Converts between dialog units and pixels. AfxDialogLogFont applies the defaults,
 * AfxDialogBaseUnits measures that font in a memory DC, and AfxMapDialogRect scales a rectangle by
 * the measured units.
 */
#include "platform/afx/dialog_units.h"

#include <cstring>

#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"
#include "platform/win/text.h"

namespace {

// Rounds to the nearest, halves away from zero; the product is 64-bit so it cannot overflow. 9 pt
// gives (864 + 36) / 72 = 12 pixels.
int MulDiv(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

}  // namespace

LOGFONT AfxDialogLogFont(const char* face, int pointSize) {
  LOGFONT lf{};
  lf.lfHeight = -MulDiv(pointSize > 0 ? pointSize : 9, 96, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  const std::string name = face != nullptr && *face != '\0' ? std::string(face) : Utf8ToCp932("ＭＳ Ｐゴシック");
  // lf starts zeroed and the last byte is never written, so a long name is cut but stays
  // terminated.
  std::strncpy(lf.lfFaceName, name.c_str(), sizeof(lf.lfFaceName) - 1);
  return lf;
}

SIZE AfxDialogBaseUnits(const char* face, int pointSize) {
  LOGFONT lf = AfxDialogLogFont(face, pointSize);
  CFont font;
  font.CreateFontIndirect(&lf);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(&font);
  CSize letters = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  // Halves the width of a letter pair, rounding up: 312 pixels give 312 / 26 = 12, then 13 / 2 =
  // 6.
  return SIZE{(letters.cx / 26 + 1) / 2, tm.tmHeight};
}

CRect AfxMapDialogRect(const DialogUnitRect& r, SIZE base) {
  int left = MulDiv(r.x, base.cx, 4);
  int top = MulDiv(r.y, base.cy, 8);
  return CRect(left, top, left + MulDiv(r.cx, base.cx, 4), top + MulDiv(r.cy, base.cy, 8));
}
