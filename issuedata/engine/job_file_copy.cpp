// The copies the data jobs make: one file with a disk change on a full disk, and a folder's files
// by pattern.
#include <cstdio>
#include <string>
#include <vector>

#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/error.h"
#include "platform/win/file_commit.h"
#include "platform/win/files.h"
#include "platform/win/user.h"

namespace {

// "not enough space" and "cannot make": the disk (or its directory) is full.
constexpr DWORD kErrorCannotMake = 82;

bool IsDiskFull(DWORD error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == kErrorCannotMake;
}

std::string FolderOf(const char* path) {
  const std::string text(path);
  const std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

// The matching files of a folder, at most 10000, names beginning with '.' left out.
std::vector<std::string> MatchingFiles(const std::string& folder, const char* pattern) {
  std::vector<std::string> names;
  FileFinder finder;
  FileFindData data;
  for (BOOL found = finder.FindFirst(folder + pattern, data); found && names.size() < 10000;
       found = finder.FindNext(data)) {
    if ((data.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && data.name[0] != '.') {
      names.push_back(data.name);
    }
  }
  return names;
}

}  // namespace

DWORD RunningDataJob::CopyJobFile(const char* source, const char* target, bool writable) {
  TempFileBeside temp;
  if (!PrepareCopy(source, target, writable, temp)) return GetLastError();
  if (copiesDeferred_) {
    pendingCopies_.push_back({target, FolderOf(target), std::move(temp)});
    return 0;
  }
  return temp.Place(false, false) ? 0 : GetLastError();
}

void RunningDataJob::PlacePendingCopies() {
  if (pendingCopies_.empty()) return;
  FileCommit commit(0, nullptr, pendingCopies_.size());
  for (PendingCopy& copy : pendingCopies_) {
    commit.AddPrepared(std::move(copy.target), std::move(copy.folder), std::move(copy.temp));
  }
  pendingCopies_.clear();
  std::vector<std::string> unplaced;
  if (!commit.Finish(&unplaced)) NoteUnwrittenFiles(unplaced, -25);
}

bool RunningDataJob::DeferCopies() {
  if (copiesDeferred_) return false;
  copiesDeferred_ = true;
  return true;
}

std::deque<RunningDataJob::PendingCopy> RunningDataJob::TakePendingCopies() {
  copiesDeferred_ = false;
  std::deque<PendingCopy> copies;
  copies.swap(pendingCopies_);
  return copies;
}

int RunningDataJob::CopyFileWithRetry(const char* source, const char* target, int makeFolder, bool writable) {
  for (;;) {
    if (GetFileAttributes(source) == INVALID_FILE_ATTRIBUTES) return 1;
    const DWORD error = CopyJobFile(source, target, writable);
    if (error == 0) return 1;
    if (!IsDiskFull(error)) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "ファイルのコピー中にエラーが発生しました。ファイルのコピーを終了します、\n\nエラーコード = %ld",
                    static_cast<long>(error));
      ShowMessageBox(text, kDataJobAppTitle, MB_OK);
      return 0;
    }
    Beep();
    // The copies waiting on the full disk are put on it whole before it is changed.
    PlacePendingCopies();
    if (ShowMessageBox("ディスクの空き容量がなくなりました。新しいディスクと交換してください。", kDataJobAppTitle,
                       MB_OKCANCEL) != IDOK) {
      return 0;
    }
    if (makeFolder == 1) CreateFolderPath(FolderOf(target));
  }
}

DWORD RunningDataJob::CopyFolderFiles(const char* pattern, const char* sourceFolder,
                                      const char* targetFolder, int setArchive,
                                      std::string* failedName) {
  for (const std::string& name : MatchingFiles(sourceFolder, pattern)) {
    if (TakeCancel() && ShowMessageBox("途中で終了します。よろしいですか？", kDataJobAppTitle,
                                       MB_YESNO | MB_ICONQUESTION) == IDYES) {
      return 0;
    }
    SetStatusText(name.c_str());
    const std::string target = std::string(targetFolder) + name;
    // The archive attribute alone is a copy its owner may write.
    const DWORD error = CopyJobFile((std::string(sourceFolder) + name).c_str(), target.c_str(), setArchive != 0);
    if (error != 0) {
      if (failedName != nullptr) *failedName = name;
      return error;
    }
  }
  return 0;
}
