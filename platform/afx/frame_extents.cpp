#include "platform/afx/frame_extents.h"

#include <poll.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_set>

#include "platform/afx/placement_answers.h"
#include "platform/afx/x_window_manager.h"

namespace {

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

// The window manager's turn at the requests sent before: a window of a connection of the layer's
// own, sized anew, which every manager passes on to the server in turn with all it was sent. A
// manager that answers a request for a window's frame has answered it then; one that does not
// answer costs one trip through it.
class ManagerTurn {
 public:
  ManagerTurn() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  }

  // False when the manager's turn did not come within the safety bound (a manager that hangs).
  bool Wait() {
    if (xcb_connection_has_error(c_) != 0) return false;
    width_ = width_ == 1 ? 2 : 1;
    xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_WIDTH, &width_);
    xcb_flush(c_);
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        const bool turn = (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
                          reinterpret_cast<xcb_configure_notify_event_t*>(event)->width == width_;
        std::free(event);
        if (turn) return true;
      }
      pollfd ready{xcb_get_file_descriptor(c_), POLLIN, 0};
      if (poll(&ready, 1, kHungManagerMs) <= 0 || xcb_connection_has_error(c_) != 0) return false;
    }
  }

 private:
  static constexpr int kHungManagerMs = 500;
  xcb_connection_t* c_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  uint32_t width_ = 1;
};

// What a window manager frames alike: without decoration, of a fixed size (no sizing border),
// a tool window, a window over an owner.
int KindOf(const QWidget* window) {
  return (window->windowFlags().testFlag(Qt::FramelessWindowHint) ? 1 : 0) |
         (window->minimumSize() == window->maximumSize() ? 2 : 0) | (window->windowType() == Qt::Tool ? 4 : 0) |
         (window->parentWidget() != nullptr ? 8 : 0);
}

bool Framed(const QWidget* window) { return !window->windowFlags().testFlag(Qt::FramelessWindowHint); }

// What the window manager has said of the program's windows.
struct Frames {
  std::map<int, QMargins> lastByKind;  // the last frame given a window of each kind
  std::optional<QMargins> lastFramed;  // the last frame given any decorated window
  std::unordered_set<xcb_window_t> asked;  // hidden windows whose frame was asked for

  void Given(const QWidget* window, const QMargins& frame) {
    lastByKind[KindOf(window)] = frame;
    if (Framed(window) && !frame.isNull()) lastFramed = frame;
  }
};

Frames& Known() {
  static auto* frames = new Frames;
  return *frames;
}

// The frame the window manager states on the window it calls active, none for none.
std::optional<QMargins> ActiveWindowFrame(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
  const xcb_atom_t active = XAtomNamed(c, "_NET_ACTIVE_WINDOW");
  const xcb_window_t root = XRootOf(c, window);
  if (active == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) return std::nullopt;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, active, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t shown = XCB_WINDOW_NONE;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
    shown = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  }
  std::free(reply);
  if (shown == XCB_WINDOW_NONE || shown == window) return std::nullopt;
  const std::optional<QMargins> stated = StatedExtents(c, shown, extents);
  return stated && !stated->isNull() ? stated : std::nullopt;
}

QMargins Guess(xcb_connection_t* c, const QWidget* window, xcb_window_t id, xcb_atom_t extents) {
  const Frames& known = Known();
  const auto same = known.lastByKind.find(KindOf(window));
  if (same != known.lastByKind.end()) return same->second;
  if (!Framed(window)) return {};
  if (known.lastFramed) return *known.lastFramed;
  return ActiveWindowFrame(c, id, extents).value_or(QMargins());
}

// Takes the window system's notifies that a window manager stated a frame on a window before Qt
// sees them.
class StatedFilter : public QAbstractNativeEventFilter {
 public:
  void (*stated)(QWidget*) = nullptr;
  xcb_atom_t extents = XCB_ATOM_NONE;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->atom != extents || notify->state != XCB_PROPERTY_NEW_VALUE) return false;
    QWidget* window = QWidget::find(static_cast<WId>(notify->window));
    if (window == nullptr || !window->isWindow()) return false;
    Known().asked.erase(notify->window);
    stated(window);
    return false;
  }
};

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

QMargins AfxFrameExtents(QWidget* window, bool* guessed) {
  if (guessed != nullptr) *guessed = false;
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
  const std::optional<QMargins> stated = StatedExtents(c, id, extents);
  // A window manager that lets a hidden window go may state no frame on it (all zero), which is
  // not the frame it gives the window shown again, and keeps stating that until it frames it.
  if (stated && (!stated->isNull() || !Framed(window))) {
    Known().Given(window, *stated);
    return *stated;
  }
  if (!XWindowManagerRuns(c, id)) return {};
  // A shown window the manager has not framed yet states its frame once framed.
  if (window->isVisible()) {
    Known().asked.erase(id);
  } else if (Known().asked.insert(id).second &&
      XWindowManagerSupports(c, id, XAtomNamed(c, "_NET_REQUEST_FRAME_EXTENTS"))) {
    RequestExtents(c, id);
    // The request is with the manager before its turn is asked for.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    static auto* turn = new ManagerTurn;
    if (turn->Wait()) {
      if (const std::optional<QMargins> answer = StatedExtents(c, id, extents); answer && !answer->isNull()) {
        Known().Given(window, *answer);
        return *answer;
      }
    }
  }
  if (guessed != nullptr) *guessed = true;
  return Guess(c, window, id, extents);
}

void AfxOnFrameStated(void (*stated)(QWidget* window)) {
  xcb_connection_t* c = XConnection();
  if (c == nullptr) return;
  // The filter serves the application that runs; a later one installs it again.
  static auto* filter = new StatedFilter;
  static QPointer<QCoreApplication> filtered;
  filter->stated = stated;
  if (filtered == QCoreApplication::instance()) return;
  filtered = QCoreApplication::instance();
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 18, "_NET_FRAME_EXTENTS"), nullptr);
  filter->extents = atom != nullptr ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(atom);
  Known() = Frames{};
  filtered->installNativeEventFilter(filter);
}
