#include "platform/win/own_modes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/win/read_to_end.h"

namespace {

// The process's umask as the kernel reports it (umask() could only tell by changing it for a
// moment under the other threads); -1 when it cannot be read.
int ProcessUmask() {
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  std::string status;
  const int err = ReadToEnd(fd, status);
  close(fd);
  constexpr char kField[] = "\nUmask:";
  const std::size_t at = status.find(kField);
  if (err != 0 || at == std::string::npos) return -1;
  return static_cast<int>(std::strtol(status.c_str() + at + sizeof kField - 1, nullptr, 8));
}

bool HasNoDefaultAcl(const std::string& fsFolder) {
  // A size of 0 asks only whether there is one.
  if (getxattr(fsFolder.c_str(), "system.posix_acl_default", nullptr, 0) >= 0) return false;
  return errno == ENODATA || errno == EOPNOTSUPP;
}

}  // namespace

bool CreatedModes::KeptIn(const std::string& fsFolder) {
  if (umask_ == -2) umask_ = ProcessUmask();
  if (umask_ < 0 || (umask_ & kOwnFileMode) != 0) return false;
  auto [it, first] = folders_.try_emplace(fsFolder, false);
  if (first) it->second = HasNoDefaultAcl(fsFolder);
  return it->second;
}

bool ShipFolder(const std::string& fsFolder) {
  if (chmod(fsFolder.c_str(), kShippedFolderMode) != 0) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(fsFolder, error)) {
    struct stat st;
    if (lstat(entry.path().c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) continue;
    const mode_t mode = (st.st_mode & S_IXUSR) ? kShippedProgramMode : kShippedFileMode;
    if ((st.st_mode & 07777) != mode && chmod(entry.path().c_str(), mode) != 0) return false;
  }
  if (error) errno = error.value();
  return !error;
}
