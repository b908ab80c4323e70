/*
 * Runs one body at a time on a std::thread and reports its end in Win32 terms. The new thread
 * stores the exit code and finished_ under mutex_ and signals done_, on which Wait sleeps. Only
 * Join takes the thread back, and until then Start refuses another body, even when the last one
 * has returned.
 */
#include "platform/win/thread.h"

#include <system_error>
#include <utility>

WorkerThread::~WorkerThread() {
  RequestCancel();
  Join();
}

BOOL WorkerThread::Start(Body body) {
  if (thread_.joinable()) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  cancel_.store(false);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Reset before the thread exists; a short body could otherwise finish first and have its
    // result overwritten.
    finished_ = false;
    exitCode_ = STILL_ACTIVE;
  }
  try {
    thread_ = std::thread([this, body = std::move(body)] {
      DWORD code;
      try {
        code = body(cancel_);
      } catch (...) {
        code = ERROR_INVALID_FUNCTION;  // an escaping exception ends the job, not the program
      }
      std::lock_guard<std::mutex> lock(mutex_);
      exitCode_ = code;
      finished_ = true;
      done_.notify_all();
    });
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

bool WorkerThread::IsRunning() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return thread_.joinable() && !finished_;
}

DWORD WorkerThread::Wait(DWORD timeoutMs) {
  if (!thread_.joinable()) return WAIT_FAILED;
  std::unique_lock<std::mutex> lock(mutex_);
  if (timeoutMs == INFINITE) {
    done_.wait(lock, [this] { return finished_; });
    return WAIT_OBJECT_0;
  }
  // Real time on purpose: a virtual clock must not make a wait on a real thread end early.
  bool ended = done_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return finished_; });
  return ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

DWORD WorkerThread::Join() {
  if (!thread_.joinable()) return exitCode_;
  thread_.join();
  // The worker has ended, so exitCode_ can be read without the mutex.
  return exitCode_;
}
