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
