// Ops 20 and 51: the listed issues' price or margin files deleted.
#include <cstdio>
#include <string>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/user.h"

// Deletes the price or margin file of each listed issue, with job.op choosing the root folder, the
// file kind and the wording. The loop follows job.issueList but stops at job.issueCount, and from
// the second issue on it first asks ConfirmCancel, handing it the issue of the round before. The
// result is 1 when the list was worked through and 0 when the user ended the job.
int DeleteIssueFiles(RunningDataJob& job) {
  const bool prices = job.op == JOB_DELETE_PRICES;
  const char* root = prices ? theIssueTable.PriceFolder : theIssueTable.MarginFolder;
  const char* jobName = prices ? "株価データ削除" : "信用残データ削除";
  CommitAtJobEnd commit(job, root);
  job.SetProgressRange(job.issueCount);
  int previous = -1;
  for (int i = 0; i < job.issueCount && static_cast<std::size_t>(i) < job.issueList.size(); ++i) {
    const int issue = job.issueList[static_cast<std::size_t>(i)];
    if (i > 0 && !job.ConfirmCancel(jobName, "削除", previous)) return 0;
    previous = issue;
    job.ShowIssueStatus(issue);
    if (issue >= theIssueTable.IssueCount) continue;
    const BrandId id = IssueBrandId(issue);
    const std::string path = IssueFilePath(root, prices ? IssueFileKind::Prices : IssueFileKind::Margins, id);
    // A file or folder that is not there counts as deleted, so an issue without data raises no
    // question.
    if (DeleteFile(path) || GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) {
      continue;
    }
    char text[256];
    std::snprintf(text, sizeof text, "%d, %d, %sファイルの削除に失敗しました。続行しますか？", id.code, id.market,
                  IssueEntryTable[issue]->name);
    if (job.ShowMessageBox(text, kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      job.ShowMessageBox("エラーが発生したため途中で終了しました。", jobName, MB_OK);
      return 0;
    }
  }
  return 1;
}
