/*
 * Keeps one static CFont whose address stays fixed while MakeDealListFont deletes and recreates
 * the font inside it.
 */
#include "journal/deal_list_font.h"

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_font.h"

CFont& DealListFont() {
  static CFont font;
  return font;
}

void MakeDealListFont() {
  CFont& font = DealListFont();
  font.DeleteObject();
  const LOGFONT logFont = DealLogFont(g_dealBook.listFont);
  font.CreateFontIndirect(&logFont);
}
