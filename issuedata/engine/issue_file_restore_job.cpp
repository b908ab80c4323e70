// Ops 19 and 50: price or margin files copied back from a folder or a series of disks.
#include <cstdio>
#include <string>
#include <vector>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/dictionary_set.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/user.h"

namespace {

// Copies price or margin files from job.Folder() back into the data folder, one disk per round
// until the user says there are no more. Each round lists the matching files, offers the disk's
// dictionary in a price restore, then copies file by file to the path that belongs to the issue in
// the file name. A failed or cancelled round ends the whole job with 0. The flag for an installed
// dictionary is carried across the rounds, because the request to restart comes once, at the end.
constexpr std::size_t kMaxRestoreFiles = 10000;

// Subfolders are left out and do not count towards the limit; no match gives an empty list.
std::vector<FileFindData> Matching(const std::string& folder, const char* pattern) {
  std::vector<FileFindData> files;
  FileFinder finder;
  FileFindData data;
  for (BOOL found = finder.FindFirst(folder + pattern, data); found && files.size() < kMaxRestoreFiles;
       found = finder.FindNext(data)) {
    if ((data.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) files.push_back(data);
  }
  return files;
}

// Offers the disk's dictionary when it has one: 1 when it went in, 0 when it was not wanted, -1
// when it failed (the job ends).
int OfferDictionary(RunningDataJob& job, const std::string& source) {
  SYSTEMTIME written{};
  // MCode0.dat stands for the whole dictionary here: without it no question is asked, and its
  // write time is the date shown.
  if (!GetFileLastWriteTime(source + "MCode0.dat", written)) return 0;
  char text[512];
  std::snprintf(text, sizeof text, "%d年 %d月 %02d日の銘柄辞書が存在します。銘柄辞書を更新しますか？", written.wYear,
                written.wMonth, written.wDay);
  if (job.ShowMessageBox(text, kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  std::string failed;
  const DWORD error = InstallDictionarySet(job, source, theIssueTable.SystemFolder, &failed);
  if (error == 0) return 1;
  std::snprintf(text, sizeof text, "ファイルのコピーに失敗しました。ディスクエラーです。%sまでコピーしました。\n\n< ｴﾗｰ No. %d >",
                failed.c_str(), static_cast<int>(error));
  job.ShowMessageBox(text, "株価データ復帰", MB_OK | MB_ICONEXCLAMATION);
  return -1;
}

// One disk: 1 when its files are in, 0 when the job ends.
int RestoreOneDisk(RunningDataJob& job, bool prices, bool& dictionaryCopied) {
  const std::string source = job.Folder();
  const char* jobName = RunningDataJob::GetJobName(job.op);
  const std::vector<FileFindData> files = Matching(source, prices ? "DD*.*" : "YD*.*");
  const int dictionaryFiles = static_cast<int>(Matching(source, "MCode?.Dat").size());
  // The range first includes the dictionary files, since OfferDictionary may copy them; when they
  // are not installed it is cut back to the issue files alone.
  job.SetProgressRange(static_cast<int>(files.size()) + dictionaryFiles);
  if (prices) {
    const int offered = OfferDictionary(job, source);
    if (offered < 0) return 0;
    if (offered == 1) dictionaryCopied = true;
    if (offered == 0) job.SetProgressRange(static_cast<int>(files.size()));
  } else {
    job.SetProgressRange(static_cast<int>(files.size()));
  }
  const char* root = prices ? theIssueTable.PriceFolder : theIssueTable.MarginFolder;
  char text[512];
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i].name;
    // Cancelling is looked at between files and not before the first, so files[i - 1] exists for
    // the message.
    if (i > 0 && job.TakeCancel()) {
      std::snprintf(text, sizeof text, "%sを終了します。よろしいですか？", jobName);
      if (job.ShowMessageBox(text, kDataJobAppTitle, MB_YESNO) == IDYES) {
        std::snprintf(text, sizeof text, "%sまでコピーしました。", files[i - 1].name.c_str());
        job.ShowMessageBox(text, jobName, MB_OK);
        return 0;
      }
    }
    job.SetStatusText(name.c_str());
    BrandId id{};
    // The pattern also matches names that are no issue's; those are passed over without ending the
    // job.
    if (!IssueOfFileName(name, id)) continue;
    // The target comes from the parsed id, not from joining the source name to root.
    const std::string target = IssueFilePath(root, prices ? IssueFileKind::Prices : IssueFileKind::Margins, id);
    // With the archive attribute alone: a file its owner may write.
    if (!job.CopyFileWithRetry((source + name).c_str(), target.c_str(), 0, true)) {
      job.ShowMessageBox("ファイルのコピーに失敗しました。", jobName, MB_OK);
      return 0;
    }
  }
  return 1;
}

}  // namespace

int RestoreIssueFiles(RunningDataJob& job) {
  const bool prices = job.op == JOB_RESTORE_PRICES;
  CommitAtJobEnd commit(job, prices ? theIssueTable.PriceFolder : theIssueTable.MarginFolder);
  CommitAtJobEnd commitDictionary(job, theIssueTable.SystemFolder);
  bool dictionaryCopied = false;
  for (;;) {
    if (!RestoreOneDisk(job, prices, dictionaryCopied)) return 0;
    job.Beep();
    // The buttons work against habit: OK ends the restore, while Cancel goes on with the next disk
    // in the same folder.
    if (job.ShowMessageBox("データの復帰を終了します。\n\nデータの復帰が終了した場合は、「ＯＫ」ボタンを押してください。\n\n"
                           "次のディスクがある場合は、差し替えてから「キャンセル」ボタンを押してください。",
                           kDataJobAppTitle, MB_OKCANCEL) == IDOK) {
      break;
    }
  }
  if (dictionaryCopied) {
    job.ShowMessageBox("銘柄辞書が更新されました。プログラムを起動し直してください。", kDataJobAppTitle, MB_OK);
  }
  return 1;
}
