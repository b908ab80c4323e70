// The companion's detach and end, the watch over a download's request, and the start and stop of
// reception; the start is in norrow_link_launch.cpp, the log-in in norrow_link_login.cpp.
#include "realtime/norrow_link.h"

#include <filesystem>

#include "platform/win/clock.h"
#include "issuedata/engine/downloaded_files.h"
#include "platform/win/known_folders.h"
#include "platform/win/leftover_temporaries.h"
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
  if (found != 0 && found != m_hLastCompanion) {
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
}

void CNorrowLink::TerminateCompanion() {
  if (!m_process.IsRunning()) return;
  m_process.Terminate(0);
  RemoveLeftoverTemporaries(DownloadArrivalFolder(), true);
}

void CNorrowLink::NoteRequestTo(HWND companion) {
  m_hAskedCompanion = companion;
  m_askedAt = GetTickCount64();
  m_arrivingBytes = 0;
}

long long CNorrowLink::ArrivingBytes() {
  // The companion writes each file into a hidden temporary beside it, renamed once it is whole.
  long long bytes = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(DownloadArrivalFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.front() != '.' || !name.ends_with(".tmp")) continue;
    const auto size = entry.file_size(error);
    if (!error) bytes += static_cast<long long>(size);
  }
  if (bytes > m_arrivingBytes) m_askedAt = GetTickCount64();
  m_arrivingBytes = bytes;
  return bytes;
}

CompanionLoss CNorrowLink::RequestCompanionLoss() {
  if (m_hAskedCompanion == 0) return CompanionLoss::None;
  // A dead companion's window is no window; a restarted one has a window of its own.
  if (!IsWindow(m_hAskedCompanion) || FindCompanion() != m_hAskedCompanion) {
    RemoveLeftoverTemporaries(DownloadArrivalFolder(), true);
    return CompanionLoss::Ended;
  }
  ArrivingBytes();
  return GetTickCount64() - m_askedAt >= kRequestAnswerLimitMs ? CompanionLoss::Silent : CompanionLoss::None;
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
