// The message boxes that are up, so that the program can tell that a box is up already and end one
// whose cause has gone, as a Win32 program finds the box's window and ends it with its default
// button. Boxes of every thread are known; a box is ended on the thread that shows the boxes (the
// GUI thread), from a timer or a message its loop serves.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/win/types.h"

// True while a box of owner (0 for none) with this text (CP932) is up.
bool IsMessageBoxUp(HWND owner, LPCSTR text);
// Ends every box of owner with this text that is up: each MessageBox returns the box's default
// button once its loop has control again (boxes shown above it end first). Returns how many.
int EndMessageBoxes(HWND owner, LPCSTR text);

// One box while it is up, for the layers that show boxes. end ends the box's loop; it runs at most
// once, from EndMessageBoxes.
class ShownBox {
 public:
  ShownBox(HWND owner, LPCSTR text, UINT type, std::function<void()> end);
  ~ShownBox();
  ShownBox(const ShownBox&) = delete;
  ShownBox& operator=(const ShownBox&) = delete;

  // The id the program ended the box with (its default button); 0 while it has not.
  int EndedWith() const { return endedWith_.load(); }

 private:
  friend int EndMessageBoxes(HWND owner, LPCSTR text);
  friend bool IsMessageBoxUp(HWND owner, LPCSTR text);

  HWND owner_;
  std::string text_;
  int defaultButton_;
  std::function<void()> end_;
  std::atomic<int> endedWith_{0};
};
