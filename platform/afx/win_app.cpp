/*
 * Carries the program from main to its exit code around one application object, which registers
 * itself in g_app when it is built. AfxWinMain starts the layer, fills in the command line, and
 * calls InitInstance, Run and ExitInstance on that object. Run ties the end of the session and
 * termination requests to the main window's answer before it enters the toolkit's loop. The
 * profile calls pass straight to profile_, which needs SetRegistryKey first to know the company.
 */
#include "platform/afx/win_app.h"

#include <QApplication>
#include <QSessionManager>
#include <cstdio>
#include <unistd.h>

#include "platform/afx/app_init.h"
#include "platform/afx/cursor.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/termination_request.h"
#include "platform/win/message_queue.h"
#include "platform/win/started_programs.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "") { g_app = this; }

CWinApp::~CWinApp() {
  // Clears the pointer only if it is still this object's, as a later CWinApp would have replaced
  // it.
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
  // The session asks the main window before the user is logged off.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [this](QSessionManager& session) {
    // A zero answer is a refusal and cancels the logoff; with no main window nobody is asked.
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != 0 && !m_pMainWnd->SendMessage(WM_QUERYENDSESSION)) {
      session.cancel();
    }
  });
  // A termination request ends the program as the end of the session does: the main window is
  // asked, the programs it started end with it, the application's end runs, and the process goes
  // without unwinding its windows, its socket removed.
  WhenTerminationRequested([this] {
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != 0 && !m_pMainWnd->SendMessage(WM_QUERYENDSESSION)) return;
    EndStartedPrograms(kStartedProgramsEndMs);
    const int code = ExitInstance();
    // _exit does not flush the stdio buffers, so they are written out first. It does not return to
    // AfxWinMain either, so ExitInstance is not run a second time there.
    std::fflush(nullptr);
    _exit(code);
  });
  // Handles what InitInstance has posted before the loop starts.
  PumpPendingMessages();
  return RunToolkitLoop();
}

void CWinApp::SetRegistryKey(const char* company) { profile_.SetRegistryKey(company, m_pszAppName); }

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const {
  return profile_.GetProfileInt(section, entry, defaultValue);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) const {
  return CString(profile_.GetProfileString(section, entry, defaultValue));
}

BOOL CWinApp::GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) const {
  return profile_.GetProfileBinary(section, entry, data);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
  return profile_.WriteProfileInt(section, entry, value);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  return profile_.WriteProfileString(section, entry, value);
}

BOOL CWinApp::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT size) {
  return profile_.WriteProfileBinary(section, entry, data, size);
}

HCURSOR CWinApp::LoadStandardCursor(UINT idc) const { return ::LoadStandardCursor(idc); }

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(int argc, char** argv) {
  // QApplication keeps a reference to its argc, so a count passed on to it must outlive this call,
  // which a static does.
  static int count = argc;
  if (!AfxInitLayer(count, argv)) return 1;
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    // The joining adds no quotes: the arguments "a" and "b c" become "a b c".
    line += Cp932FromQString(QString::fromLocal8Bit(argv[i]));
  }
  app->m_lpCmdLine = line;
  int code = 0;
  if (app->InitInstance()) code = app->Run();
  int exitCode = app->ExitInstance();
  // A nonzero code from the loop wins: 2 from Run and 3 from ExitInstance give 2, while 0 and 3
  // give 3.
  return code != 0 ? code : exitCode;
}
