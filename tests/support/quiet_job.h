// A data job with nobody at the screen, for the fuzz programs, the kill points and the benchmarks:
// no progress, no status, and every question takes its default button. Its folders are flushed to
// disk as a real job's are, unless the caller skips that (a fuzz program's thousands of runs).
#pragma once

#include "issuedata/engine/running_data_job.h"
#include "platform/win/user.h"

enum class QuietJobSync { kFlush, kSkip };

class QuietJob : public RunningDataJob {
 public:
  explicit QuietJob(WORD op, QuietJobSync sync = QuietJobSync::kFlush) : RunningDataJob(op, ""), sync_(sync) {}
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  void ShowStatusLine(const char*) override {}
  void ShowTitleLine(const char*) override {}
  int ShowMessageBox(const char*, const char*, UINT type) override { return MessageBoxDefaultButton(type); }
  void Beep() override {}
  void ShowPanelStatus(const char*) override {}
  void SyncFolder(const char* folder) override {
    if (sync_ == QuietJobSync::kFlush) RunningDataJob::SyncFolder(folder);
  }

 private:
  QuietJobSync sync_;
};
