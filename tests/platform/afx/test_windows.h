// Helpers of the window tests: running the loop and feeding Qt input to a
// window.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QMouseEvent>
#include <QWidget>

#include "platform/afx/message_pump.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

// Lets Qt and the layer handle everything that is waiting.
inline void RunPending() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    PumpPendingMessages();
  }
}

// Runs the loop until done() holds or limitMs have passed; returns done(). On an X server,
// activation, focus and the clipboard's answers come back as events, some time after the call.
template <typename Done>
bool RunUntil(Done done, int limitMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limitMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    PumpPendingMessages();
    QThread::msleep(2);
  }
  return done();
}

inline QWidget* ClientOf(CWnd& wnd) { return wnd.Impl()->client; }

inline void SendMouse(CWnd& wnd, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* w = ClientOf(wnd);
  QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, modifiers);
  QApplication::sendEvent(w, &event);
}

inline RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

// Real input goes through an X server: such cases run in the program's pass on X only.
inline bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
#define SKIP_UNLESS_ON_X() \
  if (!OnX()) GTEST_SKIP() << "real input needs the X display"

// Shows a top-level window and lets it come up on the screen with the keyboard's focus.
inline bool ShowAndActivate(CWnd& wnd) {
  wnd.ShowWindow(SW_SHOW);
  wnd.SetForegroundWindow();
  return RunUntil([&] { return wnd.Impl()->outer->isActiveWindow(); });
}
