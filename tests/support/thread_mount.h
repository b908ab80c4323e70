// Puts a folder on a file system of another kind for one test, in a view of the mounts that only
// the calling thread has, so nothing else on the machine sees it: full (an empty one-page file
// system mounted over the folder and filled, so the thread's writes there fail with ENOSPC) or
// read-only (the folder mounted over itself read-only: EROFS). Needs the right to mount (the CI's
// root has it); ready() is false where it is missing.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

class ThreadMount {
 public:
  enum Kind { kFull, kReadOnly };

  ThreadMount(Kind kind, std::string path) : path_(std::move(path)) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    if (kind == kReadOnly) {
      if (mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
      mounted_ = true;
      ready_ = mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
      return;
    }
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=4k,mode=0700") != 0) return;
    mounted_ = true;
    const int fd = open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const char page[4096] = {};
    while (write(fd, page, sizeof page) > 0) {
    }
    close(fd);
    ready_ = true;
  }
  ~ThreadMount() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  ThreadMount(const ThreadMount&) = delete;
  ThreadMount& operator=(const ThreadMount&) = delete;

  bool ready() const { return ready_; }

 private:
  std::string path_;
  bool mounted_ = false;
  bool ready_ = false;
};
