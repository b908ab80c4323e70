// The journal's messages by code, shown under the caption "株式資産管理".
#pragma once

#include "platform/win/types.h"

struct DealMessage {
  const char* text;
  UINT style;  // MB_* buttons and icon
};

constexpr const char* kDealCaption = "株式資産管理";

// The text and buttons of a code; message 20 shows the file wrapper's text of the last failure (or
// the engine's own text for a foreign or damaged file and a refused password); 23 names the settings
// file that could not be written and why (the file wrapper's text of the save's error).
DealMessage DealMessageOf(int code);
// The start's message for a trade file that is there but could not be read: the path, the reason
// (the engine's result of the read), and that the file is kept.
DealMessage UnreadableTradeFileMessage(const char* path, LONG error);
// Shows the message (of the code) in a message box and returns the button pressed.
int ShowDealMessage(const DealMessage& message);
int ShowDealMessage(int code);
