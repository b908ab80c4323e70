/*
 * Creates the folder trees that hold price and margin files, by attempting each folder and
 * reacting to the error rather than looking first. All creation goes through CreateFolderPath,
 * which turns to the parents only after the system reports a missing path. The two tree builders
 * drop its result, so a folder that fails does not stop the ones after it.
 */
#include "issuedata/engine/data_folder_tree.h"

#include "libs/pricebase/issue_file_path.h"
#include "platform/win/error.h"
#include "platform/win/files.h"

namespace {

constexpr const char* kPriceTreeFolders[] = {
    "DayDt",        "SysDt",        "CnvDt",         "TempDt",        "TempDt/day",
    "TempDt/week",  "TempDt/month", "TempDt/credit", "TempDt/daily",  "TempDt/creditly",
    "Dealing",      "Dealing/Data", "Dealing/Master"};

// "Dd10".."Dd95" or "Yd10".."Yd95": one folder per bucket of 500 codes.
void CreateBucketFolders(const std::string& root, IssueFileKind kind) {
  for (int number = 10; number <= 95; number += 5) CreateFolderPath(root + IssueBucketName(kind, number));
}

std::string WithFinalSeparator(const std::string& path) {
  return !path.empty() && path.back() == '/' ? path : path + "/";
}

}  // namespace

DWORD CreateFolderPath(const std::string& path) {
  // A final separator names the same folder; the parent is what precedes the last one.
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return 0;
  if (CreateDirectory(folder)) return 1;
  const DWORD error = GetLastError();
  // A plain file of the same name gives this error too, so the attributes decide whether a folder
  // is really there.
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
  }
  if (error != ERROR_PATH_NOT_FOUND) return 0;
  // With "data/TempDt/day" and no "TempDt", the recursive call makes "data/TempDt" first, then the
  // last line tries the full path again.
  const std::size_t slash = folder.rfind('/');
  if (slash == std::string::npos || slash == 0) return 0;
  if (!CreateFolderPath(folder.substr(0, slash))) return 0;
  return CreateDirectory(folder) ? 1 : 0;
}

void CreateDataFolderTree(const std::string& root, int kind) {
  CreateFolderPath(root);
  // Names are joined to root as it stands, so it must already end in '/'; a kind other than
  // DATA_TREE_PRICE gets the margin tree.
  if (kind == DATA_TREE_PRICE) {
    for (const char* name : kPriceTreeFolders) CreateFolderPath(root + name);
    CreateBucketFolders(root, IssueFileKind::Prices);
  } else {
    CreateFolderPath(root + "DayDt");
    CreateBucketFolders(root, IssueFileKind::Margins);
  }
}

void CreateDataSubFolders(const std::string& root, int kind) {
  const std::string folder = WithFinalSeparator(root);
  CreateBucketFolders(folder, kind == DATA_SUBFOLDERS_MARGIN ? IssueFileKind::Margins : IssueFileKind::Prices);
  CreateFolderPath(folder + "DayDt");
  CreateFolderPath(folder + kSystemFolderName);
}
