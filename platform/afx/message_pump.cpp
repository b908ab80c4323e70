#include "platform/afx/message_pump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <unordered_map>

#include "platform/afx/afx_widget.h"
#include "platform/afx/idle_probe.h"
#include "platform/afx/input_state.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_timers.h"

namespace {

// Messages handled per turn of Qt's loop, so a window that keeps posting cannot
// starve Qt's own events.
constexpr int kBatch = 200;

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class Pump : public QObject {
 public:
  Pump() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Run(); });
  }

  void Wake() {
    if (!pending_.exchange(true)) QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
  }

  // A descriptor the layer reads on this thread (a connection from another process): the loop
  // looks at the queue whenever it is readable.
  void Watch(int fd, DescriptorWatch watch) {
    QSocketNotifier*& notifier = notifiers_[fd];
    switch (watch) {
      case DescriptorWatch::kStart:
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        QObject::connect(notifier, &QSocketNotifier::activated, this, [this] { Run(); });
        break;
      case DescriptorWatch::kPause:
      case DescriptorWatch::kResume:
        if (notifier != nullptr) notifier->setEnabled(watch == DescriptorWatch::kResume);
        break;
      case DescriptorWatch::kStop:
        // It may be the very notifier whose signal runs now.
        if (notifier != nullptr) {
          notifier->setEnabled(false);
          notifier->deleteLater();
        }
        notifiers_.erase(fd);
        break;
    }
  }

  void Run() {
    pending_.store(false);
    MSG msg;
    int n = 0;
    while (n < kBatch && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        QCoreApplication::exit(static_cast<int>(msg.wParam));
        return;
      }
      // The message may run a modal loop (a box opened from a timer, a dialog, a menu) that
      // returns only when a person answers: the wake-up for the thread's next timer is set before,
      // so every window's timers keep firing inside that loop.
      ArmTimer();
      PumpMessage(&msg);
      ++n;
    }
    if (n == kBatch) Wake();
    ArmTimer();
  }

 protected:
  void customEvent(QEvent* event) override {
    if (event->type() == kWakeEvent) Run();
  }

 private:
  // On the real clock the loop wakes when the thread's next timer is due; a
  // virtual clock fires timers only when the test steps it.
  void ArmTimer() {
    std::uint64_t due = 0;
    if (IsClockVirtual() || !NextTimerDue(GetCurrentThreadId(), &due)) {
      timer_.stop();
      return;
    }
    // Armed for every message of a batch: the same due time keeps the running wake-up.
    if (timer_.isActive() && due == armedDue_) return;
    armedDue_ = due;
    timer_.start(static_cast<int>(std::min<std::uint64_t>(RealMsUntil(due), 1u << 30)));
  }

  std::atomic<bool> pending_{false};
  std::uint64_t armedDue_ = 0;
  QTimer timer_;
  std::unordered_map<int, QSocketNotifier*> notifiers_;
};

thread_local Pump* t_pump = nullptr;

bool IsButtonKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space;
}

