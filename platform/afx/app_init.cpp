#include "platform/afx/app_init.h"

#include <QApplication>

#include "platform/afx/message_pump.h"
#include "platform/afx/screen.h"
#include "platform/afx/user_provider.h"
#include "platform/win/runtime_dir.h"

bool AfxInitLayer(int& argc, char** argv) {
  if (QApplication::instance() == nullptr) {
    // Qt warns at every start of a session that names no runtime folder; give it one.
    ProvideSessionRuntimeFolder();
    new QApplication(argc, argv);
    // The layer ends the program itself (WM_QUIT); closing the last window does
    // not.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  AfxReadScreen();
  InstallMessagePump();
  AfxInstallUserProvider();
  return true;
}
