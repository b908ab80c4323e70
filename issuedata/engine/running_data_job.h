// The data job in progress: its parameters, its stop request, and the services a job body
// reports through (progress, status line, message boxes). The job dialog implements the
// services on the screen, tests replace them; the bodies themselves are plain engines that run
// on the worker thread.
#pragma once

#include <atomic>
#include <deque>
#include <string>
#include <vector>

#include "issuedata/engine/issue_snapshot.h"
#include "libs/pricebase/price_records.h"
#include "platform/win/temp_file.h"
#include "platform/win/types.h"

// DataJobOp: the job a dialog runs.
enum DataJobOp : WORD {
  JOB_REBUILD_WEEKS = 0,
  JOB_NEWEST_WEEK = 1,
  JOB_REBUILD_MONTHS = 2,
  JOB_NEWEST_MONTH = 3,
  JOB_MARKET_VOLUME = 4,
  JOB_SAVE_PRICES = 16,
  JOB_COPY_PRICE_TREE = 17,
  JOB_DELETE_PRICE_PERIOD = 18,
  JOB_RESTORE_PRICES = 19,
  JOB_DELETE_PRICES = 20,
  JOB_CONVERT_DAILY_BULK = 32,
  JOB_REPAIR_DAILY_BULK = 33,
  JOB_SAVE_DAILY_BULK = 34,
  JOB_LOAD_DAILY_BULK = 35,
  JOB_MAKE_DAILY_BULK = 36,
  JOB_IMPORT_DAILY_BULK = 37,
  JOB_DELETE_MARGIN_PERIOD = 48,
  JOB_SAVE_MARGINS = 49,
  JOB_RESTORE_MARGINS = 50,
  JOB_DELETE_MARGINS = 51,
  JOB_COPY_MARGIN_TREE = 52,
  JOB_MAKE_MARGIN_WEEKLY = 64,
  JOB_CONVERT_MARGIN_WEEKLY = 65,
  JOB_REPAIR_MARGIN_WEEKLY = 66,
  JOB_SAVE_MARGIN_WEEKLY = 67,
  JOB_RESTORE_MARGIN_WEEKLY = 68,
  JOB_SAVE_DICTIONARY = 80,
  JOB_LOAD_DICTIONARY = 81,
  JOB_UPDATE_DICTIONARY = 82,
  JOB_CHECK_MARKET_CHANGES = 83,
  JOB_ANALYSIS = 112,
};

// Bits of RunningDataJob::reconversionFlags.
constexpr WORD RECONVERT_WEEKS = 0x0001;
constexpr WORD RECONVERT_MONTHS = 0x0002;
// Bits of RunningDataJob::ringMask.
constexpr BYTE RING_DAILY = 0x01;
constexpr BYTE RING_WEEKLY = 0x02;
constexpr BYTE RING_MONTHLY = 0x04;

constexpr int kDataJobMaxIssues = 9999;
constexpr int kDataJobMaxFiles = 1000;
constexpr std::size_t kDataJobTextBytes = 255;   // a file name or folder, without terminator
constexpr std::size_t kDataJobTitleBytes = 258;

// The program's title, the caption of the job's questions.
extern const char* const kDataJobAppTitle;

class RunningDataJob {
 public:
  // Stores op and title (cut at 258 bytes) and registers this job as g_pRunningDataJob; every
  // other parameter starts empty.
  RunningDataJob(WORD op, const char* title);
  // Clears g_pRunningDataJob when it still names this job.
  virtual ~RunningDataJob();
  RunningDataJob(const RunningDataJob&) = delete;
  RunningDataJob& operator=(const RunningDataJob&) = delete;

  // The window caption of an op: its job name, " " for an op without one.
  static const char* GetJobName(WORD op);

  // Appends a file name (cut at 255 bytes): 1, or 0 without storing when 1000 are held.
  int AddFileName(const char* text);
  // The folder of a copy job, or the file a job made (cut at 255 bytes).
  void SetFolder(const char* text);
  int FileCount() const { return static_cast<int>(fileNames_.size()); }
  const char* FileName(int i) const { return fileNames_[static_cast<std::size_t>(i)].c_str(); }
  const char* Folder() const { return folder_.c_str(); }
  const char* Title() const { return title_.c_str(); }

  // The stop request: set by the user-interface thread, read and cleared by the worker.
  void RequestCancel() { cancel_.store(1); }
  bool CancelRequested() const { return cancel_.load() != 0; }
  // Takes the stop request: true (and clears it) when one was set.
  bool TakeCancel() { return cancel_.exchange(0) != 0; }

