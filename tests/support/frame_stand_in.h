// A window standing in for the main frame under a view or list: it records the commands and the
// issue-view requests that reach it.
#pragma once

#include <vector>

#include "platform/afx/wnd.h"
#include "settings/frame_messages.h"

class FrameStandIn : public CWnd {
 public:
  int openViews = 0;
  std::vector<UINT> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_OPEN_ISSUE_VIEW) return CWnd::WindowProc(message, wParam, lParam);
    ++openViews;
    return 1;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};
