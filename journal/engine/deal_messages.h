// The journal's messages by code, shown under the caption "株式資産管理".
#pragma once

#include "platform/win/types.h"

struct DealMessage {
  const char* text;
  UINT style;  // MB_* buttons and icon
};

constexpr const char* kDealCaption = "株式資産管理";

// The text and buttons of a code; message 20 shows the file wrapper's text of the last failure (or
// the engine's own text for a foreign or damaged file and a refused password).
DealMessage DealMessageOf(int code);
// Shows the message of the code in a message box and returns the button pressed.
int ShowDealMessage(int code);
