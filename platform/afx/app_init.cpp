#include "platform/afx/app_init.h"

#include <QApplication>

#include "platform/afx/message_pump.h"
#include "platform/afx/screen.h"
#include "platform/afx/user_provider.h"

bool AfxInitLayer(int& argc, char** argv) {
  if (QApplication::instance() == nullptr) {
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
