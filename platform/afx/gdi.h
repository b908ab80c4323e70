// Drawing objects: pens, brushes, fonts (from LOGFONT fields) and bitmaps, with
// their constants.
#pragma once

#include <memory>

#include "platform/win/logfont.h"
#include "platform/win/types.h"

class CDC;
struct BitmapData;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// Base of every drawing object. A default-constructed object holds nothing
// until created.
class CGdiObject {
 public:
  virtual ~CGdiObject() = default;
  // Drops what the object holds; FALSE when it held nothing.
  virtual BOOL DeleteObject() = 0;
  virtual bool IsEmpty() const = 0;
  // Win32 code tests m_hObject against 0; here it tells whether the object
  // holds something.
  const void* GetSafeHandle() const { return IsEmpty() ? nullptr : this; }
};
using HGDIOBJ = CGdiObject*;

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);
  BOOL DeleteObject() override;
  bool IsEmpty() const override { return !created_; }
  int style() const { return style_; }
  int width() const { return width_; }
  COLORREF color() const { return color_; }

 private:
  bool created_ = false;
  int style_ = PS_SOLID;
  int width_ = 1;
  COLORREF color_ = 0;
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int hatch, COLORREF color);
  // A hollow brush: shapes drawn with it are not filled.
  BOOL CreateNullBrush();
  BOOL DeleteObject() override;
  bool IsEmpty() const override { return !created_; }
  UINT style() const { return style_; }
  int hatch() const { return hatch_; }
  COLORREF color() const { return color_; }

 private:
  bool created_ = false;
  UINT style_ = BS_SOLID;
  int hatch_ = 0;
  COLORREF color_ = 0;
};
using HBRUSH = CBrush*;

class CFont : public CGdiObject {
 public:
  CFont() = default;
  BOOL CreateFontIndirect(const LOGFONT* font);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                  BYTE quality, BYTE pitchAndFamily, const char* faceName);
  // A font of pointSize tenths of a point at 96 dpi in that face.
  BOOL CreatePointFont(int pointSize, const char* faceName);
  int GetLogFont(LOGFONT* font) const;
  BOOL DeleteObject() override;
  bool IsEmpty() const override { return !created_; }
  const LOGFONT& logFont() const { return font_; }

 private:
  bool created_ = false;
  LOGFONT font_{};
};

// A bitmap: 32-bit pixels, shared by the device contexts it is selected into.
class CBitmap : public CGdiObject {
 public:
  CBitmap();
  ~CBitmap() override;
  // The bitmap resource of that id (the low 16 bits count); FALSE when there is
  // none.
  BOOL LoadBitmap(UINT id);
  // A bitmap decoded from the bytes of a BMP file; FALSE when they are not one.
  BOOL LoadFromBmpData(const void* data, std::size_t size);
  // A bitmap of the size given, all black, for drawing into through a memory
  // DC.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // A 32-bit (bitsPerPixel 32, rows top-down, 0x00RRGGBB words) bitmap from
  // bits, or black when bits is nullptr; FALSE for other depths.
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  int GetBitmap(BITMAP* info) const;
  // Copies up to count bytes of the pixels (rows top-down, 0x00RRGGBB words);
  // returns the bytes copied.
  DWORD GetBitmapBits(DWORD count, void* bits) const;
  DWORD SetBitmapBits(DWORD count, const void* bits);
  // Writes the pixels as a 24-bit BMP file at a CP932 path; FALSE when there are none or the
  // file cannot be written.
  BOOL SaveBmpFile(const char* path) const;
  BOOL DeleteObject() override;
  bool IsEmpty() const override;
  BitmapData* data() const { return data_.get(); }

 private:
  std::unique_ptr<BitmapData> data_;
};

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
// The stock object of that number, nullptr for an unknown one. Stock objects
// are never deleted.
CGdiObject* GetStockObject(int index);
