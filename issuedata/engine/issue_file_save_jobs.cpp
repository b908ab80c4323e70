// Ops 16 and 49: the listed issues' price or margin files copied out of the data folders.
#include <cstdio>
#include <string>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/user.h"

namespace {

// Copies the listed issues' price or margin files into the job's folder, the price save taking the
// dictionary files and Plsel.dat along first. SaveIssueFiles picks the routine by job.op, and both
// remember the last name copied so that a job that ends early can tell how far it came. Price
// files go straight into the folder, margin files into a subfolder of it. A result of 0 means a
// failed copy or a cancel, 1 that the list was finished.
void ShowCopiedUpTo(RunningDataJob& job, const std::string& last, const char* caption) {
  char text[512];
  std::snprintf(text, sizeof text, "%sまでコピーしました。", last.c_str());
  job.ShowMessageBox(text, caption, MB_OK);
}

// The issues of the job: every coded issue in table order when the count says all of them.
int ListedIssue(const RunningDataJob& job, int i) {
  // With 1500 coded issues and an issueCount of 1500, i = 7 gives issue 7 and issueList is not
  // read. For any other count the list decides, and a position past its end gives -1, which the
  // caller skips.
  if (job.issueCount == theIssueTable.CodedIssueCount) return i;
  return static_cast<std::size_t>(i) < job.issueList.size() ? job.issueList[static_cast<std::size_t>(i)] : -1;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The copy step of the price save: 1 to go on, 0 when the job ends.
int CopyPriceSaveFile(RunningDataJob& job, const std::string& source, const std::string& folder,
                      std::string& lastCopied) {
  const std::string name = NameOf(source);
  job.SetStatusText(name.c_str());
  if (!job.CopyFileWithRetry(source.c_str(), (folder + name).c_str(), 0)) {
    // When the very first file fails there is no name to show, so the message is left out.
    if (!lastCopied.empty()) ShowCopiedUpTo(job, lastCopied, "株価データ保存");
    return 0;
  }
  lastCopied = name;
  // Cancelling is asked after the copy, so the name shown is that of the current file.
  if (job.TakeCancel() && job.ShowMessageBox("株価データ保存を途中で終了します。よろしいですか？", kDataJobAppTitle,
                                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
    ShowCopiedUpTo(job, lastCopied, "株価データ保存");
    return 0;
  }
  return 1;
}

int SavePriceFiles(RunningDataJob& job) {
  const std::string folder = job.Folder();
  CommitAtJobEnd commit(job, job.Folder());
  // The 7 are the six MCode files and Plsel.dat, copied before the issues.
  job.SetProgressRange(job.issueCount + 7);
  std::string lastCopied;
  const std::string system = theIssueTable.SystemFolder;
  for (int market = 0; market < 6; ++market) {
    char name[32];
    std::snprintf(name, sizeof name, "MCode%d.dat", market);
    if (!CopyPriceSaveFile(job, system + name, folder, lastCopied)) return 0;
  }
  if (!CopyPriceSaveFile(job, system + "Plsel.dat", folder, lastCopied)) return 0;
  for (int i = 0; i < job.issueCount; ++i) {
    const int issue = ListedIssue(job, i);
    if (issue < 0 || issue >= theIssueTable.IssueCount) continue;
    const std::string source = IssueFilePath(theIssueTable.PriceFolder, IssueFileKind::Prices, IssueBrandId(issue));
    if (!CopyPriceSaveFile(job, source, folder, lastCopied)) return 0;
  }
  return 1;
}

int SaveMarginFiles(RunningDataJob& job) {
  const std::string folder = std::string(job.Folder()) + "YDDATBAK/";
  CommitAtJobEnd commit(job, job.Folder());
  job.SetProgressRange(job.issueCount);
  // The subfolder has to exist before the first copy into it.
  CreateFolderPath(folder);
  std::string lastCopied;
  // Unlike the price save, this reads issueList even when all issues are meant, so the list must
  // be filled.
  for (int i = 0; i < job.issueCount && static_cast<std::size_t>(i) < job.issueList.size(); ++i) {
    const int issue = job.issueList[static_cast<std::size_t>(i)];
    if (issue >= theIssueTable.IssueCount) continue;
    const std::string source = IssueFilePath(theIssueTable.MarginFolder, IssueFileKind::Margins, IssueBrandId(issue));
    const std::string name = NameOf(source);
    job.SetStatusText(name.c_str());
    if (!job.CopyFileWithRetry(source.c_str(), (folder + name).c_str(), 1)) {
      if (!lastCopied.empty()) ShowCopiedUpTo(job, lastCopied, "信用残データ保存");
      return 0;
    }
    lastCopied = name;
    if (!job.ConfirmCancel("信用残データ保存", "保存", issue)) return 0;
  }
  return 1;
}

}  // namespace

// The index is not checked here; callers compare it with IssueCount first.
BrandId IssueBrandId(int issue) {
  const IssueEntry& entry = *IssueEntryTable[issue];
  return BrandId{entry.code, entry.Market(), 0};
}

int SaveIssueFiles(RunningDataJob& job) {
  return job.op == JOB_SAVE_MARGINS ? SaveMarginFiles(job) : SavePriceFiles(job);
}
