/*
 * Fills a LOGFONT from one pixel height: 13 gives lfHeight -13, negative to select by character
 * height, and a width of 6.
 */
#include "settings/label_font.h"

#include "platform/win/text.h"

LOGFONT GothicLabelFont(LONG height) {
  LOGFONT font{};
  font.lfHeight = -height;
  font.lfWidth = height / 2;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfOutPrecision = OUT_STROKE_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
  CopyToZeroField(font.lfFaceName, "ＭＳ ゴシック");
  return font;
}
