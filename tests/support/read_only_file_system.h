// Puts a folder on a read-only file system for one test: the folder is mounted over itself,
// read-only, in a view of the mounts that only the calling thread has, so nothing else on the
// machine sees it. Writes of that thread into the folder then fail with EROFS. Needs the right to
// mount (the CI's root has it); ready() is false where it is missing.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <string>

class ReadOnlyFileSystem {
 public:
  explicit ReadOnlyFileSystem(std::string path) : path_(std::move(path)) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    if (mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    mounted_ = true;
    ready_ = mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
  ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;

  bool ready() const { return ready_; }

 private:
  std::string path_;
  bool mounted_ = false;
  bool ready_ = false;
};
