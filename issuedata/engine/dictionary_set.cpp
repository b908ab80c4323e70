#include "issuedata/engine/dictionary_set.h"

#include <cstdio>
#include <vector>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/error.h"
#include "platform/win/file_commit.h"
#include "platform/win/files.h"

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

  // One commit: the copies reach the disk before any of them replaces a dictionary file, and a
  // copy that fails leaves the old set.
  FileCommit set(names.size(), nullptr);
  for (const std::string& name : names) {
    job.SetStatusText(name.c_str());
    // With the archive attribute alone: a copy its owner may write.
    if (!PrepareCopy(sourceFolder + name, systemFolder + name, true, set.Add(name, systemFolder))) {
      *failedName = name;
      return GetLastError();
    }
  }
  std::vector<std::string> unplaced;
  if (!set.Finish(&unplaced)) {
    *failedName = unplaced.empty() ? names.front() : unplaced.front();
    return ERROR_WRITE_FAULT;
  }
  return 0;
}
