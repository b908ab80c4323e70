/*
 * Unmaps a minimised top-level window itself, over Qt's own X connection, when no window manager
 * runs to do it.
 */
#include "platform/afx/bare_x_iconify.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/afx/x_window_manager.h"

void AfxIconifyWithoutWindowManager(QWidget* window) {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || window == nullptr || !window->isWindow()) return;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (c == nullptr || XWindowManagerRuns(c, id)) return;
  xcb_unmap_window(c, id);
  // xcb only queues the request until it is flushed.
  xcb_flush(c);
}
