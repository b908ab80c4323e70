// A data job with nobody at the screen: every question takes its default button.
#pragma once

#include "issuedata/engine/running_data_job.h"
#include "platform/win/user.h"

namespace fuzz {

class QuietJob : public RunningDataJob {
 public:
  explicit QuietJob(WORD op) : RunningDataJob(op, "") {}
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  void ShowStatusLine(const char*) override {}
  void ShowTitleLine(const char*) override {}
  int ShowMessageBox(const char*, const char*, UINT type) override { return MessageBoxDefaultButton(type); }
  void Beep() override {}
  void ShowPanelStatus(const char*) override {}
  void SyncFolder(const char*) override {}
};

}  // namespace fuzz
