// A worker thread as the data jobs use it: a body that polls a cancel flag, and a bounded wait.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/win/error.h"
#include "platform/win/types.h"

class WorkerThread {
 public:
  // The body returns the thread's exit code; it should return soon after cancel becomes true.
  using Body = std::function<DWORD(const std::atomic<bool>& cancel)>;

  WorkerThread() = default;
  // Requests cancel and waits for the body, so no body outlives what it works on.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts body on a new thread with the cancel flag cleared. FALSE when a started thread has not
  // been joined yet (ERROR_BUSY) or the system gives no thread (ERROR_NOT_ENOUGH_MEMORY).
  BOOL Start(Body body);
  // Asks the body to stop; returns at once.
  void RequestCancel() { cancel_.store(true); }
  bool CancelRequested() const { return cancel_.load(); }
  // True from Start until the body has returned.
  bool IsRunning() const;
  // WAIT_OBJECT_0 when the body has returned within timeoutMs (INFINITE: no limit), WAIT_TIMEOUT
  // when it still runs, WAIT_FAILED when no thread was started.
  DWORD Wait(DWORD timeoutMs);
  // Waits for the body and returns its exit code (STILL_ACTIVE when no thread was started).
  DWORD Join();

 private:
  std::thread thread_;
  std::atomic<bool> cancel_{false};
  mutable std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  DWORD exitCode_ = STILL_ACTIVE;
};
