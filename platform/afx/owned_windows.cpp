#include "platform/afx/owned_windows.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// A window disabled by its own call carries Qt::WA_ForceDisabled; one disabled only through its
// owner does not.
void KeepUsable(QWidget* window) {
  if (window->isWindow() && !window->isEnabled() && !window->testAttribute(Qt::WA_ForceDisabled)) {
    window->setEnabled(true);
  }
}

// A frame or a dialog, not a popup or a tip: the windows that take the keys.
bool IsMainKind(const QWidget* window) {
  return window->windowType() == Qt::Window || window->windowType() == Qt::Dialog;
}

bool CanTakeActivation(const QWidget* window) {
  return window != nullptr && window->isVisible() && window->isEnabled() && IsMainKind(window);
}

// The top-level windows as they were last active, the latest first: with no window manager the
// stand-in for the stacking order in which the next window is chosen.
class ActivationOrder {
 public:
  void Activated(QWidget* window) {
    Forget(window);
    order_.insert(order_.begin(), window);
  }
  void Forget(const QWidget* window) {
    std::erase_if(order_, [window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
  }
  // The latest active window that can take the activation, other than going and those it owns.
  QWidget* Next(const QWidget* going) const {
    for (const QPointer<QWidget>& w : order_) {
      if (w != going && !going->isAncestorOf(w) && CanTakeActivation(w)) return w;
    }
    return nullptr;
  }

 private:
  std::vector<QPointer<QWidget>> order_;
};

// As in Win32, when the active window goes the keys go on to its owner (a dialog after its box,
// the main window after its dialog) or, when it has none that can take them, to the window that
// was active before it; with no window manager nothing else gives them a window.
void ActivateSuccessorOf(QWidget* window, ActivationOrder& order) {
  if (!IsMainKind(window)) return;
  QWidget* active = QApplication::activeWindow();
  order.Forget(window);
  if (active != nullptr && active != window) {
    // A window closed at once after it came may have the keys before its activation arrives
    // here: the window counted as active takes them again.
    active->activateWindow();
    return;
  }
  QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
  QWidget* next = CanTakeActivation(owner) ? owner : order.Next(window);
  if (next != nullptr) next->activateWindow();
}

class OwnedWindowRule : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow()) return false;
    auto* window = static_cast<QWidget*>(object);
    if (event->type() == QEvent::Show) KeepUsable(window);
    if (event->type() == QEvent::WindowActivate) order_.Activated(window);
    if (event->type() == QEvent::Hide) ActivateSuccessorOf(window, order_);
    return false;
  }

 private:
  ActivationOrder order_;
};

}  // namespace

QWidget* DisableWindowAlone(QWidget* owner) {
  // Qt takes the focus out of every widget it disables, and a window that gets none back gives
  // its first control in creation order the focus when it is activated, not the one chosen.
  struct Kept {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
  };
  std::vector<Kept> kept;
  QWidget* focus = owner->window()->focusWidget();
  if (focus != nullptr && focus != owner && !owner->isAncestorOf(focus)) focus = nullptr;
  for (QWidget* w : owner->findChildren<QWidget*>()) {
    if (w->isWindow() && w->focusWidget() != nullptr) kept.push_back({w, w->focusWidget()});
  }
  owner->setEnabled(false);
  for (QObject* child : owner->children()) {
    if (child->isWidgetType()) KeepUsable(static_cast<QWidget*>(child));
  }
  for (const Kept& k : kept) {
    if (k.window.isNull() || k.focus.isNull() || !k.focus->isEnabled()) continue;
    if (k.window->focusWidget() != k.focus) k.focus->setFocus(Qt::OtherFocusReason);
  }
  return focus;
}

void EnableWindowAgain(QWidget* owner, QWidget* focus) {
  owner->setEnabled(true);
  if (!owner->isWindow() || focus == nullptr || owner->focusWidget() != nullptr) return;
  if ((focus == owner || owner->isAncestorOf(focus)) && focus->isEnabled() && focus->isVisible())
    focus->setFocus(Qt::OtherFocusReason);
}

void InstallOwnedWindowRule() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QApplication::instance()->installEventFilter(new OwnedWindowRule);
}
