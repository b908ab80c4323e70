// Runs the program's loop until a condition holds, for tests whose windows take real input on X
// while the test waits: a hidden window looks at the condition every 20 ms and ends the loop.
#pragma once

#include <functional>

#include "platform/afx/win_app.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"

class LoopWatch : public CWnd {
 public:
  LoopWatch(std::function<bool()> done, ULONGLONG limitMs)
      : done_(std::move(done)), end_(GetTickCount64() + limitMs) {
    CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    SetTimer(1, 20);
  }
  ~LoopWatch() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && (done_() || GetTickCount64() >= end_)) {
      KillTimer(1);
      PostQuitMessage(0);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::function<bool()> done_;
  ULONGLONG end_;
};

// done() once it holds, or false after limitMs. Needs the program's application object.
inline bool RunLoopUntil(const std::function<bool()>& done, ULONGLONG limitMs = 10000) {
  if (done()) return true;
  LoopWatch watch(done, limitMs);
  AfxGetApp()->Run();
  return done();
}
