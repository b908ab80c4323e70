// The stock board's two fonts: the main one for every cell and label text and the narrow one for
// whole issue names, made from the board layout's descriptions for its cell size.
#pragma once

#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"

struct CBoardFonts {
  // Deletes both fonts; with create makes them again for the layout's cell size.
  void MakeFonts(BOOL create);
  // Makes the fonts and measures the main one on dc: W is the larger of the width of "88" and the
  // widest character, H the font's height. They drive the geometry of the size of the font.
  void Measure(CDC* dc);

  CFont main;
  CFont narrow;
  // The descriptions the two fonts were made from (zero while there are none).
  LOGFONT mainSpec{};
  LOGFONT narrowSpec{};
};
