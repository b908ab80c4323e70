/*
 * Copies a journal font field by field between the settings' form and LOGFONT, in both directions.
 * The point size goes one way, into the settings, because LOGFONT has no field for it.
 */
#include "journal/engine/deal_font.h"

#include <cstdio>

LOGFONT DealLogFont(const DealFontFields& f) {
  LOGFONT lf{};
  lf.lfHeight = f.height;
  lf.lfWidth = f.width;
  lf.lfEscapement = f.escapement;
  lf.lfOrientation = f.orientation;
  lf.lfWeight = f.weight;
  lf.lfItalic = f.italic;
  lf.lfUnderline = f.underline;
  lf.lfStrikeOut = f.strikeOut;
  lf.lfCharSet = f.charSet;
  lf.lfOutPrecision = f.outPrecision;
  lf.lfClipPrecision = f.clipPrecision;
  lf.lfQuality = f.quality;
  lf.lfPitchAndFamily = f.pitchAndFamily;
  // Cuts a name that is too long and still ends it with a NUL, so neither direction can overrun
  // the 32-byte faceName or leave it unterminated.
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", f.faceName);
  return lf;
}

void SetDealFont(DealFontFields& f, const LOGFONT& lf, LONG point) {
  f.height = lf.lfHeight;
  f.width = lf.lfWidth;
  f.escapement = lf.lfEscapement;
  f.orientation = lf.lfOrientation;
  f.weight = lf.lfWeight;
  f.italic = lf.lfItalic;
  f.underline = lf.lfUnderline;
  f.strikeOut = lf.lfStrikeOut;
  f.charSet = lf.lfCharSet;
  f.outPrecision = lf.lfOutPrecision;
  f.clipPrecision = lf.lfClipPrecision;
  f.quality = lf.lfQuality;
  f.pitchAndFamily = lf.lfPitchAndFamily;
  std::snprintf(f.faceName, sizeof f.faceName, "%s", lf.lfFaceName);
  f.point = point;
}
