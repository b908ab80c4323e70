// A data job for the benchmarks: no screen, and OK to every box.
#pragma once

#include "issuedata/engine/running_data_job.h"
#include "platform/win/user.h"

class QuietJob : public RunningDataJob {
 public:
  explicit QuietJob(WORD op) : RunningDataJob(op, "") {}
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  void ShowStatusLine(const char*) override {}
  void ShowTitleLine(const char*) override {}
  int ShowMessageBox(const char*, const char*, UINT) override { return IDOK; }
  void Beep() override {}
};
