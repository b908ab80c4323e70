/*
 * Shows and closes an empty top-level window, then turns Qt's event loop once so that its deferred
 * deletion happens before returning.
 */
#include "bench/chart/plain_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

void OpenAndClosePlainWindow() {
  auto* window = new QWidget;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->resize(1000, 750);
  window->show();
  window->close();
  RunQtEventLoop();
}

void RunQtEventLoop() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
