// A stand-in for the desktop's services that records the addresses it is asked to open and opens
// nothing. Install it with SetShellService.
#pragma once

#include <string>
#include <vector>

#include "platform/win/shell.h"

struct RecordingShell : ShellService {
  BOOL OpenAddress(const std::string& url) override {
    opened.push_back(url);
    return TRUE;
  }
  BOOL PowerOff() override { return FALSE; }
  std::vector<std::string> opened;
};
