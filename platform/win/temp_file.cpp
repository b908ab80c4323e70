#include "platform/win/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/win/error.h"
#include "platform/win/leftover_temporaries.h"
#include "platform/win/own_modes.h"
#include "platform/win/paths.h"

namespace {

BOOL FailWithErrno(int err) {
  SetLastError(ErrorFromErrno(err));
  return FALSE;
}

// A missing folder is a path error as Win32 reports it, not a missing file.
BOOL FailCreate(int err) {
  SetLastError(err == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(err));
  return FALSE;
}

}  // namespace

TempFileBeside::~TempFileBeside() { Discard(); }

TempFileBeside::TempFileBeside(TempFileBeside&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), fd_(other.fd_) {
  other.temp_.clear();
  other.fd_ = -1;
}

TempFileBeside& TempFileBeside::operator=(TempFileBeside&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    fd_ = other.fd_;
    other.temp_.clear();
    other.fd_ = -1;
  }
  return *this;
}

void TempFileBeside::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

BOOL TempFileBeside::Create(const std::string& fsTarget) {
  struct stat st;
  const bool replaces = stat(fsTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return Create(fsTarget, replaces ? &st : nullptr);
}

BOOL TempFileBeside::Create(const std::string& fsTarget, const struct stat* replaced, CreatedModes* modes) {
  Discard();
  target_ = fsTarget;
  std::string folder = ParentOfPath(fsTarget);
  std::string base(LastPathComponent(fsTarget));
  // The user's files are the user's alone whatever the umask or the folder's default ACL; a file
  // replaced keeps a stricter mode of its own. The mode opened with is the file's where the folder
  // is known to keep it, and is set again everywhere else.
  const mode_t mode = OwnFileMode(replaced);
  const bool modeKept = modes != nullptr && modes->KeptIn(folder);
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string temp = folder + "/" + TemporaryName(base, NextTemporarySalt());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return FailCreate(errno);
    }
    fd_ = fd;
    temp_ = temp;
    if (!modeKept && fchmod(fd_, mode) != 0) {
      const int err = errno;
      Discard();
      return FailWithErrno(err);
    }
    return TRUE;
  }
  return FailWithErrno(EEXIST);
}

BOOL TempFileBeside::Write(const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd_, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailWithErrno(errno);
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return TRUE;
}

BOOL TempFileBeside::Close(bool flush) {
  if (fd_ < 0) return FailWithErrno(EBADF);
  int err = 0;
  if (flush && fsync(fd_) != 0) err = errno;
  // close() reports a delayed write error (NFS, quota) that write() did not.
  if (close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err != 0) {
    Discard();
    return FailWithErrno(err);
  }
  return TRUE;
}

BOOL TempFileBeside::Place(bool flush, bool noReplace) {
  if (fd_ >= 0 || temp_.empty()) return FailWithErrno(EBADF);
  int err = 0;
  if (noReplace) {
    if (!RenameNoReplace(temp_, target_)) {
      DWORD code = GetLastError();
      Discard();
      SetLastError(code);
      return FALSE;
    }
  } else if (rename(temp_.c_str(), target_.c_str()) != 0) {
    err = errno;
    Discard();
    return FailWithErrno(err == EISDIR ? EACCES : err);
  }
  temp_.clear();
  RemoveLeftoverTemporaries(ParentOfPath(target_), flush);
  if (flush) {
    // The rename itself reaches the disk only with its folder.
    int dir = open(ParentOfPath(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
  }
  return TRUE;
}

BOOL RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  if (errno != EINVAL && errno != ENOSYS) return FailWithErrno(errno);
  // File systems without the atomic form: a hard link refuses an existing name just as well.
  struct stat st;
  if (lstat(from.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    if (lstat(to.c_str(), &st) == 0) return FailWithErrno(EEXIST);
    return rename(from.c_str(), to.c_str()) == 0 ? TRUE : FailWithErrno(errno);
  }
  if (link(from.c_str(), to.c_str()) != 0) return FailWithErrno(errno);
  unlink(from.c_str());
  return TRUE;
}
