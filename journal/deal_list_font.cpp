#include "journal/deal_list_font.h"

#include <cstdio>

LOGFONT LogFontOf(const DealFontFields& f) {
  LOGFONT font{};
  font.lfHeight = f.height;
  font.lfWidth = f.width;
  font.lfEscapement = f.escapement;
  font.lfOrientation = f.orientation;
  font.lfWeight = f.weight;
  font.lfItalic = f.italic;
  font.lfUnderline = f.underline;
  font.lfStrikeOut = f.strikeOut;
  font.lfCharSet = f.charSet;
  font.lfOutPrecision = f.outPrecision;
  font.lfClipPrecision = f.clipPrecision;
  font.lfQuality = f.quality;
  font.lfPitchAndFamily = f.pitchAndFamily;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", f.faceName);
  return font;
}

void StoreLogFont(const LOGFONT& font, DealFontFields& f) {
  f.height = font.lfHeight;
  f.width = font.lfWidth;
  f.escapement = font.lfEscapement;
  f.orientation = font.lfOrientation;
  f.weight = font.lfWeight;
  f.italic = font.lfItalic;
  f.underline = font.lfUnderline;
  f.strikeOut = font.lfStrikeOut;
  f.charSet = font.lfCharSet;
  f.outPrecision = font.lfOutPrecision;
  f.clipPrecision = font.lfClipPrecision;
  f.quality = font.lfQuality;
  f.pitchAndFamily = font.lfPitchAndFamily;
  std::snprintf(f.faceName, sizeof f.faceName, "%s", font.lfFaceName);
}

CFont& DealListFont() {
  static CFont font;
  return font;
}

void MakeDealListFont() {
  CFont& font = DealListFont();
  font.DeleteObject();
  const LOGFONT logFont = LogFontOf(g_dealBook.listFont);
  font.CreateFontIndirect(&logFont);
}
