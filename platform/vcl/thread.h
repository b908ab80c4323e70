// TThread: a worker thread whose Execute may run calls on the GUI thread with Synchronize. Made
// suspended; Start runs it. With FreeOnTerminate it deletes itself when Execute has returned and
// OnTerminate has run.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/win/types.h"

class TThread {
 public:
  TThread();
  // A thread still running is asked to end and waited for; a derived class whose Execute uses its
  // own members calls Terminate and WaitFor in its destructor first.
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Runs Execute on a new thread; false when it was started before or no thread could be made.
  bool Start();
  // Asks Execute to end: Terminated() turns true; Execute checks it.
  void Terminate() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }
  // True once Execute has returned and OnTerminate has run.
  bool Finished() const { return finished_.load(); }
  // Waits until the thread has finished and returns ReturnValue; on the GUI thread it meanwhile
  // runs the thread's Synchronize calls, so the two never wait for each other. 0 when it was
  // never started. Not for a FreeOnTerminate thread (it may be gone).
  int WaitFor();

  bool FreeOnTerminate = false;
  // Runs on the GUI thread after Execute (through Synchronize).
  std::function<void()> OnTerminate;

 protected:
  virtual void Execute() = 0;
  // Runs call on the GUI thread while this thread waits; at once when already on it. When the
  // GUI thread no longer runs a loop that serves it, the call is not made.
  void Synchronize(const std::function<void()>& call);
  // Runs call on the GUI thread without waiting for it (Application->Queue): call must not use
  // this thread's object, which may be gone by then.
  void Queue(std::function<void()> call);
  int ReturnValue = 0;

 private:
  void Run();

  std::thread thread_;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::mutex mutex_;
  std::condition_variable done_;
};
