// CDataJobDlg: the modal progress dialog under which one data job runs on a worker thread. The
// dialog polls the worker every 100 ms, is told by the worker when it ends, and ends with 1 when
// the job completed, 2 when it was stopped or failed. The stop button, Enter, Escape and the close box only request the stop,
// which the job takes at its next checkpoint; they never close the dialog. Every call the job
// makes into the dialog (progress, status line, message boxes) is carried out on the dialog's
// thread, served by its modal loop. Progress steps and status lines reach the screen at a pace a
// person can read (at most one hand-over each 50 ms); every other call, and the job's end, shows
// them as they last stood first. The job that writes the day's bulk file works on a copy of
// the issue table taken when the dialog opens; its marks are applied to the live table when it ends.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "issuedata/engine/running_data_job.h"
#include "platform/afx/dialog.h"
#include "platform/win/thread.h"

class CDataJobDlg : public CDialog, public RunningDataJob {
 public:
  // Registers the dialog as the running job (RunningDataJob).
  CDataJobDlg(WORD op, const char* title, CWnd* parent = nullptr);
  // Waits for a worker that still runs (the job is asked to stop first).
  ~CDataJobDlg() override;

  // The services the job reports through, on the dialog's thread.
  void SetProgressRange(int n) override;
  void StepProgress() override;
  void ShowStatusLine(const char* text) override;
  void ShowTitleLine(const char* text) override;
  int ShowMessageBox(const char* text, const char* caption, UINT type) override;
  void Beep() override;
  void ShowPanelStatus(const char* text) override;
  void HideStopButton() override;

  // Work for the worker once the job has ended, completed or not, still under the dialog (the
  // writing of the price files the job kept): given the job's exit code, it gives the dialog's.
  void ThenOnWorker(std::function<DWORD(DWORD exitCode)> then) { then_ = std::move(then); }

 protected:
  DECLARE_MESSAGE_MAP()

  // The job's body, on the worker thread: the thread's exit code (1 done). DataJobWorker unless a
  // test runs a job of its own.
  virtual DWORD RunJob();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnStop();
  void OnTimer(UINT_PTR id);
  LRESULT OnRunOnDialog(WPARAM wParam, LPARAM lParam);
  LRESULT OnWorkerEnded(WPARAM wParam, LPARAM lParam);

 private:
  // Runs call on the dialog's thread (at once when this is it) and waits for it, after bringing
  // the bar and the status line up to date.
  void OnDialogThread(const std::function<void()>& call);
  // Hands the unshown progress to the dialog's thread when 50 ms have passed since the last
  // hand-over.
  void ShowProgressWhenDue();
  // On the dialog's thread: the unshown steps and status line onto the screen.
  void ShowUnshownProgress();
  // Joins the ended worker, shows where it stopped and ends the dialog with its result.
  void EndJob();

  WorkerThread worker_;
  std::function<DWORD(DWORD)> then_;
  bool firstTick_ = true;
  bool jobEnded_ = false;
  // Written by the worker; read on the dialog's thread only while the worker waits for it, or
  // after it ended.
  int unshownSteps_ = 0;
  bool statusUnshown_ = false;
  std::string unshownStatus_;
  ULONGLONG nextShowMs_ = 0;
};
