// The bookkeeping dialog's messages by code, captioned "記帳": questions with the question icon,
// the others with the exclamation icon.
#pragma once

#include "platform/win/types.h"

class CWnd;

// The text and buttons of a code ("?" with OK for a code without a text).
const char* BookkeepMessageText(int code);
UINT BookkeepMessageStyle(int code);
// Shows the message over the dialog and returns the button pressed.
int ShowBookkeepMessage(CWnd* dialog, int code);
