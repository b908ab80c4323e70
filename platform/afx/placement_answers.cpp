#include "platform/afx/placement_answers.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "platform/afx/x_window_manager.h"

namespace {

// A manager answers soon, so few requests are ever outstanding; one it placed otherwise than
// asked is never answered as asked, and the oldest beyond these are forgotten.
constexpr size_t kOutstanding = 8;

// Takes the window system's notifies of the windows that were asked somewhere before Qt sees them.
class AnswerFilter : public QAbstractNativeEventFilter {
 public:
  std::unordered_map<xcb_window_t, PlacementRequests> windows;
  xcb_connection_t* connection = nullptr;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_DESTROY_NOTIFY) {
      windows.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
      return false;
    }
    if (kind != XCB_CONFIGURE_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    const auto requests = windows.find(notify->event);
    if (requests == windows.end()) return false;
    // The manager's own notify gives the position on the screen, the server's the one in the
    // window's parent (the manager's frame). A late answer goes unseen: the window stays where it
    // was asked to go.
    const bool fromManager = (event->response_type & 0x80) != 0;
    if (requests->second.IsPlace(QRect(notify->x, notify->y, notify->width, notify->height), fromManager)) return false;
    // A manager that keeps the window's size its own (it maximised the window, also unasked as it
    // mapped it) answers none of the requests made meanwhile: what it notifies is the window's
    // place, which may well be one asked for before.
    if (!XSizeHeldByManager(connection, notify->event)) return true;
    requests->second.Unanswered();
    return false;
  }
};

}  // namespace

void PlacementRequests::Asked(const QRect& client) {
  asked_.push_back(client);
  if (asked_.size() > kOutstanding) asked_.erase(asked_.begin());
}

void PlacementRequests::Unanswered() { asked_.clear(); }

bool PlacementRequests::IsPlace(const QRect& client, bool positionKnown) {
  const auto answered = std::find_if(asked_.rbegin(), asked_.rend(), [&](const QRect& asked) {
    return positionKnown ? asked == client : asked.size() == client.size();
  });
  if (answered == asked_.rend()) return true;
  asked_.erase(asked_.begin(), answered.base());
  return asked_.empty();
}

void AfxNotePlacementRequest(QWidget* window, const QRect& client) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // The filter serves the application that runs; a later one starts with no requests.
  static auto* filter = new AnswerFilter;
  static QPointer<QCoreApplication> filtered;
  if (filtered != QCoreApplication::instance()) {
    filtered = QCoreApplication::instance();
    filter->windows.clear();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    filter->connection = x11 != nullptr ? x11->connection() : nullptr;
    if (filter->connection == nullptr) return;
    filtered->installNativeEventFilter(filter);
  }
  filter->windows[static_cast<xcb_window_t>(window->winId())].Asked(client);
}
