// The frame's wait for the companion's answer to a log-in: the window serves everything else
// meanwhile, and what goes on after the log-in runs when the report comes, or when the companion
// went or did not answer within the link's limit.
#include <utility>

#include "app/vtr_frame.h"
#include "realtime/norrow_link.h"

namespace {

// How often a log-in that is awaited is looked at: whether its companion is still there, and
// whether the limit has run out.
constexpr UINT kLoginLookMs = 1000;

}  // namespace

void CVtr_Frame::AwaitLogin(std::function<void()> answered, std::function<void()> unanswered) {
  m_loginWaiters.push_back({std::move(answered), std::move(unanswered)});
  SetTimer(kLoginAnswerTimer, kLoginLookMs);
}

bool CVtr_Frame::TakeLoginAnswer(UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_pNorrowLink == nullptr || !g_pNorrowLink->TakeLoginReport(message, wParam, lParam)) return true;
  return EndLoginWait(true);
}

bool CVtr_Frame::EndLoginWait(bool answered) {
  KillTimer(kLoginAnswerTimer);
  const HWND self = m_hWnd;
  const std::vector<LoginWaiter> waiters = std::move(m_loginWaiters);
  m_loginWaiters.clear();
  for (const LoginWaiter& waiter : waiters) {
    (answered ? waiter.answered : waiter.unanswered)();
    // A box's loop may have closed the frame.
    if (!::IsWindow(self)) return false;
  }
  return true;
}
