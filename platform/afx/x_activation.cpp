/*
 * Builds a _NET_ACTIVE_WINDOW message for a window and sends it to the root, once the platform,
 * the connection and the window manager's support have been checked.
 */
#include "platform/afx/x_activation.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/afx/x_window_manager.h"

void AfxActivateAsUser(QWidget* window) {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") || window == nullptr ||
      !window->isWindow()) {
    return;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return;
  // winId makes the native window if there is none yet, so the id can be used in the requests
  // below.
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t active = XAtomNamed(c, "_NET_ACTIVE_WINDOW");
  const xcb_window_t root = XRootOf(c, id);
  if (active == XCB_ATOM_NONE || root == XCB_WINDOW_NONE || !XWindowManagerSupports(c, id, active)) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = id;
  event.type = active;
  event.data.data32[0] = 2;  // from a pager: the user's request
  event.data.data32[1] = XCB_CURRENT_TIME;
  // The manager listens on the root with these substructure masks, so the message goes there and
  // not to the window.
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  // xcb buffers requests; without the flush this one could wait for later traffic.
  xcb_flush(c);
}
