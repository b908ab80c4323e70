// The registry file as the main program reads it at start: whatever it holds, the whole profile
// loads (the views' sections too), and what the reader keeps of it is saved and read back as it
// was.
#include <cstdlib>

#include "analysis/engine/bda_options.h"
#include "app/engine/program_profile.h"
#include "chart/engine/chart_profile.h"
#include "issuedata/engine/issue_table.h"
#include "libs/authstore/authstore.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "realtime/engine/realtime_profile.h"
#include "settings/profile_settings.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    InstallRealtimeProfileSections();
    InstallChartProfileSections();
    InstallAnalysisProfileSections();
    SetAuthStoreFolder(fuzz::Folder().c_str());
    return true;
  }();
  (void)installed;
  fuzz::StartInput();
  const std::string_view text = fuzz::Bytes(data, size);
  fuzz::PutFile("registry.txt", text);
  // Pointing the store at the folder again makes it read the new file.
  SetRegistryFolder(fuzz::Folder());
  CopyToZeroField(theIssueTable.ProgramFolder, "/opt/tesvane/");
  for (char* folder : {theIssueTable.PriceFolder, theIssueTable.MarginFolder, theIssueTable.ConvertFolder}) folder[0] = '\0';
  ApplicationProfile profile;
  profile.SetRegistryKey("PELTRAX", kProfileAppName);
  DWORD viewFlags = 0;
  LoadProfile(profile, &viewFlags);

  const std::string kept = RegistryTree::Parse(text).Serialize();
  if (RegistryTree::Parse(kept).Serialize() != kept) std::abort();
  return 0;
}
