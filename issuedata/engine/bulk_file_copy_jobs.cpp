// Ops 34, 67, 35 and 68: daily bulk or margin weekly files copied out of or into the day-file
// folder.
#include <cstdio>
#include <string>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/files.h"
#include "platform/win/user.h"

namespace {

// An op other than these two is treated as margin data by the folder and name choices below.
bool IsDaily(WORD op) { return op == JOB_SAVE_DAILY_BULK || op == JOB_LOAD_DAILY_BULK; }

std::string DayFileFolder(WORD op) {
  return std::string(IsDaily(op) ? theIssueTable.PriceFolder : theIssueTable.MarginFolder) + "DAYDT/";
}

const char* DataName(WORD op) { return IsDaily(op) ? "株価日々データ" : "信用残週データ"; }

}  // namespace

int SaveBulkFiles(RunningDataJob& job) {
  const std::string source = DayFileFolder(job.op);
  const std::string target = job.Folder();
  const std::string caption = std::string(DataName(job.op)) + "保存";
  // Built before the first copy and alive until the function ends, so it covers each of the return
  // paths below.
  CommitAtJobEnd commit(job, job.Folder());
  job.SetProgressRange(job.FileCount());
  char text[512];
  // Tells the user the last file that was copied and returns 0, the result for a stopped job, so
  // that callers can return it directly.
  const auto copiedUpTo = [&](int last) {
    std::snprintf(text, sizeof text, "%sまでコピーしました。", job.FileName(last));
    job.ShowMessageBox(text, caption.c_str(), MB_OK);
    return 0;
  };
  for (int i = 0; i < job.FileCount(); ++i) {
    job.SetStatusText(job.FileName(i));
    if (!job.CopyFileWithRetry((source + job.FileName(i)).c_str(), (target + job.FileName(i)).c_str(), 1)) {
      // File i failed, so i - 1 is the last good one. When the first file fails there is none to
      // name, and the job ends without this message.
      return i == 0 ? 0 : copiedUpTo(i - 1);
    }
    std::snprintf(text, sizeof text, "%sを途中で終了します。よろしいですか？", caption.c_str());
    // Asked after the copy: on Yes, file i itself is already done and is the one named.
    if (job.TakeCancel() && job.ShowMessageBox(text, kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      return copiedUpTo(i);
    }
  }
  return 1;
}

int LoadBulkFiles(RunningDataJob& job) {
  const std::string source = job.Folder();
  const std::string target = DayFileFolder(job.op);
  CommitAtJobEnd commit(job, target.c_str());
  job.SetProgressRange(job.FileCount());
  char text[512];
  for (int i = 0; i < job.FileCount(); ++i) {
    std::snprintf(text, sizeof text, "%s復帰を途中で終了します。よろしいですか？", DataName(job.op));
    // Asked before the copy, unlike in SaveBulkFiles: on Yes, file i has not been started.
    // TakeCancel comes first in the condition, so the question appears only after a cancel
    // request.
    if (job.TakeCancel() && job.ShowMessageBox(text, kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      return 0;
    }
    job.SetStatusText(job.FileName(i));
    const std::string copy = target + job.FileName(i);
    // With the archive attribute alone: a copy its owner may write.
    if (job.CopyJobFile((source + job.FileName(i)).c_str(), copy.c_str(), true) != 0) {
      job.ShowMessageBox("ファイルエラーが発生しました。途中で終了します。", DataName(job.op), MB_OK);
      // The first copy that fails ends the job; later files are not tried.
      return 0;
    }
  }
  return 1;
}
