// The log-in through the companion: asked, and answered by the companion's report as a message,
// so the window thread never waits for it.
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "protocol/field_text.h"
#include "protocol/messages.h"
#include "realtime/norrow_courier.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"

int CNorrowLink::Login(BOOL logout) {
  if (!g_bReceptionEnabled) return 1;
  if (m_loginError != 0) return 2;
  const HWND companion = FindCompanion();
  if (logout) {
    if (companion != 0) PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowLogOut, 0);
    m_loginError = 0;
    m_loggedIn = 0;
    return 0;
  }
  SetLogin(g_IssueRequestBlock.login, g_strServiceId, g_strServicePassword, g_szHostSet);
  if (companion == 0) {
    m_loggedIn = 0;
    m_hLoginAsked = 0;
    return 3;
  }
  // The record goes ahead of the command: the courier keeps this order, so the account has been
  // delivered when the log-in command arrives.
  SendCopyData(companion, COPYKIND_LOGIN, g_IssueRequestBlock);
  PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowLogIn, 0);
  m_hLoginAsked = companion;
  // Counted from the hand-over, so time spent queued behind a slow transfer uses up part of the
  // limit.
  m_loginAskedAt = GetTickCount64();
  return 0;
}

bool CNorrowLink::LoginAwaited() {
  // Asked at tick 1000, a log-in is awaited up to 30999 and no longer at 31000.
  return m_hLoginAsked != 0 && IsWindow(m_hLoginAsked) && GetTickCount64() - m_loginAskedAt < kLoginAnswerLimitMs;
}

bool CNorrowLink::TakeLoginReport(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hLoginAsked == 0) return false;
  const bool loggedIn = message == WM_NORROW_PROGRESS && wParam == kProgressSession && lParam == kLoggedIn;
  const bool refused = message == WM_NORROW_FAILED && wParam == kFailedLogIn;
  if (!loggedIn && !refused) return false;
  m_loggedIn = loggedIn ? 1 : 0;
  // Ends the wait, so a second report of the same log-in returns false and leaves m_loggedIn
  // alone.
  m_hLoginAsked = 0;
  return true;
}

bool CNorrowLink::LoginUnanswered() {
  if (LoginAwaited()) return false;
  // Still set here means the window went or the limit ran out; clearing it lets this run once per
  // log-in.
  if (m_hLoginAsked != 0) {
    m_hLoginAsked = 0;
    m_loggedIn = 0;
    EndStoppedCompanion();
  }
  return true;
}
