/*
 * Gives the book a writer that empties the clipboard before setting the text and closes it even if
 * either step fails.
 */
#include "journal/deal_clipboard.h"

#include "journal/engine/deal_book.h"
#include "platform/afx/clipboard.h"

bool WriteDealClipboard(HWND window, const std::string& text) {
  if (!OpenClipboard(window)) return false;
  const bool done = EmptyClipboard() && SetClipboardData(CF_TEXT, text.c_str());
  CloseClipboard();
  return done;
}

void ConnectDealClipboard(CDealBook& book) { book.SetClipboardWriter(WriteDealClipboard); }
