#include "platform/afx/screenshot.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_impl.h"

BOOL AfxSaveWindowImage(CWnd* wnd, const char* path) {
  if (wnd == nullptr || wnd->m_hWnd == 0 || path == nullptr) return FALSE;
  QApplication::processEvents();
  PumpPendingMessages();
  QWidget* widget = wnd->Impl()->outer;
  if (widget == nullptr) return FALSE;
  return widget->grab().save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

BOOL AfxSaveScreenImage(const char* path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || path == nullptr) return FALSE;
  return screen->grabWindow(0).save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}
