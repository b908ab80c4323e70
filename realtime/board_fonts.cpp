/*
 * Builds the board fonts from g_boardLayout's specs and writes the measured character size back
 * into it, so the layout's cell size must be set first.
 */
#include "realtime/board_fonts.h"

#include "realtime/engine/board_layout.h"

void CBoardFonts::MakeFonts(BOOL create) {
  main.DeleteObject();
  narrow.DeleteObject();
  // The specs go to zero with the fonts, as header looks compare them.
  mainSpec = LOGFONT{};
  narrowSpec = LOGFONT{};
  if (!create) return;
  g_boardLayout.MakeFontSpecs(&mainSpec, &narrowSpec);
  main.CreateFontIndirect(&mainSpec);
  narrow.CreateFontIndirect(&narrowSpec);
}

void CBoardFonts::Measure(CDC* dc) {
  MakeFonts(TRUE);
  CFont* old = dc->SelectObject(&main);
  TEXTMETRIC metrics{};
  dc->GetTextMetrics(&metrics);
  const CSize eights = dc->GetTextExtent("88", 2);
  g_boardLayout.charWidth = eights.cx > metrics.tmMaxCharWidth ? eights.cx : metrics.tmMaxCharWidth;
  g_boardLayout.charHeight = metrics.tmHeight;
  dc->SelectObject(old);
}
