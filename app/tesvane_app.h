// The application object of the main program: the start-up checks, the single running copy, the
// first run, the splash and the main frame; the about box.
#pragma once

#include "platform/afx/win_app.h"
#include "platform/win/single_instance.h"

class CTesvaneApp : public CWinApp {
 public:
  CTesvaneApp();
  ~CTesvaneApp() override;

  // TRUE when the main frame runs; FALSE (after one message box for a refused system or screen
  // or an unusable runtime folder, silently otherwise) when the program must end at once.
  BOOL InitInstance() override;
  // Releases the single-instance mark; the framework's exit code, 1 after an unusable runtime
  // folder.
  int ExitInstance() override;
  // Shows the about box.
  void OnAppAbout();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  int m_nStartFailure = 0;  // the exit code of a start that could not go on
};

// The mark of the running copy, held from the start-up checks to the end.
extern InstanceMark g_hSingleInstanceMap;
// The name of that mark.
extern const char* const kSingleInstanceName;  // "Enable_QMR3"
