#include "platform/win/window_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "platform/win/error.h"
#include "platform/win/runtime_dir.h"

namespace {

// Handles of one block; small enough that a long run never exhausts the 32-bit
// space.
constexpr DWORD kBlockSize = 1024;
// Values below this are left free so that no handle looks like a small id or a
// flag.
constexpr DWORD kFirstHandle = 0x00010000;

// Takes the next block from the counter file in folder; 0 on failure.
DWORD TakeBlock(const std::string& folder) {
  std::string path = folder + "/window-handles";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(ErrorFromErrno(errno));
    return 0;
  }
  DWORD block = 0;
  if (flock(fd, LOCK_EX) == 0) {
    DWORD next = 0;
    unsigned char bytes[4] = {};
    if (pread(fd, bytes, 4, 0) == 4) {
      next = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
    }
    if (next < kFirstHandle || next > 0xFFFFFFFFu - kBlockSize) next = kFirstHandle;
    block = next;
    DWORD after = next + kBlockSize;
    unsigned char out[4] = {static_cast<unsigned char>(after), static_cast<unsigned char>(after >> 8),
                            static_cast<unsigned char>(after >> 16), static_cast<unsigned char>(after >> 24)};
    if (pwrite(fd, out, 4, 0) != 4) {
      SetLastError(ErrorFromErrno(errno));
      block = 0;
    }
    flock(fd, LOCK_UN);
  } else {
    SetLastError(ErrorFromErrno(errno));
  }
  close(fd);
  return block;
}

}  // namespace

HWND AllocateWindowHandle() {
  static std::mutex mutex;
  static std::string blockFolder;
  static DWORD next = 0;
  static DWORD end = 0;
  std::string folder;
  if (!GetRuntimeFolder(folder)) return 0;
  std::lock_guard lock(mutex);
  // Handles are unique among the processes of one runtime folder: a process that moves to another
  // (tests do) takes its next block there.
  if (next == end || folder != blockFolder) {
    DWORD block = TakeBlock(folder);
    if (block == 0) return 0;
    blockFolder = folder;
    next = block;
    end = block + kBlockSize;
  }
  return next++;
}
