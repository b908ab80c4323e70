/*
 * Takes a named mark by locking a file in the runtime folder without waiting. Create fails with
 * fd_ at -1, or succeeds with the file open. held_ then tells whether the lock was gained.
 */
#include "platform/win/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win/error.h"
#include "platform/win/runtime_dir.h"

InstanceMark::~InstanceMark() { Close(); }

void InstanceMark::Close() {
  if (fd_ >= 0) close(fd_);  // closing the file drops its lock
  fd_ = -1;
  held_ = false;
}

bool InstanceMark::Create(const char* name) {
  // Even a refused name gives up the mark held before.
  Close();
  if (name == nullptr || *name == '\0' || std::strchr(name, '/') != nullptr ||
      std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  std::string dir;
  if (!GetRuntimeFolder(dir)) return false;
  std::string path = dir + "/" + name + ".lock";
  // Close-on-exec: a started program must not inherit the lock and keep the mark alive after us.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    SetLastError(ErrorFromErrno(errno));
    return false;
  }
  int rc;
  // A signal only repeats the try; EWOULDBLOCK, a lock held through another open of the file, goes
  // on as success.
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0 && errno != EWOULDBLOCK) {
    SetLastError(ErrorFromErrno(errno));
    close(fd);
    return false;
  }
  // Kept open even without the lock: AlreadyExists needs fd_ >= 0 with held_ false.
  fd_ = fd;
  held_ = rc == 0;
  SetLastError(held_ ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return true;
}
