#include "platform/afx/app_init.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/afx/message_pump.h"
#include "platform/afx/owned_windows.h"
#include "platform/afx/screen.h"
#include "platform/afx/user_provider.h"
#include "platform/win/runtime_dir.h"

namespace {

// The standard buttons and Qt's own dialogs speak Japanese, as on a Japanese desktop, whatever
// the locale the program was started in. Without the translations installed they stay English.
void LoadJapaneseTranslations() {
  static QTranslator* translator = nullptr;
  if (translator != nullptr) return;
  translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qt", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace

bool AfxInitLayer(int& argc, char** argv) {
  if (QApplication::instance() == nullptr) {
    // Qt warns at every start of a session that names no runtime folder; give it one.
    ProvideSessionRuntimeFolder();
    new QApplication(argc, argv);
    // The layer ends the program itself (WM_QUIT); closing the last window does
    // not.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  LoadJapaneseTranslations();
  AfxReadScreen();
  InstallMessagePump();
  InstallOwnedWindowRule();
  AfxInstallUserProvider();
  return true;
}
