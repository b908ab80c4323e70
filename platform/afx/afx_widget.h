// The Qt widgets behind layer windows (inside platform/ only): the client
// widget that turns Qt's events into window messages and shows the backing
// image, and the holder of a top-level window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/afx/cstring.h"
#include "platform/afx/gdi.h"

class CWnd;

// The client area of a window of the layer.
class AfxWidget : public QWidget {
 public:
  AfxWidget(CWnd* wnd, QWidget* parent);
  CWnd* wnd() const { return wnd_; }
  // The window is gone: later events are Qt's alone.
  void Detach() { wnd_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool Live() const;
  CWnd* wnd_;
};

// The widget that is a top-level window holding a menu bar and the client
// widget.
class FrameHost : public QWidget {
 public:
  FrameHost(CWnd* wnd, QWidget* owner, Qt::WindowFlags flags);
  void Detach() { wnd_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Watches the window's exposes: see afx_widget.cpp.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Live() const;
  CWnd* wnd_;
  QRect lastGeometry_;
  QPointer<QWindow> watched_;   // the native window whose exposes are watched
  bool exposed_ = false;        // it is exposed now
  bool repeat_ = false;         // its first expose was just drawn: Qt's repeat of it comes next
  QRegion drawnOnMap_;          // what its first expose drew, in the pass of events of the map
};

// Key and mouse translation shared by the layer's widgets and the input filter.
UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// Turns a key press into WM_KEYDOWN (and WM_CHAR) for wnd; true when the layer
// handled it.
bool DeliverKey(CWnd* wnd, QKeyEvent* event, bool press);

// Text and font of a standard control's widget.
void ApplyWidgetText(QWidget* widget, const CString& text);
void ApplyWidgetFont(QWidget* widget, const CFont& font);
