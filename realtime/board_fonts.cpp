#include "realtime/board_fonts.h"

#include "realtime/engine/board_layout.h"

void CBoardFonts::MakeFonts(BOOL create) {
  main.DeleteObject();
  narrow.DeleteObject();
  if (!create) return;
  LOGFONT mainFont;
  LOGFONT narrowFont;
  g_boardLayout.MakeFontSpecs(&mainFont, &narrowFont);
  main.CreateFontIndirect(&mainFont);
  narrow.CreateFontIndirect(&narrowFont);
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
