// The wait for a started companion's window, on a worker of its own: the window thread goes on
// meanwhile (a companion stopped at its start would hold it for the whole limit) and hears
// through its own messages when the window came, the process ended, or the limit ran out.
#pragma once

#include <sys/types.h>

#include <functional>

#include "platform/win/thread.h"
#include "platform/win/types.h"

class CompanionStartWait {
 public:
  enum class Outcome {
    Window,    // the process has published its window
    Ended,     // it ended before its window came, and can be reaped now
    TimedOut,  // neither within the limit (a stopped process, or one that is slow to end)
  };
  using Over = std::function<void(Outcome)>;

  CompanionStartWait() = default;
  // Ends the wait (the worker sees it within a look) and drops its call.
  ~CompanionStartWait();
  CompanionStartWait(const CompanionStartWait&) = delete;
  CompanionStartWait& operator=(const CompanionStartWait&) = delete;

  // Waits for the window of process pid, a child of this process, for at most limitMs; for a
  // process that ends meanwhile, for at most limitMs more until it can be reaped. over runs on the
  // calling thread, through its messages, once the wait is over. FALSE while a wait is on.
  BOOL Start(pid_t pid, DWORD limitMs, Over over);
  bool Waiting() const { return static_cast<bool>(m_over); }

 private:
  static LRESULT Procedure(void* context, HWND, UINT message, WPARAM wParam, LPARAM lParam);

  WorkerThread m_worker;
  HWND m_window = 0;  // the calling thread's window that the worker posts the outcome to
  Over m_over;
};
