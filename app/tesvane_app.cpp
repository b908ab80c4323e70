/*
 * Starts and ends the program. InitInstance refuses an unsuitable system, screen or runtime
 * folder, then lets only one copy go on, offers the first-run dialog and builds the main frame
 * behind a splash window. A refusal leaves its exit code in m_nStartFailure, which ExitInstance
 * returns.
 */
#include "app/tesvane_app.h"

#include <cstdio>
#include <new>
#include <string>

#include "app/about_dlg.h"
#include "app/init_set_dlg.h"
#include "app/engine/start_decisions.h"
#include "app/splash_dlg.h"
#include "app/vtr_frame.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/start_mode.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/screen.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"
#include "settings/profile_settings.h"
#include "settings/sys_env.h"

InstanceMark g_hSingleInstanceMap;
const char* const kSingleInstanceName = "Enable_QMR3";

BEGIN_MESSAGE_MAP(CTesvaneApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CTesvaneApp::CTesvaneApp() : CWinApp(kProfileAppName) {}

CTesvaneApp::~CTesvaneApp() = default;

BOOL CTesvaneApp::InitInstance() {
  std::string refusal = OsRefusalText(theIssueTable.OsKind);
  // The screen is examined only when the system was accepted, so at most one of the two messages
  // appears.
  if (refusal.empty()) {
    refusal = ScreenRefusalText(theIssueTable.ScreenLargeEnough, theIssueTable.ScreenWidth, theIssueTable.ScreenHeight,
                                AfxScreenScale());
  }
  if (!refusal.empty()) {
    ::MessageBox(0, refusal.c_str(), kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    m_nStartFailure = 1;
    return FALSE;
  }
  // The single running copy, the window records and the companion's link live in the runtime
  // folder: a start without it is told, not silent, and fails.
  const RuntimeFolderCheck runtime = CheckRuntimeFolder();
  if (runtime.fault != RuntimeFolderFault::kNone) {
    std::fprintf(stderr, "tesvane: %s\n", RuntimeFolderRefusalLine(runtime).c_str());
    ::MessageBox(0, RuntimeFolderRefusalText(runtime).c_str(), kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    m_nStartFailure = 1;
    return FALSE;
  }
  if (!g_hSingleInstanceMap.Create(kSingleInstanceName)) return FALSE;
  // Here m_nStartFailure stays 0: handing over to the running copy is not a failed start.
  if (g_hSingleInstanceMap.AlreadyExists()) {
    CString title;
    title.LoadString(1000);
    // The first copy restores its window when it is minimised, else comes to the foreground.
    if (HWND first = FindWindow(nullptr, title)) ::PostMessage(first, WM_SYSCOMMAND, SC_RESTORE, 0);
    return FALSE;
  }
  SetRegistryKey("PELTRAX");
  // The default of 1 makes a start without this profile entry show the dialog.
  if (GetProfileInt("Common", "InitializeFlag", 1) != 0) {
    // Finished or closed, the start goes on; a closed dialog comes again at the next start.
    CInitSetDlg(nullptr).DoModal();
  }
  auto* splash = new CSplashDlg;
  // The splash is optional. If it cannot be created, the pointer becomes null and the start goes
  // on.
  if (!splash->Create()) {
    delete splash;
    splash = nullptr;
  }
  ResetReceptionCounters();
  auto* frame = new (std::nothrow) CVtr_Frame;
  // Worked out after the frame is constructed, because its constructor loads the profile.
  g_nStartMode = StartModeFromCommandLine(m_lpCmdLine, SysEnv::Receive::AutoReceive, SysEnv::Receive::AutoReceiveMode);
  if (frame == nullptr) return FALSE;
  if (!frame->LoadFrame(1000, WS_OVERLAPPEDWINDOW)) return FALSE;
  frame->ApplyWindowPlacement(1);
  m_pMainWnd = frame;
  // Posted, not sent, so the splash closes once the message loop runs.
  if (splash != nullptr) splash->PostMessage(WM_CLOSE);
  // Either of the two lowest bits starts the import: modes 1, 2 and 3 do, 4 does not. The frame's
  // children must exist by then, which LoadFrame has seen to.
  if (g_nStartMode & 3) frame->StartDataImport();
  g_hMainWnd = frame->m_hWnd;
  return TRUE;
}

int CTesvaneApp::ExitInstance() {
  g_hSingleInstanceMap.Close();
  const int code = CWinApp::ExitInstance();
  // A recorded start failure takes precedence over the framework's code.
  return m_nStartFailure != 0 ? m_nStartFailure : code;
}

void CTesvaneApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}
