// The journal's copies go to the desktop's clipboard.
#pragma once

#include <string>

#include "platform/win/types.h"

class CDealBook;

// Puts text (CP932, CF_TEXT) on the clipboard for window; false when the clipboard is busy.
bool WriteDealClipboard(HWND window, const std::string& text);
// Makes book's copy command write to the clipboard.
void ConnectDealClipboard(CDealBook& book);
