// The font dialog: ChooseFont over CHOOSEFONT and the framework's CFontDialog, LOGFONT in and out.
// The list offers the installed faces; a face that stands for a Japanese system face (IPAGothic
// for "ＭＳ ゴシック", ...) comes back under the system face's name, so LOGFONTs keep the names
// the program stores. Sizes are points at 96 dpi: the LOGFONT's height is minus the character
// height in pixels.
//
// Test script fields: cmb1 the face, cmb2 the style ("標準", "斜体", "太字", "太字 斜体"), cmb3
// the size in points ("10.5" allowed), chx1 strike-out and chx2 underline ("1" or "0"); what is
// not given keeps the initial font's value.
#pragma once

#include "platform/afx/common_dialog.h"
#include "platform/afx/cstring.h"
#include "platform/afx/gdi.h"

constexpr DWORD CF_SCREENFONTS = 0x1;
constexpr DWORD CF_PRINTERFONTS = 0x2;
constexpr DWORD CF_BOTH = 0x3;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;
constexpr DWORD CF_EFFECTS = 0x100;
constexpr DWORD CF_FIXEDPITCHONLY = 0x4000;
constexpr DWORD CF_NOVERTFONTS = 0x01000000;

struct CHOOSEFONT {
  HWND hwndOwner = 0;
  LOGFONT* lpLogFont = nullptr;  // in with CF_INITTOLOGFONTSTRUCT, out: the choice
  INT iPointSize = 0;            // out: tenths of a point
  DWORD Flags = 0;
  COLORREF rgbColors = 0;  // with CF_EFFECTS
};

// Runs the dialog; TRUE when the user chose (*lpLogFont and iPointSize hold the font).
BOOL ChooseFont(CHOOSEFONT* cf);
// For test callbacks: the request of a font dialog shown as window, nullptr for any other.
const CHOOSEFONT* AfxShownFontDialog(HWND window);

class CDC;

class CFontDialog : public CCommonDialog {
 public:
  explicit CFontDialog(const LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* printer = nullptr, CWnd* parent = nullptr);

  INT_PTR DoModal() override;
  // The chosen font (the initial one before DoModal).
  void GetCurrentFont(LOGFONT* font) const;
  CString GetFaceName() const;
  // Tenths of a point.
  int GetSize() const { return m_cf.iPointSize; }
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return m_lf.lfWeight; }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD ? TRUE : FALSE; }
  BOOL IsItalic() const { return m_lf.lfItalic ? TRUE : FALSE; }
  BOOL IsUnderline() const { return m_lf.lfUnderline ? TRUE : FALSE; }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut ? TRUE : FALSE; }

  CHOOSEFONT m_cf;
  LOGFONT m_lf;
};
