/*
 * Wraps one file descriptor, with -1 standing for closed. Reads and writes carry their own offset
 * and loop until the whole size is done, so the handle keeps no file position that calls must
 * agree on. System errors are turned into the store's small codes.
 */
#include "realtime/engine/real_tick_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/error.h"
#include "platform/win/files.h"

RealTickFile& RealTickFile::operator=(RealTickFile&& other) noexcept {
  // Without this test a self-move would close the file it is meant to keep.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

int RealTickFile::Open(std::string_view cp932Path, bool create) {
  // Closing first lets the object be reopened without leaking a descriptor; after a failed open it
  // is simply closed.
  Close();
  fd_ = OpenFileDescriptor(cp932Path, GENERIC_READ | GENERIC_WRITE, create ? CREATE_ALWAYS : OPEN_EXISTING);
  if (fd_ >= 0) return 0;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return 5;
    case ERROR_DISK_FULL: return 2;
    default: return 10;
  }
}

void RealTickFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int RealTickFile::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
  if (fd_ < 0) return 10;
  auto* out = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = pread(fd_, out, size, static_cast<off_t>(offset));
    // An interrupted call transferred nothing, so the same offset is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return CodeOfErrno(errno);
    // The file ended early; the front of `data` may already be overwritten by then.
    if (n == 0) return 3;
    out += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int RealTickFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) const {
  if (fd_ < 0) return 10;
  const auto* in = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = pwrite(fd_, in, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return CodeOfErrno(errno);
    // Counted as a full disk, since going on without progress could loop forever.
    if (n == 0) return 2;
    in += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

std::uint64_t RealTickFile::Size() const {
  struct stat st {};
  // A closed handle also gives 0, the same answer as an empty file.
  if (fd_ < 0 || fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

int RealTickFile::CodeOfErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 2;
    case ESPIPE:
    case EINVAL:
    case EOVERFLOW: return 4;
    case ENOENT: return 5;
    case EIO: return 6;
    default: return 10;
  }
}
