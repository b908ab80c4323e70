// The write lock of one issue file, held while a write handle is open. A second write handle in
// this process is refused; another process's writer waits for the lock (an advisory flock on the
// file), so neither overwrites the other's update with an older copy.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "libs/pricebase/whole_file.h"
#include "platform/win/file_commit.h"
#include "platform/win/own_modes.h"
#include "platform/win/types.h"

class IssueWriteLock {
 public:
  IssueWriteLock() = default;
  IssueWriteLock(const IssueWriteLock&) = delete;
  IssueWriteLock& operator=(const IssueWriteLock&) = delete;
  ~IssueWriteLock() { Release(); }

  // Locks the file at path and reads its bytes through the locked descriptor, so they are those
  // the previous writer left: 0; -27 when the file is missing; -22 when this process already
  // holds a write handle on it, or another process's writer has not finished within 10 s; -23
  // when reading fails; -28 when the file does not hold exactly `size` bytes (the lock is held).
  SHORT Acquire(const std::string& path, std::size_t size, FileBytes& bytes);
  // Lets the next writer in; call it after the new file was renamed into place.
  void Release();
  // Lets the descriptor go to a commit that renames the new file over the held one, which closes
  // it once the file is in place; the lock no longer counts as this process's. Another handle of
  // the file meanwhile waits, as another process's writer does, until the new file is in place.
  void HandOver(FileCommit& commit);

 private:
  friend SHORT WriteIssueFileUnder(const IssueWriteLock&, const std::string&, const std::string&, const BYTE*,
                                   std::size_t);
  friend SHORT PrepareIssueFileUnder(const IssueWriteLock&, const std::string&, const std::string&, const BYTE*,
                                     std::size_t, CreatedModes&, TempFileBeside&);

  int fd_ = -1;
  struct stat held_ {};  // of the file held
  std::string fsPath_;    // the file-system path that named it when it was locked; "" when none is held
};

// Writes the file whole and safely, as WriteIssueFile does; over the file the lock holds, at the
// path and with the mode the lock found, without looking them up again.
SHORT WriteIssueFileUnder(const IssueWriteLock& lock, const std::string& bucketFolder, const std::string& path,
                          const BYTE* data, std::size_t size);
// Its first half, for a batch: the new content in a closed temporary for temp.Place, which renames
// it while the lock is still held; modes are those the batch's folders are known to keep.
SHORT PrepareIssueFileUnder(const IssueWriteLock& lock, const std::string& bucketFolder, const std::string& path,
                            const BYTE* data, std::size_t size, CreatedModes& modes, TempFileBeside& temp);
