// The companion's start, attach and detach, the log-in and the start and stop of reception.
#include "realtime/norrow_link.h"

#include <thread>

#include "platform/win/clock.h"
#include "platform/win/known_folders.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"
#include "protocol/field_text.h"
#include "protocol/messages.h"
#include "realtime/norrow_courier.h"
#include "realtime/reception_state.h"
#include "settings/sys_env.h"

CNorrowLink* g_pNorrowLink = nullptr;
HWND g_hMainWnd = 0;

namespace {

// The companion's program file, in the program folder beside the main program; its busy pictures
// ship there too, so that folder is also its working folder.
constexpr const char kCompanionProgram[] = "norrow";
// A companion that neither reports nor goes within this time counts as not running.
constexpr ULONGLONG kLoginWaitMs = 30000;
// How long a companion that is ending is given to be gone before another is started.
constexpr DWORD kEndingWaitMs = 5000;
// How long the log-in wait sleeps between two looks at the queue.
constexpr auto kLoginLookInterval = std::chrono::milliseconds(5);

}  // namespace

CNorrowLink::~CNorrowLink() { WaitForCompanionCourier(); }

HWND CNorrowLink::FindCompanion() {
  const DWORD error = GetLastError();
  const HWND found = FindWindow(kNorrowWindowClass, kNorrowWindowTitle);
  SetLastError(error);  // a failed start's error outlives the look-up
  if (found != 0 && found != m_hLastCompanion) {
    m_loggedIn = 0;
    m_pastDataSent = 0;
    m_hLastCompanion = found;
  }
  return found;
}

BOOL CNorrowLink::Launch() {
  BOOL started = TRUE;
  if (FindCompanion() == 0) {
    // A companion this link started that has not shown its window yet is waited for, not doubled;
    // one that ends meanwhile is started anew once it has gone. A killed one is still there for a
    // moment: its other threads end after its main one, and only then can it be reaped.
    const bool coming = m_process.IsRunning() && WaitForInputIdle(m_process.Pid(), kInputIdleLimitMs) != WAIT_FAILED;
    if (!coming && (!m_process.IsRunning() || m_process.Wait(kEndingWaitMs) == WAIT_OBJECT_0)) {
      const std::string folder = GetProgramFolder();
      started = m_process.Start(folder + kCompanionProgram, {}, folder, SW_SHOWMINNOACTIVE);
      if (started) WaitForInputIdle(m_process.Pid(), kInputIdleLimitMs);
    }
  }
  if (const HWND companion = FindCompanion()) PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowAttach, 0);
  return started;
}

void CNorrowLink::Quit() {
  if (const HWND companion = FindCompanion()) {
    PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowAttach, 1);
    PostToCompanion(companion, WM_CLOSE, 0, 0);
  }
  EndStoppedCompanion();
}

bool CNorrowLink::WaitForLoginReport(HWND companion, MSG* report) {
  const ULONGLONG start = RealTickCount64();
  for (;;) {
    // The report stays queued: the frame's handlers show it afterwards.
    if (PeekMessage(report, g_hMainWnd, WM_NORROW_FAILED, WM_NORROW_PROGRESS, PM_NOREMOVE)) return true;
    if (!IsWindow(companion) || RealTickCount64() - start >= kLoginWaitMs) return false;
    std::this_thread::sleep_for(kLoginLookInterval);
  }
}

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
    return 3;
  }
  SendCopyData(companion, COPYKIND_LOGIN, g_IssueRequestBlock);
  PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowLogIn, 0);
  MSG report{};
  if (!WaitForLoginReport(companion, &report)) {
    m_loggedIn = 0;
    return 3;
  }
  if (report.message == WM_NORROW_PROGRESS && report.wParam == kProgressSession && report.lParam == kLoggedIn) {
    m_loggedIn = 1;
  } else if (report.message == WM_NORROW_FAILED && report.wParam == kFailedLogIn) {
    m_loggedIn = 0;
  }
  return 0;
}

int CNorrowLink::StartReceive() {
  if (!g_bReceptionEnabled) return 1;
  g_IssueRequestBlock.useFolder = 0;
  g_IssueRequestBlock.table.bulkMode = 1;
  g_IssueRequestBlock.table.option2 = 0;
  g_IssueRequestBlock.table.option1 = 0;
  const HWND companion = FindCompanion();
  if (companion == 0) return 1;
  SendCopyData(companion, COPYKIND_ISSUE_TABLE, g_IssueRequestBlock);
  if (!m_loggedIn && Login(FALSE) != 0) return 1;
  PostToCompanion(companion, WM_NORROW_GET_INDEX, 1, 0);
  PostToCompanion(companion, WM_NORROW_START_POLLING, 0, 0);
  return 0;
}

BOOL CNorrowLink::StopReceive(BOOL logout) {
  if (const HWND companion = FindCompanion()) PostToCompanion(companion, WM_NORROW_STOP_POLLING, 0, 0);
  if (logout && m_loggedIn) Login(TRUE);
  return TRUE;
}