  // The status line := text, then one progress step.
  void SetStatusText(const char* text);
  // The status line names the issue ("東１  7203  トヨタ自動車"), is emptied for -1; then one
  // progress step.
  void ShowIssueStatus(int issue);
  // 1 (go on) while no stop is requested. Otherwise takes the request and asks whether to end
  // jobName: No gives 1; Yes gives 0, after naming lastIssue as the last one done with verb
  // when lastIssue is an issue.
  int ConfirmCancel(const char* jobName, const char* verb, int lastIssue);
  // Judges a price or margin file code for the issue: 1 to go on (silently, or after a beep),
  // or the answer to "続行しますか?" (1 Yes, 0 No) for a full disk and unknown codes. A file that
  // could not be opened, read or written (-22, -23, -25) beeps and goes on, and the issue is kept
  // for ReportUnwrittenIssues.
  int ShowPriceFileError(int code, BrandId id);
  // Keeps the issues of the price or margin files a commit left old, with the commit's code, and
  // the other files it left old by name, for ReportUnwrittenIssues.
  void NoteUnwrittenFiles(const std::vector<std::string>& paths, int code);
  // At the job's end: one box naming the issues whose files a failure left unwritten, and false;
  // true (nothing shown) when every file was written.
  bool ReportUnwrittenIssues();
  // Shows the file error text of code (1 open, 2 disk full, 3 end of file, 4 seek, else any
  // other) captioned with caption.
  void ShowFileError(const char* caption, int code);

  // Copies source over target: 1 when copied, and when the source does not exist. A full disk
  // beeps and asks for a new disk: OK makes the target's folder first when makeFolder is 1 and
  // tries again, Cancel gives 0. Any other failure is shown with its system error and gives 0. The
  // copy is left writable by its owner with writable.
  int CopyFileWithRetry(const char* source, const char* target, int makeFolder, bool writable = false);
  // Copies every file of sourceFolder (ending in '/') matching pattern into targetFolder,
  // overwriting, each named on the status line with one step; with setArchive each copy is left
  // writable. A stop request asks first; Yes ends. 0 when done, when nothing matched or when
  // stopped; the system error of a failed copy or attribute change, its file's name in failedName.
  DWORD CopyFolderFiles(const char* pattern, const char* sourceFolder, const char* targetFolder,
                        int setArchive, std::string* failedName);

  // Services of the screen (or of a test).
  virtual void SetProgressRange(int n) = 0;
  virtual void StepProgress() = 0;
  // The status line (under the bar) and the title line (above it).
  virtual void ShowStatusLine(const char* text) = 0;
  virtual void ShowTitleLine(const char* text) = 0;
  // A message box owned by the job's dialog: the button pressed (IDYES, IDNO, IDOK, ...).
  virtual int ShowMessageBox(const char* text, const char* caption, UINT type) = 0;
  virtual void Beep() = 0;
  // The status panel's line (through g_pShowPanelStatus), which outlasts the job's dialog.
  virtual void ShowPanelStatus(const char* text);
  // Puts what the job wrote under folder on disk (the file system's sync), or leaves that to the
  // open price-file batch, which syncs before it puts its files in place.
  virtual void SyncFolder(const char* folder);
  // Copies one file over another, the copy left writable by its owner with writable: 0, or the
  // system error. While the job's files are committed at its end (CommitAtJobEnd), the copy waits
  // beside its target and goes in with them. Tests meet a full disk through it.
  virtual DWORD CopyJobFile(const char* source, const char* target, bool writable = false);
  // Hides the stop button of a job that cannot be stopped.
  virtual void HideStopButton() {}

  // A copy waiting for the job's commit: its name as the job gives it, and its folder.
  struct PendingCopy {
    std::string target;
    std::string folder;
    TempFileBeside temp;
  };
  // From here, CopyJobFile leaves each copy to the commit; false when an earlier call did, and the
  // copies are already that one's.
  bool DeferCopies();
  // The copies made since, for the commit; CopyJobFile copies at once again.
  std::deque<PendingCopy> TakePendingCopies();
  // Puts the copies made so far in place in a commit of their own; those left old are noted as
  // NoteUnwrittenFiles does.
  void PlacePendingCopies();

  WORD op;
  SHORT issueCount = 0;
  std::vector<WORD> issueList;  // issue indexes, at most 9999
  DWORD date1 = 0;
  DWORD date2 = 0;
  BYTE ringMask = 0;
  WORD reconversionFlags = 0;
  // The issues the bulk-file op writes from, copied on the user-interface thread.
  IssueSnapshot issueSnapshot;

 private:
  std::atomic<int> cancel_{0};
  std::string title_;
  std::vector<std::string> fileNames_;
  std::string folder_;
  struct UnwrittenIssue {
    BrandId id;
    int code;
    std::string file;  // a file of no issue, named as it is; empty for an issue's
  };
  std::vector<UnwrittenIssue> unwritten_;
  bool copiesDeferred_ = false;
  std::deque<PendingCopy> pendingCopies_;
};

// The code of ShowFileError for the system error of a failed write: 2 for a full disk, 1 for a
// folder that is missing or refused, 5 for any other.
int FileErrorCodeOf(DWORD systemError);

// The job being built or running; null when none is. One job runs at a time.
extern RunningDataJob* g_pRunningDataJob;

// The price and margin data editors open now: the after-close import waits while one is, so that
// no editor's save meets an import.
extern int g_nOpenDataEditors;

// Writes the status panel's line; set by the panel while it exists, else null.
extern void (*g_pShowPanelStatus)(const char* text);
