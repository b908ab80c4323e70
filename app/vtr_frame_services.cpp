// The main frame's services: the start of the companion program and of the news viewer, the
// removal of a pending failure report, the outside launcher's automatic-start record and the
// follow-up work of the settings sheet.
#include <cstdio>
#include <string>
#include <utility>

#include "app/sys_env_sheet.h"
#include "app/vtr_frame.h"
#include "platform/win/user.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/known_folders.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/registry_values.h"
#include "platform/win/window_records.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "settings/sys_env.h"

namespace {

// The news page of this edition, which the news viewer opens.
constexpr const char kNewsPageAddress[] = "https://www.peltrax.example/brenlow/news/";
// The news viewer's program file, beside the main program.
constexpr const char kNewsViewerProgram[] = "Pelgrin2";
// How long a news viewer that an earlier run left is given to end by itself.
constexpr DWORD kLeftoverEndMs = 2000;
// The outside launcher's record of the program it starts automatically.
constexpr const char kLauncherKey[] = "SoftWare\\KORVAN\\Ambrisk\\Common";
// Its program name is read into 256 bytes; a longer one counts as no record.
constexpr DWORD kLauncherNameSize = 256;

}  // namespace

void CVtr_Frame::StartNorrow(std::function<void()> then) {
  if (g_pNorrowLink == nullptr) return;
  const HWND self = m_hWnd;
  g_pNorrowLink->Launch([this, self, then = std::move(then)](BOOL started, DWORD error) {
    if (!::IsWindow(self)) return;
    if (started) {
      ShowPanelStatus("Zuduzudeを起動しました");
    } else {
      char text[96];
      std::snprintf(text, sizeof text, "Zuduzude の起動に失敗しました(ErrorCode=%u)", static_cast<unsigned>(error));
      MessageBox(text, kProductTitle, MB_OK | MB_ICONEXCLAMATION);
      if (!::IsWindow(self)) return;
    }
    if (then) then();
  });
}

void CVtr_Frame::EndLeftoverViewers() {
  // One a round, a few rounds at most: a viewer that cannot be ended is left to its owner.
  for (int round = 0; round < 4; ++round) {
    const HWND viewer = FindWindow(kNewsViewerClass, kNewsViewerTitle);
    pid_t owner = 0;
    if (viewer == 0 || !FindWindowOwner(viewer, &owner) || owner == m_newsViewer.Pid() ||
        !EndWindowOwner(viewer, kLeftoverEndMs)) {
      return;
    }
  }
}

void CVtr_Frame::StartPelgrin() {
  const std::string program = std::string(theIssueTable.OwnFolder) + kNewsViewerProgram;
  // Called at the frame's creation and once the last one started has ended.
  if (!m_newsViewer.Start(program, {kNewsPageAddress}, "", SW_HIDE, nullptr, IDLE_PRIORITY_CLASS)) {
    MessageBox("広告の起動に失敗しました", kProductTitle, MB_OK);
    return;
  }
  // The viewer counts as idle once its window is there; the wait is bounded.
  WaitForInputIdle(m_newsViewer.Pid(), kInputIdleLimitMs);
}

void CVtr_Frame::StartPelgrinIfMissing() {
  if (FindWindow(kNewsViewerClass, kNewsViewerTitle) == 0 && !m_newsViewer.IsRunning()) StartPelgrin();
}

BOOL CVtr_Frame::FlushNorrowMessage() {
  MSG msg;
  for (int i = 0; i < 1000; ++i) {
    if (PeekMessage(&msg, m_hWnd, 0x1601, 0x1607, PM_REMOVE)) return TRUE;
  }
  return FALSE;
}

void CVtr_Frame::RegisterAutoStart() {
  using namespace SysEnv::Receive;
  const bool wanted = AutoReceive == 1 && (AutoReceiveMode == 1 || AutoReceiveMode == 2);
  HKEY key = 0;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kLauncherKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                     &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  std::string other;
  if (ReadRegistryText(key, "AppName", kLauncherNameSize, &other)) {
    DWORD otherStarts = 0;
    ReadRegistryNumber(key, "StartFlag", &otherStarts);
    if (other != kProductTitle) {
      if (!wanted) {
        RegCloseKey(key);
        return;
      }
      if (otherStarts != 0) {
        std::string question = "現在以下アプリケーションが取り込み自動スタートに設定されています。\n\n" + other +
                               "\n\n変更してよろしいですか？";
        if (MessageBox(question.c_str(), nullptr, MB_YESNO) != IDYES) {
          RegCloseKey(key);
          return;
        }
      }
    }
  }
  WriteRegistryText(key, "AppPath", GetProgramFilePath());
  WriteRegistryText(key, "AppName", kProductTitle);
  WriteRegistryNumber(key, "StartFlag", wanted ? 1 : 0);
  WriteRegistryText(key, "CommandLine", "Auto");
  RegCloseKey(key);
}

BOOL CVtr_Frame::OpenSettingsSheet(int page) {
  const HWND self = m_hWnd;
  RunSystemSettings(static_cast<SHORT>(page));
  // The sheet's loop may have served the frame's end (the session's end destroys it and the sheet
  // with it): nothing of the frame is touched then.
  if (!::IsWindow(self)) return FALSE;
  theIssueTable.UpdateInverseColor();
  UpdateViewButtons();
  ArrangeChildren();
  RegisterAutoStart();
  if (g_pImportManager != nullptr) {
    g_pImportManager->Invalidate(TRUE);
    g_pImportManager->UpdateWindow();
  }
  RedrawInfoPanel();
  return g_bSettingsAccepted != 0;
}

void CVtr_Frame::PostToSibling(const char* className, const char* title, UINT message, WPARAM w, LPARAM l) {
  if (HWND viewer = FindWindow(className, title)) ::PostMessage(viewer, message, w, l);
}
