// The user's folders of the platform: the runtime folder (lock files of the single-instance marks,
// window records and the sockets between the user's processes) and the settings folder (the
// registry file and the service-account store's file).
#pragma once

#include <string>

// Sets path to the runtime folder in the file system's form, without a trailing '/':
// $TESVANE_RUNTIME_DIR, else $XDG_RUNTIME_DIR/tesvane, else /tmp/tesvane-<uid>. A missing folder
// is created with mode 0700. Returns false with the last error set when it cannot be created
// (the errno's code) or is refused: not a real folder, owned by another user, or not mode 0700
// (ERROR_ACCESS_DENIED).
bool GetRuntimeFolder(std::string& path);

// What is wrong with the runtime folder, for telling the user why it cannot be used.
enum class RuntimeFolderFault { kNone, kNotCreated, kNotAFolder, kOtherOwner, kOpenToOthers };
struct RuntimeFolderCheck {
  std::string folder;  // the folder chosen as above, without a trailing '/'
  RuntimeFolderFault fault = RuntimeFolderFault::kNone;
  int error = 0;      // the errno of kNotCreated
  unsigned mode = 0;  // the permission bits of kOpenToOthers
};
// Chooses the runtime folder as GetRuntimeFolder does, creates it when missing, and says whether
// it can be used.
RuntimeFolderCheck CheckRuntimeFolder();

// A session without $XDG_RUNTIME_DIR (a plain login, a service) gets one for the libraries that
// look for it (the window system's among them): "qt" in the runtime folder, created 0700. The
// runtime folder itself is then kept in $TESVANE_RUNTIME_DIR, so the programs started from here
// still find the same folder. Nothing changes when $XDG_RUNTIME_DIR is set; false (nothing set)
// when the runtime folder is refused.
bool ProvideSessionRuntimeFolder();

// Sets path to the settings folder in the file system's form, without a trailing '/':
// $TESVANE_CONFIG_DIR, else $XDG_CONFIG_HOME/tesvane, else ~/.config/tesvane. The folder is not
// created here. Returns false (ERROR_PATH_NOT_FOUND) only when no home folder is known.
bool GetSettingsFolder(std::string& path);
