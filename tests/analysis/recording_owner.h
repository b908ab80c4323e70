// The frame as the controller posts and sends to it: the commands it received.
#pragma once

#include <vector>

#include "platform/afx/wnd.h"

class RecordingOwner : public CWnd {
 public:
  std::vector<WPARAM> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(wParam);
    return TRUE;
  }
};
