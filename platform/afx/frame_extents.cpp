#include "platform/afx/frame_extents.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/afx/placement_answers.h"
#include "platform/afx/x_window_manager.h"

namespace {

// A window manager answers the request within a few milliseconds; a loaded machine may take
// longer, and a window framed after the wait still keeps its place (CWndImpl::FitToFrame).
constexpr int kAnswerMs = 1000;
constexpr int kPollMs = 2;

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> StatedExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  std::optional<QMargins> stated;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    stated = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
  }
  std::free(reply);
  return stated;
}

void RequestExtents(xcb_connection_t* c, xcb_window_t window) {
  const xcb_atom_t request = XAtomNamed(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_window_t root = XRootOf(c, window);
  if (request == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = request;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

// The X connection of the window system, nullptr off X (the offscreen platform may have an X
// interface of its own, without windows on a display).
xcb_connection_t* XConnection() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

bool AfxFramedByWindowManager() { return XConnection() != nullptr; }

void AfxPlaceInFrame(QWidget* window, const QRect& outer, const QMargins& frame) {
  const QSize client(std::max(1, outer.width() - frame.left() - frame.right()),
                     std::max(1, outer.height() - frame.top() - frame.bottom()));
  if (AfxFramedByWindowManager()) {
    // Placed by its client, a window stays where it is when the window manager frames it.
    const QRect place(outer.topLeft() + QPoint(frame.left(), frame.top()), client);
    if (window->geometry() != place) AfxNotePlacementRequest(window, place);
    window->setGeometry(place);
  } else {
    window->move(outer.topLeft());
    window->resize(client);
  }
}

QMargins AfxFrameExtents(QWidget* window) {
  if (window == nullptr || !window->isWindow()) return {};
  xcb_connection_t* c = XConnection();
  if (c == nullptr) {
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  }
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t extents = XAtomNamed(c, "_NET_FRAME_EXTENTS");
  if (extents == XCB_ATOM_NONE) return {};
  if (const std::optional<QMargins> stated = StatedExtents(c, id, extents)) {
    // A window manager that lets a hidden window go states no frame on it (all zero), which is not
    // the frame it gives the window shown again: that one is asked for afresh.
    const bool framed = !window->windowFlags().testFlag(Qt::FramelessWindowHint);
    if (window->isVisible() || !stated->isNull() || !framed) return *stated;
    xcb_delete_property(c, id, extents);
  }
  // A shown window the manager has not framed yet states its frame once framed.
  if (window->isVisible() || !XWindowManagerRuns(c, id)) return {};
  if (!XWindowManagerSupports(c, id, XAtomNamed(c, "_NET_REQUEST_FRAME_EXTENTS"))) return {};
  RequestExtents(c, id);
  for (int waited = 0; waited < kAnswerMs; waited += kPollMs) {
    usleep(kPollMs * 1000);
    if (const std::optional<QMargins> stated = StatedExtents(c, id, extents)) return *stated;
  }
  return {};
}
