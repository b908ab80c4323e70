// The clipboard's text, in the Win32 calls: open, empty, set or get CF_TEXT, close.
//
// Texts are CP932 with "\r\n" line breaks, as Win32 programs hold them; the desktop's clipboard
// holds the same text in Unicode with "\n" breaks. One window of the program has the clipboard open
// at a time.
#pragma once

#include <string>

#include "platform/win/types.h"

constexpr UINT CF_TEXT = 1;

// Opens the clipboard for owner (0: no window); FALSE while it is open already.
BOOL OpenClipboard(HWND owner);
// Closes it; FALSE when it was not open.
BOOL CloseClipboard();
// Removes what the clipboard holds; FALSE when it is not open.
BOOL EmptyClipboard();
// Puts CP932 text on the clipboard; FALSE when it is not open, the format is not CF_TEXT or text
// is null.
BOOL SetClipboardData(UINT format, const char* text);
// The clipboard's text in CP932; FALSE when it is not open, the format is not CF_TEXT or the
// clipboard holds no text.
BOOL GetClipboardData(UINT format, std::string* text);
// Whether the clipboard holds text (CF_TEXT); open or not.
BOOL IsClipboardFormatAvailable(UINT format);
// The window that has the clipboard open, 0 for none.
HWND GetOpenClipboardWindow();
