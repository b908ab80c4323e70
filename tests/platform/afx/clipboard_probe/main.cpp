// Another program on the desktop's clipboard, in Unicode text as desktop programs use it:
//   clipboard_probe expect <text>   exit 0 when the clipboard holds the text, 1 when not
//   clipboard_probe hold <text>     puts the text there and serves it for 30 s (exit 0)
// Texts arrive as UTF-8.
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QGuiApplication app(argc, argv);
  const QString text = QString::fromUtf8(argv[2]);
  QClipboard* board = QGuiApplication::clipboard();
  if (std::strcmp(argv[1], "expect") == 0) return board->text() == text ? 0 : 1;
  if (std::strcmp(argv[1], "hold") != 0) return 2;
  board->setText(text);
  QTimer::singleShot(30000, [&] { app.exit(0); });
  return app.exec();
}
