/*
 * Builds a demo step by step: the folder trees, the system files, the history, the settings, the
 * journal and the service. One issue list feeds the dictionaries, the history and the service, so
 * all three know the same codes. The order matters, as later steps write into the trees or use
 * what earlier ones made.
 */
#include "tools/shipped-files/demo_folder.h"

#include <cstdio>

#include "app/engine/initial_settings.h"
#include "issuedata/engine/data_folder_tree.h"
#include "platform/win/error.h"
#include "platform/win/profile.h"
#include "platform/win/text.h"
#include "settings/profile_settings.h"
#include "tools/shipped-files/demo_history.h"
#include "tools/shipped-files/demo_issues.h"
#include "tools/shipped-files/demo_journal.h"
#include "tools/shipped-files/demo_service.h"
#include "tools/shipped-files/shipped_system_files.h"

namespace {

// Prints the step with its code, which is a system error or a history result depending on the
// caller, and returns false for a direct return.
bool Failed(const char* step, long code) {
  std::fprintf(stderr, "make-demo: %s failed (%ld)\n", step, code);
  return false;
}

}  // namespace

bool MakeDemoFolder(const std::string& demo, const std::string& programFolder, std::size_t issueCount,
                    const DemoProgress& progress) {
  const DemoIssueList issues(issueCount);
  const std::string price = demo + "data/price/";
  const std::string margin = demo + "data/margin/";
  CreateDataFolderTree(price, DATA_TREE_PRICE);
  CreateDataFolderTree(margin, DATA_TREE_MARGIN);
  if (!WriteShippedSystemFiles(price + kSystemFolderName + "/", issues.Issues())) return Failed("the system files", GetLastError());
  // A last day of 0 ends the history on the last weekday before today.
  if (const SHORT r = WriteDemoHistory(price, margin, 0, issues.Issues(), progress); r != 0) return Failed("the history", r);
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  const LONG written = WriteInitialSettings(profile, price, margin, InitialConvertFolder(profile, price), programFolder);
  if (written != ERROR_SUCCESS) return Failed("the settings", written);
  if (!WriteDemoJournal(price + "Dealing/", profile)) return Failed("the journal", GetLastError());
  return MakeDemoService(demo + "service", price, margin, issues.Issues(), progress);
}
