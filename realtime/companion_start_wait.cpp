#include "realtime/companion_start_wait.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"

namespace {

constexpr UINT kWaitOver = WM_USER + 1;
// How often the worker looks for the window, for the process's end and for the cancel.
constexpr DWORD kLookMs = 10;

// Whether child pid has ended and can be reaped; it is left for its owner to reap.
bool Reapable(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

CompanionStartWait::Outcome AwaitWindow(pid_t pid, DWORD limitMs, const std::atomic<bool>& cancel) {
  const ULONGLONG deadline = RealTickCount64() + limitMs;
  for (;;) {
    const DWORD idle = WaitForInputIdle(pid, kLookMs);
    if (idle == WAIT_OBJECT_0) return CompanionStartWait::Outcome::Window;
    if (idle == WAIT_FAILED) break;
    if (cancel.load() || RealTickCount64() >= deadline) return CompanionStartWait::Outcome::TimedOut;
  }
  // A killed process runs on for a moment: its other threads end after its main one.
  const ULONGLONG reapDeadline = RealTickCount64() + limitMs;
  while (!Reapable(pid)) {
    if (cancel.load() || RealTickCount64() >= reapDeadline) return CompanionStartWait::Outcome::TimedOut;
    usleep(kLookMs * 1000);
  }
  return CompanionStartWait::Outcome::Ended;
}

}  // namespace

CompanionStartWait::~CompanionStartWait() {
  m_worker.RequestCancel();
  m_worker.Join();
  if (m_window != 0) UnregisterWindow(m_window);
}

BOOL CompanionStartWait::Start(pid_t pid, DWORD limitMs, Over over) {
  if (Waiting()) return FALSE;
  if (m_window == 0) m_window = RegisterWindow(&Procedure, this);
  const HWND window = m_window;
  m_over = std::move(over);
  return m_worker.Start([pid, limitMs, window](const std::atomic<bool>& cancel) {
    const Outcome outcome = AwaitWindow(pid, limitMs, cancel);
    if (!cancel.load()) PostMessage(window, kWaitOver, static_cast<WPARAM>(outcome), 0);
    return DWORD{0};
  });
}

LRESULT CompanionStartWait::Procedure(void* context, HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message != kWaitOver) return 0;
  auto* wait = static_cast<CompanionStartWait*>(context);
  wait->m_worker.Join();
  // The call may end the wait's owner, and this wait with it.
  const Over over = std::move(wait->m_over);
  wait->m_over = nullptr;
  over(static_cast<Outcome>(wParam));
  return 0;
}
