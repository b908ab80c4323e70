// A program folder of a case's own: everything beside the built program but the companion, so
// every start meets the same companion-less start whatever else is built, and shipped system files
// of its own, whatever an earlier start from the build's folder left there.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/spawned_program.h"

// Fills folder (ending in '/') and returns whether its shipped files were written.
inline bool MakeOwnProgramFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path bin = fs::path(TESVANE_PROGRAM).parent_path();
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(bin)) {
    if (!entry.is_regular_file() || entry.path().filename() == "norrow") continue;
    std::error_code error;
    const fs::path link = fs::path(folder) / entry.path().filename();
    fs::create_hard_link(entry.path(), link, error);
    if (error) fs::copy_file(entry.path(), link, error);
  }
  // Written anew, not through the links: the build's own files stay as they are.
  return WaitExit(Spawn(TESVANE_MAKE_SYSTEM_FILES, {folder}, {}), 30000) == 0;
}
