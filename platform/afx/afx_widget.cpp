#include "platform/afx/afx_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/afx/font_faces.h"
#include "platform/afx/input_state.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/wnd_class.h"
#include "platform/afx/wnd_impl.h"

namespace {

LPARAM PointParam(QPoint p) {
  return static_cast<LPARAM>(
      MAKELONG(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y()))));
}

UINT ButtonMessage(Qt::MouseButton button, UINT left, UINT right, UINT middle) {
  switch (button) {
    case Qt::LeftButton:
      return left;
    case Qt::RightButton:
      return right;
    case Qt::MiddleButton:
      return middle;
    default:
      return 0;
  }
}

// The window that gets a mouse message: the capture holder when there is one.
CWnd* MouseTarget(CWnd* wnd, QPoint globalPos, QPoint* clientPos) {
  CWnd* capture = CWnd::GetCapture();
  CWnd* target = capture != nullptr ? capture : wnd;
  POINT p{globalPos.x(), globalPos.y()};
  target->ScreenToClient(&p);
  *clientPos = QPoint(p.x, p.y);
  return target;
}

void DeliverMouse(CWnd* wnd, QMouseEvent* event, UINT message) {
  NoteInputState(event->buttons(), event->modifiers(), event->globalPosition().toPoint());
  if (message == 0) return;
  QPoint client;
  CWnd* target = MouseTarget(wnd, event->globalPosition().toPoint(), &client);
  NoteMouseWindow(target);
  DeliverInput(target, message, MouseKeyFlags(event->buttons(), event->modifiers()), PointParam(client));
}

}  // namespace

AfxWidget::AfxWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), wnd_(wnd) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::ClickFocus);
  SetWidgetWnd(this, wnd);
}

bool AfxWidget::Live() const { return wnd_ != nullptr && wnd_->m_hWnd != 0; }

bool FrameHost::Live() const { return wnd_ != nullptr && wnd_->m_hWnd != 0; }

void AfxWidget::paintEvent(QPaintEvent* event) {
  if (wnd_ == nullptr) return;
  CWndImpl* d = wnd_->Impl();
  QPainter painter(this);
  if (d->customDrawn && !d->covered) {
    const QImage& pixels = d->Pixels();
    for (const QRect& r : event->region()) painter.drawImage(r, pixels, r);
  }
}

void AfxWidget::resizeEvent(QResizeEvent*) {
  if (Live()) wnd_->Impl()->ReportGeometry();
}

void AfxWidget::moveEvent(QMoveEvent*) {
  if (Live() && !wnd_->Impl()->IsTopLevel()) wnd_->Impl()->ReportGeometry();
}

void AfxWidget::mousePressEvent(QMouseEvent* event) {
  if (!Live()) return;
  DeliverMouse(wnd_, event, ButtonMessage(event->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN));
}

void AfxWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!Live()) return;
  DeliverMouse(wnd_, event, ButtonMessage(event->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP));
}

void AfxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!Live()) return;
  // Without CS_DBLCLKS the second click is a plain press, as in Win32.
  if (wnd_->Impl()->classStyle & CS_DBLCLKS) {
    DeliverMouse(wnd_, event,
                 ButtonMessage(event->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK));
  } else {
    DeliverMouse(wnd_, event, ButtonMessage(event->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN));
  }
}

void AfxWidget::mouseMoveEvent(QMouseEvent* event) {
  if (Live()) DeliverMouse(wnd_, event, WM_MOUSEMOVE);
}

void AfxWidget::wheelEvent(QWheelEvent* event) {
  if (!Live()) return;
  NoteInputState(event->buttons(), event->modifiers(), event->globalPosition().toPoint());
  int delta = event->angleDelta().y();
  if (delta == 0) return;
  QPoint global = event->globalPosition().toPoint();
  WPARAM w = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags(event->buttons(), event->modifiers())),
                        static_cast<WORD>(static_cast<short>(delta)));
  DeliverInput(wnd_, WM_MOUSEWHEEL, w, PointParam(global));
}

void AfxWidget::keyPressEvent(QKeyEvent* event) {
  if (!Live() || !DeliverKey(wnd_, event, true)) QWidget::keyPressEvent(event);
}

void AfxWidget::keyReleaseEvent(QKeyEvent* event) {
  if (!Live() || !DeliverKey(wnd_, event, false)) QWidget::keyReleaseEvent(event);
}

void AfxWidget::focusInEvent(QFocusEvent*) {
  if (Live()) wnd_->SendMessage(WM_SETFOCUS);
}

