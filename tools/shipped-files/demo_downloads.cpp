/*
 * Fills the demo's download folder by copying files the demo already holds, then stores the host
 * in the profile. It needs the finished price folder, since both the dictionaries and the sample
 * files are copied from there. The setting comes last, so a failed copy leaves the stored host as
 * it was.
 */
#include "tools/shipped-files/demo_downloads.h"

#include <cstdio>

#include "issuedata/engine/data_folder_tree.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/profile.h"
#include "settings/profile_settings.h"
#include "tools/shipped-files/shipped_issues.h"

namespace {

constexpr const char* kDictionaryFiles[] = {"MCode0.dat", "MCode1.dat", "MCode2.dat",
                                            "MCode3.dat", "MCode5.dat", "UrlData.udb"};

// Returns false so that callers can report and leave in one statement. It reads the last error
// itself, so no other system call may come between the failure and this one.
bool DownloadFailed(const char* step, const std::string& what) {
  std::fprintf(stderr, "make-demo: %s failed (%s, %ld)\n", step, what.c_str(), static_cast<long>(GetLastError()));
  return false;
}

bool MakeFolder(const std::string& folder) {
  // A folder left by an earlier run counts as made.
  return CreateDirectory(folder) || GetLastError() == ERROR_ALREADY_EXISTS || DownloadFailed("a download folder", folder);
}

}  // namespace

bool MakeDemoDownloads(const std::string& demo, const std::string& host) {
  const std::string price = demo + "data/price/";
  const std::string served = demo + "download/";
  // Parents come before their children, because CreateDirectory makes one level at a time.
  for (const char* folder : {"", "data", "data/issue", "data/sample"}) {
    if (!MakeFolder(served + folder)) return false;
  }
  for (const char* name : kDictionaryFiles) {
    const std::string from = price + kSystemFolderName + "/" + name;
    if (!CopyFile(from, served + "data/issue/" + name, FALSE)) return DownloadFailed("a dictionary file", from);
  }
  for (const ShippedIssue& issue : ShippedIssues()) {
    if (issue.market != 0 || issue.code >= 2000) continue;
    const std::string from = IssueFilePath(price.c_str(), IssueFileKind::Prices, BrandId{issue.code, 0, 0});
    // Code 1301 gives "DD01301".
    if (!CopyFile(from, served + "data/sample/DD0" + std::to_string(issue.code), FALSE)) return DownloadFailed("a sample file", from);
  }
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  if (!profile.WriteProfileString("Receive", "DownloadHost", host.c_str())) return DownloadFailed("the download host", host);
  return true;
}