// Keys typed into a standard control (a Qt widget inside a window of the layer) are offered to
// the pre-translation of its window first, so the frame's accelerators work there too.
class ControlKeyFilter : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool held = key->nativeScanCode() == m_lastPress.scanCode && key->timestamp() > m_lastPress.time;
      m_lastRelease = {held ? key->nativeScanCode() : 0, key->timestamp()};
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    auto* key = static_cast<QKeyEvent*>(event);
    m_lastPress = {key->nativeScanCode(), key->timestamp()};
    // A held Enter, Escape or Space goes on repeating into whatever took the focus since it went
    // down, such as the box or dialog its press brought up: no button takes a repeat for a press
    // (Qt's would click on a repeated Enter), only a press of its own.
    if (IsRepeat(*key) && IsButtonKey(key->key()) && qobject_cast<QAbstractButton*>(widget) != nullptr) {
      return true;
    }
    // An open menu owns the keyboard: Qt hands the arrows it does not use to the menu bar, which
    // walks to the next menu with them; they never reach the window behind. So does the menu bar
    // that the keyboard walks with no menu open.
    if (QApplication::activePopupWidget() != nullptr || qobject_cast<QMenuBar*>(widget) != nullptr) return false;
    if (widget == nullptr || dynamic_cast<AfxWidget*>(widget) != nullptr ||
        dynamic_cast<FrameHost*>(widget) != nullptr) {
      return false;
    }
    // A message box or a Qt dialog over a layer window owns its keys while it is shown: they go
    // to its buttons, never to its owner's pre-translation or accelerators.
    QWidget* window = widget->window();
    CWnd* top = WndOfWidget(window);
    if (top == nullptr || top->Impl()->outer != window) return false;
    CWnd* wnd = WndOfWidget(widget);
    if (wnd == nullptr || wnd->m_hWnd == 0) return false;
    NoteInputState(QApplication::mouseButtons(), key->modifiers(), QPoint(), key->key(), true);
    UINT vk = VirtualKeyOf(key->key(), key->modifiers());
    if (vk == 0) return false;
    const bool alt = (key->modifiers() & Qt::AltModifier) != 0;
    MSG msg{wnd->m_hWnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, alt ? (1 << 29) | 1 : 1, GetTickCount(),
            {0, 0}};
    return WalkPreTranslateTree(&msg) != FALSE;
  }

 private:
  // The server repeats a held key as a release and a press at the same time, the key having been
  // down a while. Qt tells them as a repeat only when the press is already queued as it takes the
  // release; on a busy machine the press can come later, and then only the times tell it.
  bool IsRepeat(const QKeyEvent& key) const {
    return key.isAutoRepeat() || (key.nativeScanCode() != 0 && key.nativeScanCode() == m_lastRelease.scanCode &&
                                  key.timestamp() == m_lastRelease.time);
  }
  struct KeyAt {
    quint32 scanCode = 0;  // 0 where no key is noted
    quint64 time = 0;
  };
  KeyAt m_lastPress;
  KeyAt m_lastRelease;  // noted only for a key released after it was down a while
};

bool NextPaint(HWND filter, MSG* msg) {
  CWnd* wnd = NextWindowToPaint(filter);
  if (wnd == nullptr) return false;
  *msg = MSG{wnd->m_hWnd, WM_PAINT, 0, 0, GetTickCount(), {0, 0}};
  return true;
}

}  // namespace

void InstallMessagePump() {
  if (t_pump != nullptr) return;
  t_pump = new Pump;
  Pump* pump = t_pump;
  QCoreApplication::instance()->installEventFilter(new ControlKeyFilter);
  ThreadQueueHooks hooks;
  hooks.wake = [pump] { pump->Wake(); };
  hooks.nextPaint = &NextPaint;
  hooks.drain = [] { PumpPendingMessages(); };
  hooks.watch = [pump](int fd, DescriptorWatch watch) { pump->Watch(fd, watch); };
  SetThreadQueueHooks(std::move(hooks));
  if (QCoreApplication::instance()->thread() == QThread::currentThread()) AnswerIdleProbes();
}

BOOL WalkPreTranslateTree(MSG* msg) {
  for (CWnd* wnd = CWnd::FromHandle(msg->hwnd); wnd != nullptr; wnd = wnd->GetParent()) {
    if (wnd->PreTranslateMessage(msg)) return TRUE;
    if (wnd->Impl()->IsTopLevel()) break;
  }
  return FALSE;
}

void PumpMessage(MSG* msg) {
  if (msg->hwnd != 0 && WalkPreTranslateTree(msg)) return;
  DispatchMessage(msg);
  if (msg->message == WM_PAINT) {
    // A handler that painted nothing still ends the paint, or WM_PAINT would
    // come back forever.
    if (CWnd* wnd = CWnd::FromHandle(msg->hwnd)) wnd->ValidateRect(nullptr);
  }
}

void PumpPendingMessages() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    PumpMessage(&msg);
  }
}

BOOL DeliverInput(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam) {
  // What was posted may destroy and delete the target (a dialog that closes itself), so it is
  // found again by its handle afterwards.
  const HWND hwnd = target != nullptr ? target->m_hWnd : 0;
  MSG posted;
  while (PeekMessage(&posted, 0, 0, 0, PM_REMOVE | (QS_POSTMESSAGE << 16))) {
    if (posted.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(posted.wParam));
      break;
    }
    PumpMessage(&posted);
  }
  target = CWnd::FromHandle(hwnd);
  if (target == nullptr) return FALSE;
  MSG msg{hwnd, message, wParam, lParam, GetTickCount(), {0, 0}};
  GetCursorPos(&msg.pt);
  if (WalkPreTranslateTree(&msg)) return TRUE;
  ::SendMessage(msg.hwnd, message, wParam, lParam);
  return FALSE;
}
