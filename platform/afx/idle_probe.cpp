#include "platform/afx/idle_probe.h"

#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/message_queue.h"

namespace {

// The probe's and the answer's type; the probe carries the window to answer and a number the
// answer gives back.
constexpr const char* kProbeAtom = "_TESVANE_IDLE_PROBE";

const QEvent::Type kTurnEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Made when missing: the tests that send the probe may start after the program.
xcb_atom_t ProbeAtom(xcb_connection_t* c) {
  const std::string name = kProbeAtom;
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

class IdleProbes : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit IdleProbes(xcb_connection_t* connection)
      : connection_(connection), probe_(ProbeAtom(connection)) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    ++activity_;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* probe = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (probe_ == XCB_ATOM_NONE || probe->type != probe_ || probe->format != 32) return false;
    waiting_.push_back({probe->data.data32[0], probe->data.data32[1]});
    // Events are counted only once someone asks.
    if (!counting_) QCoreApplication::instance()->installEventFilter(this);
    counting_ = true;
    if (!turnPosted_) PostTurn();
    return true;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != kTurnEvent) ++activity_;
    return false;
  }

  // The turn's event comes behind every event that waited when it was posted; when nothing else
  // came in the meantime and the layer has nothing queued, the program is idle.
  void customEvent(QEvent* event) override {
    if (event->type() != kTurnEvent) return;
    turnPosted_ = false;
    MSG msg;
    const bool queued = PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) != FALSE;
    const bool quiet = !queued && activity_ == activityAtTurn_ && !ButtonClickPending();
    activityAtTurn_ = activity_;
    if (!quiet) {
      // What the layer holds is dispatched by its loop, which a wake-up makes look.
      if (queued) WakeThreadQueue(GetCurrentThreadId());
      PostTurn();
      return;
    }
    for (const Probe& probe : waiting_) Answer(probe);
    waiting_.clear();
    xcb_flush(connection_);
  }

 private:
  struct Probe {
    uint32_t window;
    uint32_t number;
  };

  // A button that a key clicked shows itself pressed for a moment, and clicks when it comes up.
  // Only a press counts: a dialog may show a button down for good (a view's mode, say). A button
  // first seen already down counts once, as its press may have come before it was watched.
  bool ButtonClickPending() {
    bool pending = false;
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* button = qobject_cast<QAbstractButton*>(widget);
      if (button == nullptr || watched_.contains(button)) continue;
      watched_.insert(button);
      connect(button, &QAbstractButton::pressed, this, [this, button] { pressed_.insert(button); });
      connect(button, &QAbstractButton::released, this, [this, button] { pressed_.remove(button); });
      connect(button, &QObject::destroyed, this, [this, button] {
        watched_.remove(button);
        pressed_.remove(button);
      });
      pending = pending || button->isDown();
    }
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return false;
    return pending || std::any_of(pressed_.begin(), pressed_.end(), [](QAbstractButton* b) { return b->isDown(); });
  }

  void PostTurn() {
    turnPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kTurnEvent), Qt::LowEventPriority);
  }

  void Answer(const Probe& probe) {
    xcb_client_message_event_t answer{};
    answer.response_type = XCB_CLIENT_MESSAGE;
    answer.format = 32;
    answer.window = probe.window;
    answer.type = probe_;
    answer.data.data32[0] = probe.window;
    answer.data.data32[1] = probe.number;
    xcb_send_event(connection_, 0, probe.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
  }

  xcb_connection_t* connection_;
  xcb_atom_t probe_;
  std::vector<Probe> waiting_;
  QSet<QAbstractButton*> watched_;
  QSet<QAbstractButton*> pressed_;
  unsigned long activity_ = 0;
  unsigned long activityAtTurn_ = 0;
  bool counting_ = false;
  bool turnPosted_ = false;
};

}  // namespace

void AnswerIdleProbes() {
  auto* app = qGuiApp;
  if (app == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  static QPointer<QCoreApplication> answered;
  if (answered == app) return;
  answered = app;
  auto* probes = new IdleProbes(x11->connection());
  probes->setParent(app);
  app->installNativeEventFilter(probes);
}
