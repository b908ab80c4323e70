// A data job for tests: message boxes go to the test hooks (scripted answers, a record of what
// was shown); status lines and progress are recorded; a stop can be requested after n steps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "issuedata/engine/running_data_job.h"
#include "platform/win/user.h"

class RecordingJob : public RunningDataJob {
 public:
  explicit RecordingJob(WORD op, const char* title = "") : RunningDataJob(op, title) {}

  void SetProgressRange(int n) override { range = n; }
  void StepProgress() override {
    ++steps;
    if (steps == cancelAtStep) RequestCancel();
  }
  void ShowStatusLine(const char* text) override { statusLines.emplace_back(text); }
  void ShowTitleLine(const char* text) override { titleLines.emplace_back(text); }
  int ShowMessageBox(const char* text, const char* caption, UINT type) override {
    return MessageBox(0, text, caption, type);
  }
  void Beep() override { ++beeps; }
  void ShowPanelStatus(const char* text) override { panelLines.emplace_back(text); }
  void SyncFolder(const char* folder) override { syncedFolders.emplace_back(folder); }

  int range = -1;
  int steps = 0;
  int cancelAtStep = -1;  // requests a stop when this many steps are done
  int beeps = 0;
  std::vector<std::string> statusLines;
  std::vector<std::string> titleLines;
  std::vector<std::string> panelLines;
  std::vector<std::string> syncedFolders;
};
