#include "platform/afx/owned_windows.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// A window disabled by its own call carries Qt::WA_ForceDisabled; one disabled only through its
// owner does not.
void KeepUsable(QWidget* window) {
  if (window->isWindow() && !window->isEnabled() && !window->testAttribute(Qt::WA_ForceDisabled)) {
    window->setEnabled(true);
  }
}

// As in Win32, the owner of an active window that goes becomes the active window, so the keys go
// back to it (a dialog after its box, the main window after its dialog); with no window manager
// nothing else gives it the focus.
void ActivateOwnerOf(QWidget* window) {
  QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
  QWidget* active = QApplication::activeWindow();
  if (owner == nullptr || !owner->isVisible() || !owner->isEnabled() || (active != nullptr && active != window)) {
    return;
  }
  owner->activateWindow();
}

class OwnedWindowRule : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow()) return false;
    if (event->type() == QEvent::Show) KeepUsable(static_cast<QWidget*>(object));
    if (event->type() == QEvent::Hide) ActivateOwnerOf(static_cast<QWidget*>(object));
    return false;
  }
};

}  // namespace

void KeepOwnedWindowsUsable(QWidget* owner) {
  for (QObject* child : owner->children()) {
    if (child->isWidgetType()) KeepUsable(static_cast<QWidget*>(child));
  }
}

void InstallOwnedWindowRule() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QApplication::instance()->installEventFilter(new OwnedWindowRule);
}