void AfxWidget::focusOutEvent(QFocusEvent*) {
  if (Live()) wnd_->SendMessage(WM_KILLFOCUS);
}

void AfxWidget::closeEvent(QCloseEvent* event) {
  // The window decides in WM_CLOSE; the default handling destroys it.
  event->ignore();
  if (Live()) wnd_->SendMessage(WM_CLOSE);
}

void AfxWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && Live()) {
    wnd_->SendMessage(WM_ENABLE, isEnabled() ? TRUE : FALSE);
  }
  QWidget::changeEvent(event);
}

FrameHost::FrameHost(CWnd* wnd, QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags), wnd_(wnd) {
  SetWidgetWnd(this, wnd);
}

void FrameHost::closeEvent(QCloseEvent* event) {
  event->ignore();
  // A disabled window takes no input, its close box included: a modal window over it runs.
  if (Live() && isEnabled()) wnd_->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void FrameHost::changeEvent(QEvent* event) {
  if (Live()) {
    if (event->type() == QEvent::WindowStateChange) {
      wnd_->Impl()->ReportGeometry();
    } else if (event->type() == QEvent::ActivationChange) {
      WORD state = isActiveWindow() ? WA_ACTIVE : WA_INACTIVE;
      wnd_->SendMessage(WM_ACTIVATE, MAKEWPARAM(state, isMinimized() ? 1 : 0), 0);
    }
  }
  QWidget::changeEvent(event);
}

void FrameHost::moveEvent(QMoveEvent* event) {
  if (!Live()) return;
  // The window manager moves a window when it frames it.
  if (event->spontaneous()) wnd_->Impl()->FitToFrame();
  wnd_->Impl()->ReportGeometry();
}

void FrameHost::resizeEvent(QResizeEvent* event) {
  if (!Live()) return;
  if (event->spontaneous()) wnd_->Impl()->FitToFrame();
  QRect now = wnd_->Impl()->WindowRectOnScreen();
  if (event->spontaneous() && lastGeometry_.isValid() && !isMinimized() && !isMaximized()) {
    // The user dragged an edge: the window may correct the new rectangle, as in
    // Win32.
    bool left = now.left() != lastGeometry_.left();
    bool top = now.top() != lastGeometry_.top();
    UINT edge = top ? (left ? WMSZ_TOPLEFT : WMSZ_TOPRIGHT) : (left ? WMSZ_BOTTOMLEFT : WMSZ_BOTTOMRIGHT);
    if (now.width() == lastGeometry_.width()) edge = top ? WMSZ_TOP : WMSZ_BOTTOM;
    if (now.height() == lastGeometry_.height()) edge = left ? WMSZ_LEFT : WMSZ_RIGHT;
    RECT r{now.left(), now.top(), now.right() + 1, now.bottom() + 1};
    wnd_->SendMessage(WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
    if (r.left != now.left() || r.top != now.top() || r.right != now.right() + 1 ||
        r.bottom != now.bottom() + 1) {
      wnd_->MoveWindow(&r);
    }
  }
  lastGeometry_ = wnd_->Impl()->WindowRectOnScreen();
}

void FrameHost::showEvent(QShowEvent*) {
  QWindow* window = windowHandle();
  if (window == nullptr || window == watched_) return;
  // A new native window (its flags changed) starts unexposed.
  watched_ = window;
  exposed_ = false;
  window->installEventFilter(this);
}

// Before Qt draws the exposed window, the layer's paints due in it run, so that the first frame
// shown is the final one, not the fill of a window not painted yet followed by its paint. A window
// just mapped is exposed three times in one pass of the window system's events: Qt announces the
// map, repeats that as a paint, and the X server's own expose of the map follows. The first draws
// the whole window after the map; the others find nothing to draw and would send it to the screen
// again, so they are dropped until the pass is over.
bool FrameHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watched_) return false;
  if (event->type() == QEvent::Paint) {
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    if (repeat_) {
      // The repeat of the first expose, of its region.
      repeat_ = false;
      drawnOnMap_ = region;
      QMetaObject::invokeMethod(this, [this] { drawnOnMap_ = QRegion(); }, Qt::QueuedConnection);
      return true;
    }
    if (!drawnOnMap_.isEmpty() && (region - drawnOnMap_).isEmpty()) return true;
  } else if (event->type() == QEvent::Expose) {
    repeat_ = watched_->isExposed() && !exposed_;
    exposed_ = watched_->isExposed();
    if (!exposed_) {
      drawnOnMap_ = QRegion();
      return false;
    }
  } else {
    return false;
  }
  if (Live()) PaintPendingIn(wnd_);
  return false;
}

