// The companion's start: found, or started from the program folder and waited for on a worker,
// then attached.
#include <string>
#include <utility>

#include "platform/win/known_folders.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"
#include "realtime/norrow_courier.h"
#include "realtime/norrow_link.h"

namespace {

// The companion's program file, in the program folder beside the main program; its busy pictures
// ship there too, so that folder is also its working folder.
constexpr const char kCompanionProgram[] = "norrow";

}  // namespace

void CNorrowLink::Launch(LaunchSettled settled) {
  const bool onItsWay = !m_launchSettled.empty();
  m_launchSettled.push_back(std::move(settled));
  if (onItsWay) return;
  m_launchStarted = TRUE;
  m_launchError = 0;
  if (FindCompanion() != 0) {
    SettleLaunch();
  } else if (m_process.IsRunning()) {
    // A companion this link started that has not shown its window yet is waited for, not doubled;
    // one that ends meanwhile is started anew once it has gone.
    m_startWait.Start(m_process.Pid(), kInputIdleLimitMs,
                      [this](CompanionStartWait::Outcome outcome) { StartWaitOver(outcome, true); });
  } else {
    StartCompanion();
  }
}

void CNorrowLink::StartCompanion() {
  // Reaps the one that ended; one that is still going is not doubled.
  if (m_process.IsRunning()) {
    SettleLaunch();
    return;
  }
  const std::string folder = GetProgramFolder();
  if (!m_process.Start(folder + kCompanionProgram, {}, folder, SW_SHOWMINNOACTIVE)) {
    m_launchStarted = FALSE;
    m_launchError = GetLastError();
    SettleLaunch();
    return;
  }
  m_startWait.Start(m_process.Pid(), kInputIdleLimitMs,
                    [this](CompanionStartWait::Outcome outcome) { StartWaitOver(outcome, false); });
}

void CNorrowLink::StartWaitOver(CompanionStartWait::Outcome outcome, bool startIfEnded) {
  // One stopped before its window would stay so for the whole run, with no window for the log-in
  // to find: it is ended and reaped, and the launch settles without a companion.
  if (outcome == CompanionStartWait::Outcome::TimedOut) EndStoppedCompanion();
  if (outcome == CompanionStartWait::Outcome::Ended && startIfEnded) {
    StartCompanion();
  } else {
    SettleLaunch();
  }
}

void CNorrowLink::SettleLaunch() {
  if (const HWND companion = FindCompanion()) PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowAttach, 0);
  const BOOL started = m_launchStarted;
  const DWORD error = m_launchError;
  // A call may end the link's owner, and the link with it.
  const std::vector<LaunchSettled> settled = std::move(m_launchSettled);
  m_launchSettled.clear();
  for (const LaunchSettled& call : settled) {
    if (call) call(started, error);
  }
}
