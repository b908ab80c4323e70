// The per-user runtime folder: lock files of the single-instance marks, window records and the
// sockets between the user's processes live here.
#pragma once

#include <string>

// Sets path to the runtime folder in the file system's form, without a trailing '/':
// $TESVANE_RUNTIME_DIR, else $XDG_RUNTIME_DIR/tesvane, else /tmp/tesvane-<uid>. A missing folder
// is created with mode 0700. Returns false with the last error set when it cannot be created
// (the errno's code) or is refused: not a real folder, owned by another user, or not mode 0700
// (ERROR_ACCESS_DENIED).
bool GetRuntimeFolder(std::string& path);

