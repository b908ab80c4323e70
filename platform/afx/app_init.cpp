#include "platform/afx/app_init.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/afx/control_style.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/owned_windows.h"
#include "platform/afx/screen.h"
#include "platform/afx/user_provider.h"
#include "platform/win/runtime_dir.h"

namespace {

QtMessageHandler g_toolkitMessages = nullptr;

// Without a runtime folder of the program's own the start is refused, and the program says why
// itself: the toolkit's guess of a folder ("XDG_RUNTIME_DIR not set, defaulting to …") would come
// first and mislead.
void WithoutRuntimeFolderGuess(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  g_toolkitMessages(type, context, text);
}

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

// Qt's own texts of sizes, dates and file types (the file dialogs' columns among them) follow the
// system locale, which Qt reads from the environment once, at its start: it starts with a
// Japanese environment, whatever the locale the program was started in. The environment is given
// back afterwards, so the C library and the programs started from here keep the user's locale.
void StartQtInJapanese(int& argc, char** argv) {
  const char* given = std::getenv("LC_ALL");
  const std::optional<std::string> kept = given != nullptr ? std::optional<std::string>(given) : std::nullopt;
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  new QApplication(argc, argv);
  (void)QLocale::system();
  if (kept) {
    setenv("LC_ALL", kept->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  std::setlocale(LC_ALL, "");
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

// The toolkit's own settings (the file dialogs' QtProject.conf) stay in the program's settings
// folder, with its profile, never among the user's other programs' settings; set before any is read.
void KeepToolkitSettingsInTheProfile() {
  std::string folder;
  if (!GetSettingsFolder(folder)) return;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(folder));
  }
}

}  // namespace

bool AfxInitLayer(int& argc, char** argv) {
  if (QApplication::instance() == nullptr) {
    // Qt warns at every start of a session that names no runtime folder; give it one.
    if (!ProvideSessionRuntimeFolder() && g_toolkitMessages == nullptr) {
      g_toolkitMessages = qInstallMessageHandler(WithoutRuntimeFolderGuess);
    }
    StartQtInJapanese(argc, argv);
    KeepToolkitSettingsInTheProfile();
    QApplication::setStyle(AfxCreateControlStyle());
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
