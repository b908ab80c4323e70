// Makes a folder read-only for one test. The CI runs as root, whom file modes do not stop, so the
// test's thread also gives up its override of them (CAP_DAC_OVERRIDE) while the folder is locked;
// writes of this thread into the folder then fail as they do for any user.
#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    chmod(path_.c_str(), 0555);
    SetOverride(false);
  }
  ~ReadOnlyFolder() {
    SetOverride(true);
    chmod(path_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  // Capabilities belong to the thread: only the effective set changes, so it can be raised again.
  static void SetOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return;
    constexpr unsigned kBit = 1u << CAP_DAC_OVERRIDE;
    if (on) {
      data[0].effective |= data[0].permitted & kBit;
    } else {
      data[0].effective &= ~kBit;
    }
    syscall(SYS_capset, &header, data);
  }

  std::string path_;
};
