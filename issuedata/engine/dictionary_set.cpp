#include "issuedata/engine/dictionary_set.h"

#include <cstdio>
#include <vector>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/safe_write.h"

namespace {

constexpr ULONGLONG kDictionaryRecordSize = 30;

std::vector<std::string> FilesOf(const std::string& folder, const char* pattern) {
  std::vector<std::string> names;
  FileFinder finder;
  FileFindData data;
  for (BOOL found = finder.FindFirst(folder + pattern, data); found; found = finder.FindNext(data)) {
    if ((data.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(data.name);
  }
  return names;
}

// The records of a market file, or -1 when its length is no whole number of records (a file
// shorter than one record is the probe text of an empty market).
long long RecordsOf(const std::string& path) {
  ULONGLONG size = 0;
  if (!GetFileSizeOf(path, size)) return -1;
  if (size < kDictionaryRecordSize) return 0;
  return size % kDictionaryRecordSize == 0 ? static_cast<long long>(size / kDictionaryRecordSize) : -1;
}

}  // namespace

DWORD InstallDictionarySet(RunningDataJob& job, const std::string& sourceFolder,
                           const std::string& systemFolder, std::string* failedName) {
  std::vector<std::string> names = FilesOf(sourceFolder, "MCode?.Dat");
  long long records = 0;
  for (const std::string& name : names) {
    const long long count = RecordsOf(sourceFolder + name);
    records += count < 0 ? kMaxIssues + 1 : count;
    if (count < 0 || records > kMaxIssues) {
      *failedName = name;
      return ERROR_INVALID_DATA;
    }
  }
  for (const std::string& name : FilesOf(sourceFolder, "PlSel.Dat")) names.push_back(name);

  std::vector<std::string> temporaries;
  const auto discard = [&temporaries] {
    for (const std::string& temp : temporaries) DeleteFile(temp);
  };
  for (const std::string& name : names) {
    job.SetStatusText(name.c_str());
    const std::string temp = systemFolder + name + ".new";
    DWORD error = job.CopyJobFile((sourceFolder + name).c_str(), temp.c_str());
    if (error == 0 && !SetFileAttributes(temp, FILE_ATTRIBUTE_ARCHIVE)) error = GetLastError();
    if (error == 0) temporaries.push_back(temp);
    if (error != 0) {
      discard();
      *failedName = name;
      return error;
    }
  }
  // The copies reach the disk before any of them replaces a dictionary file.
  if (!names.empty() && !SyncFileSystemOf(systemFolder)) {
    const DWORD error = GetLastError();
    discard();
    *failedName = names.front();
    return error;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (std::rename(ResolvePath(temporaries[i]).c_str(), ResolvePath(systemFolder + names[i]).c_str()) != 0) {
      temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<long>(i));
      discard();
      *failedName = names[i];
      return ERROR_WRITE_FAULT;
    }
  }
  if (!names.empty()) SyncFileSystemOf(systemFolder);  // the renames
  return 0;
}
