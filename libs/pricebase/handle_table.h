// Open files by handle number, so that a stale or made-up handle is refused instead of used.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <mutex>

template <typename File>
class HandleTable {
 public:
  // Keeps the file and returns its handle (never 0).
  int Add(std::unique_ptr<File> file) {
    std::lock_guard lock(mutex_);
    if (last_ == std::numeric_limits<int>::max()) last_ = 0;
    const int handle = ++last_;
    files_.emplace(handle, std::move(file));
    return handle;
  }

  // The open file of a handle, or null.
  File* Find(int handle) {
    std::lock_guard lock(mutex_);
    auto it = files_.find(handle);
    return it == files_.end() ? nullptr : it->second.get();
  }

  // Takes the file out of the table; null when the handle is not open.
  std::unique_ptr<File> Remove(int handle) {
    std::lock_guard lock(mutex_);
    auto it = files_.find(handle);
    if (it == files_.end()) return nullptr;
    std::unique_ptr<File> file = std::move(it->second);
    files_.erase(it);
    return file;
  }

 private:
  std::mutex mutex_;
  std::map<int, std::unique_ptr<File>> files_;
  int last_ = 0;
};
