// The one registry file of the user, shared by every program of the system: read when it changed,
// written as a locked read-modify-write (flock on a lock file beside it) and saved safely, so
// writers in several processes never lose each other's values.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/win/registry_tree.h"
#include "platform/win/types.h"

// Points the store at a folder of the file system (tests); "" returns to the settings folder.
void SetRegistryFolder(std::string_view fsFolder);

// The registry file's path in the file system (registry.txt in the folder in use).
std::string RegistryFilePath();

// Runs read on the current tree under the process's lock; ERROR_SUCCESS, or the error of reading
// the file (the tree is then empty).
LONG ReadRegistry(const std::function<void(RegistryTree&)>& read);

// Runs change on the current tree under the file lock and saves the tree when change returns true.
// ERROR_SUCCESS, or the error of locking or saving (then the file holds what it held before).
LONG ChangeRegistry(const std::function<bool(RegistryTree&)>& change);

// Groups many reads and writes into one locked read-modify-write with one save and one flush at its
// end, as the profile's save at exit needs. Other threads and processes wait for it to end. Nested
// batches join the outermost one.
class RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();  // commits, when Commit was not called
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;

  // Saves what the batch changed; ERROR_SUCCESS or the error of locking or saving.
  LONG Commit();

 private:
  bool open_ = true;
};
