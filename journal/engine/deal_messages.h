// The journal's messages by code, shown under the caption "株式資産管理".
#pragma once

#include <functional>

#include "platform/win/types.h"

// Buttons and styles of the journal's message boxes (the Win32 values).
constexpr int kDealIdOk = 1;
constexpr int kDealIdCancel = 2;
constexpr int kDealIdYes = 6;
constexpr int kDealIdNo = 7;
constexpr UINT kDealBoxOk = 0x00000030;           // MB_OK | MB_ICONEXCLAMATION
constexpr UINT kDealBoxYesNoCancel = 0x00000023;  // MB_YESNOCANCEL | MB_ICONQUESTION
constexpr UINT kDealBoxYesNo = 0x00000024;        // MB_YESNO | MB_ICONQUESTION

struct DealMessage {
  const char* text;
  UINT style;
};

constexpr const char* kDealCaption = "株式資産管理";

// The text and buttons of a code; message 20 shows the file wrapper's text of the last failure.
DealMessage DealMessageOf(int code);
// Shows the message of the code and returns the button pressed.
int ShowDealMessage(int code);

// Where the boxes go: (caption, text, style) -> button.
using DealMessageBox = std::function<int(const char*, const char*, UINT)>;
void SetDealMessageBox(DealMessageBox box);
