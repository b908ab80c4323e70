// Named single-instance marks ("Enable_QMR3" for the main program, "Norrow" for the companion):
// an exclusive flock on "<runtime folder>/<name>.lock". The lock belongs to the open file, which
// the kernel closes when the process ends however it ends, so a crashed holder releases the mark.
#pragma once

class InstanceMark {
 public:
  InstanceMark() = default;
  ~InstanceMark();
  InstanceMark(const InstanceMark&) = delete;
  InstanceMark& operator=(const InstanceMark&) = delete;

  // Creates the named mark. Returns false, with the last error, for an empty name or one holding
  // '/' (ERROR_INVALID_NAME) or when the runtime folder or the lock file cannot be had. When a live
  // process (this one included) already holds the mark, returns true with AlreadyExists() and the
  // last error ERROR_ALREADY_EXISTS, as Win32 reports an existing named object; such a mark holds
  // nothing. Otherwise the last error is ERROR_SUCCESS and the mark is held until Close.
  bool Create(const char* name);
  // True after a Create that found the mark held elsewhere.
  bool AlreadyExists() const { return fd_ >= 0 && !held_; }
  // True while this object holds the mark.
  bool Held() const { return held_; }
  // Releases the mark (if held) and the lock file.
  void Close();

 private:
  int fd_ = -1;
  bool held_ = false;
};