void FrameHost::keyPressEvent(QKeyEvent* event) {
  // No child has the focus: the keys go to the window's client area.
  if (!Live() || wnd_->Impl()->client == nullptr || !DeliverKey(wnd_, event, true))
    QWidget::keyPressEvent(event);
}

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

UINT VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
    switch (key) {
      case Qt::Key_Asterisk:
        return VK_MULTIPLY;
      case Qt::Key_Plus:
        return VK_ADD;
      case Qt::Key_Minus:
        return VK_SUBTRACT;
      case Qt::Key_Period:
        return VK_DECIMAL;
      case Qt::Key_Slash:
        return VK_DIVIDE;
      case Qt::Key_Enter:
        return VK_RETURN;
      default:
        break;
    }
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Pause:
      return VK_PAUSE;
    case Qt::Key_CapsLock:
      return VK_CAPITAL;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Print:
      return VK_SNAPSHOT;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Help:
      return VK_HELP;
    case Qt::Key_NumLock:
      return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
      return VK_SCROLL;
    case Qt::Key_Kanji:
      return VK_KANJI;
    case Qt::Key_Henkan:
      return VK_CONVERT;
    case Qt::Key_Muhenkan:
      return VK_NONCONVERT;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return VK_OEM_1;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return VK_OEM_COMMA;
    case Qt::Key_Minus:
      return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return VK_OEM_2;
    case Qt::Key_At:
    case Qt::Key_QuoteLeft:
      return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
    case Qt::Key_yen:
      return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return VK_OEM_6;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Apostrophe:
      return VK_OEM_7;
    case Qt::Key_Underscore:
      return VK_OEM_102;
    default:
      return 0;
  }
}

bool DeliverKey(CWnd* wnd, QKeyEvent* event, bool press) {
  if (wnd == nullptr || wnd->m_hWnd == 0) return false;
  NoteInputState(QApplication::mouseButtons(), event->modifiers(), QPoint(), event->key(), press);
  UINT vk = VirtualKeyOf(event->key(), event->modifiers());
  if (vk == 0) return false;
  const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
  const bool system = alt || vk == VK_F10;
  DWORD l = 1;
  if (alt) l |= 1u << 29;
  if (event->isAutoRepeat() || !press) l |= 1u << 30;
  if (!press) l |= 1u << 31;
  UINT message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  const HWND hwnd = wnd->m_hWnd;
  if (DeliverInput(wnd, message, vk, static_cast<LPARAM>(l))) return true;
  // The key may have destroyed the window.
  wnd = CWnd::FromHandle(hwnd);
  if (press && !event->text().isEmpty() && wnd != nullptr) {
    // One WM_CHAR per CP932 byte, lead byte first, each through pre-translation as the loop
    // takes it, so a character accelerator ("/") sees it.
    for (unsigned char c : Cp932FromQString(event->text())) {
      if (c == 0x7F) continue;
      wnd = CWnd::FromHandle(hwnd);
      if (wnd == nullptr) break;
      DeliverInput(wnd, system ? WM_SYSCHAR : WM_CHAR, c, static_cast<LPARAM>(l));
    }
  }
  return true;
}

void ApplyWidgetText(QWidget* widget, const CString& text) {
  QString t = QStringFromCp932(text.str());
  if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
    b->setText(t);
  } else if (auto* l = qobject_cast<QLabel*>(widget)) {
    // A static shows "&N" as its mnemonic, never the '&' itself ("&&" is one '&').
    QString shown;
    for (qsizetype i = 0; i < t.size(); ++i) {
      if (t[i] == QLatin1Char('&') && i + 1 < t.size()) ++i;
      shown += t[i];
    }
    l->setText(shown);
  } else if (auto* e = qobject_cast<QLineEdit*>(widget)) {
    e->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
    g->setTitle(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget)) {
    p->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
    // A drop-down takes the text into its edit; a drop-down list selects the item of that text.
    QSignalBlocker block(c);
    if (c->isEditable()) {
      c->setEditText(t);
    } else {
      const int row = c->findText(t, Qt::MatchFixedString);
      if (row >= 0) c->setCurrentIndex(row);
    }
  }
}

void ApplyWidgetFont(QWidget* widget, const CFont& font) { widget->setFont(QFontOfLogFont(font.logFont())); }
