// The input-method switch of the edits that take codes and numbers.
#pragma once

#include "platform/win/types.h"

class CImeCtrl {
 public:
  virtual ~CImeCtrl() = default;
  // Whether the window's input method is open; 0 when the window has no input context.
  static BOOL GetOpenStatus(HWND wnd);
  // Opens or closes it and returns the state read back; 0 when the window has no input context.
  static BOOL SetOpenStatus(HWND wnd, BOOL open);
};
