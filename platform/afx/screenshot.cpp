/*
 * Saves a window or the primary screen as a PNG and reads picture files into a CBitmap, leaving
 * the file formats to Qt.
 */
#include "platform/afx/screenshot.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_impl.h"

BOOL AfxSaveWindowImage(CWnd* wnd, const char* path) {
  if (wnd == nullptr || wnd->m_hWnd == 0 || path == nullptr) return FALSE;
  QApplication::processEvents();
  PumpPendingMessages();
  // Looked up only after the messages have run, since their handlers may change the window.
  QWidget* widget = wnd->Impl()->outer;
  if (widget == nullptr) return FALSE;
  return widget->grab().save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

BOOL AfxLoadImageFile(const char* path, CBitmap* bitmap) {
  if (path == nullptr || bitmap == nullptr) return FALSE;
  // A file that cannot be read gives a null image, which the conversion keeps null for the test
  // below.
  const QImage image = QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
  // Rows of 32-bit pixels have no padding, so the image's bits are the bitmap's words as they stand.
  return !image.isNull() && bitmap->CreateBitmap(image.width(), image.height(), 1, 32, image.constBits());
}

BOOL AfxSaveScreenImage(const char* path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || path == nullptr) return FALSE;
  // Window 0 stands for the whole screen.
  return screen->grabWindow(0).save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}
