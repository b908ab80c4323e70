// Ops 17 and 52: the whole price or margin tree copied into another folder (no command starts
// them).
#include <cstdio>
#include <string>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/user.h"

namespace {

// Copies pattern's files of one sub-folder of root into the same sub-folder of the job's folder:
// false after a failure was shown.
bool CopySubFolder(RunningDataJob& job, const std::string& root, const std::string& sub, const char* pattern) {
  const std::string target = std::string(job.Folder()) + sub;
  CreateFolderPath(target);
  std::string failed;
  const DWORD error = job.CopyFolderFiles(pattern, (root + sub).c_str(), target.c_str(), 0, &failed);
  if (error == 0) return true;
  char text[512];
  std::snprintf(text, sizeof text, "%sファイルのコピーに失敗しました。\n\n< ｴﾗｰ No. %d >", failed.c_str(),
                static_cast<int>(error));
  job.ShowMessageBox(text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

int CopyDataTree(RunningDataJob& job) {
  const bool prices = job.op == JOB_COPY_PRICE_TREE;
  const std::string root = prices ? theIssueTable.PriceFolder : theIssueTable.MarginFolder;
  CommitAtJobEnd commit(job, job.Folder());
  bool failed = false;
  for (int bucket = 10; bucket <= 95; bucket += 5) {
    const std::string sub = IssueBucketName(prices ? IssueFileKind::Prices : IssueFileKind::Margins, bucket) + "/";
    if (!CopySubFolder(job, root, sub.c_str(), prices ? "Dd*.*" : "YD*.*")) failed = true;
  }
  if (!failed) {
    failed = !CopySubFolder(job, root, "SysDt/", "*.*") ||
             !CopySubFolder(job, root, "DayDt/", prices ? "DS*.*" : "Ys*.*");
  }
  if (!failed) return 1;
  job.ShowMessageBox("エラーが発生したため正常にコピーできませんでした。", "株価データ", MB_OK);
  return 0;
}
