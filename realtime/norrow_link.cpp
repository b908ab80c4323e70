// The companion's detach and end, the watch over a download's request, and the start and stop of
// reception; the start is in norrow_link_launch.cpp, the log-in in norrow_link_login.cpp.
#include "realtime/norrow_link.h"

#include <filesystem>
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

CNorrowLink::~CNorrowLink() { WaitForCompanionCourier(); }

HWND CNorrowLink::FindCompanion() {
  const DWORD error = GetLastError();
  const HWND found = FindWindow(kNorrowWindowClass, kNorrowWindowTitle);
  SetLastError(error);  // a failed start's error outlives the look-up
  // The log-in and the past-data request go with the companion that took them: none is held once
  // its window has gone, and a new window's process took neither.
  if (found != m_hLastCompanion) {
    m_loggedIn = 0;
    m_pastDataSent = 0;
    m_hLastCompanion = found;
  }
  return found;
}

void CNorrowLink::Quit() {
  if (const HWND companion = FindCompanion()) {
    PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowAttach, 1);
    PostToCompanion(companion, WM_CLOSE, 0, 0);
  }
  EndStoppedCompanion();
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
