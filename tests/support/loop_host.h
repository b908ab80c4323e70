// A top-level window for tests on X that runs a loop of its own while real input reaches it: the
// test shows it with loop.Run and ends that loop from another thread with WM_END_LOOP.
#pragma once

#include "platform/afx/modal_loop.h"
#include "platform/afx/wnd.h"
#include "platform/win/messages.h"

class LoopHost : public CWnd {
 public:
  static constexpr UINT WM_END_LOOP = WM_APP + 0x1f1;
  ModalLoop loop;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_END_LOOP) return CWnd::WindowProc(message, wParam, lParam);
    loop.End(0);
    return 0;
  }
};
