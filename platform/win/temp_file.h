// A temporary file beside a target file, renamed over the target once it is complete; used by the
// safe write and the copy, so that a target is either the old file or the complete new one.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/win/types.h"

class CreatedModes;

class TempFileBeside {
 public:
  TempFileBeside() = default;
  ~TempFileBeside();  // removes the temporary when it was not committed
  TempFileBeside(const TempFileBeside&) = delete;
  TempFileBeside& operator=(const TempFileBeside&) = delete;
  // The temporary changes hands: the one moved from holds none.
  TempFileBeside(TempFileBeside&& other) noexcept;
  TempFileBeside& operator=(TempFileBeside&& other) noexcept;

  // Creates the temporary in the folder of fsTarget (a file-system path), for the user alone (the
  // mode OwnFileMode gives for the file it replaces); FALSE with the last error when the folder is
  // missing or not writable.
  BOOL Create(const std::string& fsTarget);
  // The same for a caller that has looked at the target already: replaced is its stat, null when
  // it is no regular file. A writer of many files gives the modes its folders are known to keep,
  // which spares a change of mode in each.
  BOOL Create(const std::string& fsTarget, const struct stat* replaced, CreatedModes* modes = nullptr);

  // The open descriptor of the temporary, to write into.
  int fd() const { return fd_; }

  // Writes all of data; FALSE with the last error (ERROR_DISK_FULL, ...).
  BOOL Write(const void* data, std::size_t size);

  // Closes the temporary (after fsync, and with an fsync of the folder after the rename, when flush
  // is set) and renames it to the target; with noReplace an existing target is refused with
  // ERROR_FILE_EXISTS. FALSE with the last error; the temporary is then removed. Once the new file is
  // in place, the temporaries that dead writers left in its folder go (RemoveLeftoverTemporaries,
  // every time with flush).
  BOOL Commit(bool flush, bool noReplace) { return Close(flush) && Place(flush, noReplace); }

  // Commit in two halves, for a writer of many files that puts all their data on disk at once
  // (one sync of their file system) between the closes and the renames: a power cut then leaves
  // each file old or new, never renamed over with data that did not reach the disk.
  // Close: the temporary closed, after fsync with flush; FALSE with the last error, the temporary
  // then removed.
  BOOL Close(bool flush);
  // Place: the closed temporary renamed to the target, as Commit does.
  BOOL Place(bool flush, bool noReplace);

 private:
  void Discard();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
};

// Renames from to to unless to exists (ERROR_FILE_EXISTS then), atomically where the file system
// allows it. FALSE with the last error.
BOOL RenameNoReplace(const std::string& from, const std::string& to);
