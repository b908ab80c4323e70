// How each message's parameters reach a window of another process. Most parameters are numbers
// (ids, flags, coordinates, window handles) and travel as they are; a pointer means nothing in
// another address space, so the messages that carry one either have their data carried for them,
// as Win32 marshals them, or do not cross at all.
#pragma once

#include "platform/win/types.h"

enum class Crossing {
  kNumbers,   // wParam and lParam travel as they are
  kCopyData,  // WM_COPYDATA: the block's kind, size and bytes travel; sent only
  kTextIn,    // WM_SETTEXT: the text travels; sent only
  kTextOut,   // WM_GETTEXT: the receiver's text comes back into the caller's buffer; sent only
  kRefused,   // a pointer to something of the sender's (WM_NOTIFY, WM_CREATE, ...): never crosses
};

// The crossing of a message. Messages from WM_USER on belong to the receiving window's class and
// are numbers, as Win32 takes them.
Crossing CrossingOf(UINT message);

// The largest text a WM_GETTEXT brings back from another process; a longer one is cut.
constexpr DWORD kMaxRemoteTextSize = 64u << 10;
