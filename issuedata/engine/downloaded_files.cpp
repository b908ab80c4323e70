#include "issuedata/engine/downloaded_files.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/dictionary_check.h"
#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/maint_change_log.h"
#include "libs/linkvault/linkvault.h"
#include "libs/linkvault/url_store.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/price_file_check.h"
#include "libs/pricebase/price_records.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"
#include "settings/product_title.h"

namespace {

constexpr const char* kDictionaryNames[] = {"MCode0.dat", "MCode1.dat", "MCode2.dat",
                                            "MCode3.dat", "MCode5.dat", "UrlData.udb"};
constexpr WORD kDictionaryFileMarkets[] = {0, 1, 2, 3, 5};
constexpr std::size_t kUrlFileMaxBytes = kMaxIssues * (8 + kLinkvaultMaxUrl);

// The bytes of an arrived file no longer than maxBytes; false with why when it cannot be had.
bool ReadArrived(const std::string& path, std::size_t maxBytes, std::vector<BYTE>& bytes, const char*& reason) {
  ULONGLONG size = 0;
  if (!GetFileSizeOf(path, size)) {
    reason = "ダウンロードしたファイルが見つかりません";
    return false;
  }
  if (size > maxBytes) {
    reason = "ファイルが大きすぎます";
    return false;
  }
  if (!ReadWholeFile(path, bytes)) {
    reason = "ダウンロードしたファイルを読み込めません";
    return false;
  }
  return true;
}

// Renames from over to (in whatever letter case to exists): true when done.
bool RenameOver(const std::string& from, const std::string& to) {
  return std::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

// Puts one arrived file over the user's: its data reach the disk before the rename (the companion
// does not flush what it downloads), and the rename before the caller says it is done.
bool PutArrivedInPlace(const std::string& from, const std::string& to) {
  if (!SyncFileSystemOf(from) || !RenameOver(from, to)) return false;
  SyncFileSystemOf(to);
  return true;
}

}  // namespace

std::string DownloadArrivalFolder() {
  const std::string folder = std::string(theIssueTable.PriceFolder) + kDownloadArrivalFolder;
  CreateDirectory(folder.substr(0, folder.rfind('/')));
  CreateDirectory(folder);
  return folder + "/";
}

void RemoveArrivedDownloads() {
  if (theIssueTable.PriceFolder[0] == '\0') return;
  const std::string folder = std::string(theIssueTable.PriceFolder) + kDownloadArrivalFolder + "/";
  FileFinder finder;
  FileFindData data;
  for (BOOL found = finder.FindFirst(folder + "*", data); found; found = finder.FindNext(data)) {
    if ((data.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) == 0) DeleteFile(folder + data.name);
  }
}

bool InstallDownloadedSample(int code, std::string& reason) {
  const std::string name = "DD0" + std::to_string(code);
  const std::string arrived = DownloadArrivalFolder() + name;
  std::vector<BYTE> bytes;
  const char* why = nullptr;
  if (ReadArrived(arrived, kPriceFileSize, bytes, why)) why = PriceFileDamage(bytes.data(), bytes.size());
  if (why == nullptr) {
    const BrandId id{static_cast<WORD>(code), 0, 0};
    CreateDirectory(WithoutTrailingSlash(IssueBucketFolder(theIssueTable.PriceFolder, IssueFileKind::Prices, id)));
    if (PutArrivedInPlace(arrived, IssueFilePath(theIssueTable.PriceFolder, IssueFileKind::Prices, id))) return true;
    why = "株価データファイルを書き込めません";
  }
  reason = why;
  DeleteFile(arrived);
  return false;
}

const char* DownloadedDictionaryDamage(const std::string& name, long long& records) {
  std::vector<BYTE> bytes;
  const char* why = nullptr;
  for (std::size_t i = 0; i < std::size(kDictionaryFileMarkets); ++i) {
    if (name != kDictionaryNames[i]) continue;
    if (!ReadArrived(DownloadArrivalFolder() + name, kMaxIssues * sizeof(DictionaryFileRecord), bytes, why)) return why;
    if ((why = DictionaryDamage(bytes, kDictionaryFileMarkets[i])) != nullptr) return why;
    records = bytes.size() % sizeof(DictionaryFileRecord) == 0 ? bytes.size() / sizeof(DictionaryFileRecord) : 0;
    return nullptr;
  }
  records = 0;
  if (!ReadArrived(DownloadArrivalFolder() + name, kUrlFileMaxBytes, bytes, why)) return why;
  return UrlStoreDamage(bytes, kMaxIssues);
}

std::string DictionaryDownloadError(const std::string& name, const char* why) {
  return std::string("銘柄辞書のダウンロードでエラーが発生しました。\n\n") + name + "\n  (" + why + ")";
}

int InstallDownloadedDictionary(RunningDataJob& job) {
  const std::string arrival = DownloadArrivalFolder();
  const std::string system = theIssueTable.SystemFolder;
  // A refused update is asked for again whole: nothing that arrived for it is kept.
  const auto refuse = [&job](const std::string& name, const char* why) {
    RemoveArrivedDownloads();
    job.ShowMessageBox(DictionaryDownloadError(name, why).c_str(), kProductTitle, MB_OK | MB_ICONINFORMATION);
    return 0;
  };
  long long total = 0;
  for (const char* name : kDictionaryNames) {
    long long records = 0;
    if (const char* why = DownloadedDictionaryDamage(name, records)) return refuse(name, why);
    if ((total += records) > kMaxIssues) return refuse(name, "銘柄の数が多すぎます");
  }
  MaintChangeLog log;
  if (!log.Begin(system.c_str(), MaintChangeLog::kDictionaryUpdate)) {
    return refuse(MaintChangeLog::PathIn(system.c_str()), "更新の記録を書き込めません");
  }
  // Whatever was replaced goes back: the update is all or nothing.
  const auto undo = [&](const std::string& path) {
    RecoverMaintenance(system.c_str());
    return refuse(path, "銘柄辞書ファイルを書き込めません");
  };
  for (const char* name : kDictionaryNames) {
    if (!log.WillChange(system + name)) return undo(system + name);
  }
  // The copies kept aside and the arrived files reach the disk before any of them replaces a
  // dictionary file, so a power cut leaves the way back whole.
  if (!SyncFileSystemsOf({arrival, system})) return undo(system);
  for (const char* name : kDictionaryNames) {
    job.SetStatusText(name);
    if (!RenameOver(arrival + name, system + name)) return undo(system + name);
  }
  SyncFileSystemOf(system);  // the renames, before anything tells of them
  CheckMarketChanges(job, log);
  log.Commit();
  return 1;
}
