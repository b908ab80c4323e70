#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/afx/bare_x_iconify.h"
#include "platform/afx/fixed_size_hints.h"
#include "platform/afx/frame_extents.h"
#include "platform/afx/owned_windows.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"
#include "platform/afx/x_activation.h"
#include "platform/afx/work_area_fit.h"

namespace {

CWnd* g_capture = nullptr;

// The offscreen platform has no stacking of windows (and says so on every raise).
void Raise(QWidget* w) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
}

// Qt hands a hidden window's place to the window system as it shows it, which on X takes the
// window out of the minimised state it was given: a window shown minimised gets its place first,
// so that it is mapped as an icon.
void PlaceBeforeMinimisedShow(QWidget* w) {
  QWindow* handle = w->windowHandle();
  if (handle != nullptr && !w->isVisible() && handle->geometry() != w->geometry()) handle->setGeometry(w->geometry());
}

}  // namespace

void CWndImpl::FitToFrame() {
  if (outer == nullptr || !IsTopLevel() || !AfxFramedByWindowManager()) return;
  bool guessed = false;
  const QMargins stated = AfxFrameExtents(outer, &guessed);
  const bool putRight = frameGuessed || !outer->isVisible();
  frameGuessed = guessed;
  if (stated == frame) return;
  // A window of a fixed size keeps its client, which its content fills, as does one placed by its
  // client; any other keeps the outer rectangle it was given.
  QRect window = WindowRectOnScreen();
  if (HasFixedSize() || placedByClient) {
    const QPoint centre = window.center();
    window.setSize(outer->size().grownBy(stated));
    if (placedCentred) window.moveCenter(centre);
  }
  frame = stated;
  if (putRight && !outer->isMinimized() && !outer->isMaximized() && !outer->isFullScreen()) PlaceOuter(window);
}

bool CWndImpl::HasFixedSize() const {
  return IsTopLevel() && (style & WS_CAPTION) == WS_CAPTION && (style & WS_THICKFRAME) == 0;
}

void CWndImpl::PlaceOuter(const QRect& wanted) {
  const QRect placed = AfxKeptOnWorkArea(wanted);
  if (HasFixedSize()) {
    const QSize client(std::max(1, placed.width() - frame.left() - frame.right()),
                       std::max(1, placed.height() - frame.top() - frame.bottom()));
    outer->setMinimumSize(client);
    outer->setMaximumSize(client);
    AfxOfferNoResize(outer);
  }
  AfxPlaceInFrame(outer, placed, frame);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  CWndImpl& d = *impl_;
  if (d.outer == nullptr) return;
  if (d.IsTopLevel()) {
    // The rectangle is the outer one. Where a window manager frames the window, in the frame as
    // the window knows it (and as GetWindowRect gave it): one the manager states later puts the
    // window right then. Elsewhere the window system gives its frame at once.
    if (!AfxFramedByWindowManager()) d.frame = AfxFrameExtents(d.outer);
    d.placedByClient = d.placedCentred = false;
    d.PlaceOuter(QRect(x, y, width, height));
  } else {
    d.outer->setGeometry(x, y, std::max(0, width), d.fieldHeight > 0 ? d.fieldHeight : std::max(0, height));
  }
  d.ReportGeometry();
  if (repaint && d.outer != nullptr && d.outer->isVisible()) d.outer->update();
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  CWndImpl& d = *impl_;
  if (d.outer == nullptr) return FALSE;
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
    CRect r;
    GetWindowRect(&r);
    if (!d.IsTopLevel() && d.parent != nullptr) d.parent->ScreenToClient(&r);
    if (!(flags & SWP_NOMOVE)) r.OffsetRect(x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
      r.right = r.left + cx;
      r.bottom = r.top + cy;
    }
    MoveWindow(&r, !(flags & SWP_NOREDRAW));
  }
  if (!(flags & SWP_NOZORDER) && insertAfter != nullptr) {
    if (insertAfter == &wndTop) {
      Raise(d.outer);
    } else if (insertAfter == &wndBottom) {
      d.outer->lower();
    } else if (insertAfter == &wndTopMost || insertAfter == &wndNoTopMost) {
      bool visible = d.outer->isVisible();
      d.outer->setWindowFlag(Qt::WindowStaysOnTopHint, insertAfter == &wndTopMost);
      if (visible) d.outer->show();
    } else if (insertAfter->impl_->outer != nullptr) {
      d.outer->stackUnder(insertAfter->impl_->outer);
    }
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

void CWnd::GetClientRect(RECT* rect) const {
  QSize s = impl_->client != nullptr ? impl_->client->size() : QSize(0, 0);
  *rect = RECT{0, 0, s.width(), s.height()};
}

void CWnd::GetWindowRect(RECT* rect) const {
  QRect r = impl_->WindowRectOnScreen();
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::ScreenToClient(POINT* point) const {
  QPoint o = impl_->ClientOriginOnScreen();
  point->x -= o.x();
  point->y -= o.y();
}

void CWnd::ScreenToClient(RECT* rect) const {
  QPoint o = impl_->ClientOriginOnScreen();
  *rect = RECT{rect->left - o.x(), rect->top - o.y(), rect->right - o.x(), rect->bottom - o.y()};
}

void CWnd::ClientToScreen(POINT* point) const {
  QPoint o = impl_->ClientOriginOnScreen();
  point->x += o.x();
  point->y += o.y();
}

void CWnd::ClientToScreen(RECT* rect) const {
  QPoint o = impl_->ClientOriginOnScreen();
  *rect = RECT{rect->left + o.x(), rect->top + o.y(), rect->right + o.x(), rect->bottom + o.y()};
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* wp) const {
  const CWndImpl& d = *impl_;
  if (d.outer == nullptr) return FALSE;
  wp->length = sizeof(WINDOWPLACEMENT);
  wp->flags = 0;
  wp->ptMinPosition = d.minPosition;
  wp->ptMaxPosition = d.maxPosition;
  QRect normal = d.WindowRectOnScreen();
  if (d.IsTopLevel() && (d.outer->isMinimized() || d.outer->isMaximized())) {
    QRect g = d.outer->normalGeometry();
    if (g.isValid()) normal = g.marginsAdded(d.frame);
  } else if (!d.IsTopLevel()) {
    normal = d.outer->geometry();
  }
  wp->rcNormalPosition =
      RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
  if (!d.outer->isVisible()) {
    wp->showCmd = SW_HIDE;
  } else if (d.IsTopLevel() && d.outer->isMinimized()) {
    wp->showCmd = SW_SHOWMINIMIZED;
  } else if (d.IsTopLevel() && d.outer->isMaximized()) {
    wp->showCmd = SW_SHOWMAXIMIZED;
  } else {
    wp->showCmd = SW_SHOWNORMAL;
  }
  return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* wp) {
  CWndImpl& d = *impl_;
  if (d.outer == nullptr) return FALSE;
  d.minPosition = wp->ptMinPosition;
  d.maxPosition = wp->ptMaxPosition;
  if (d.IsTopLevel() && (d.outer->isMinimized() || d.outer->isMaximized())) d.outer->showNormal();
  MoveWindow(&wp->rcNormalPosition, TRUE);
  ShowWindow(static_cast<int>(wp->showCmd));
  return TRUE;
}

BOOL CWnd::IsZoomed() const {
  return impl_->outer != nullptr && impl_->IsTopLevel() && impl_->outer->isMaximized() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
  return impl_->outer != nullptr && impl_->IsTopLevel() && impl_->outer->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::BringWindowToTop() {
  if (impl_->outer == nullptr) return FALSE;
  Raise(impl_->outer);
  return TRUE;
}

BOOL CWnd::SetForegroundWindow() {
  if (impl_->outer == nullptr) return FALSE;
  Raise(impl_->outer);
  impl_->outer->activateWindow();
  // As a program that the user started brings its window forward: also out of a shown desktop.
  if (impl_->IsTopLevel()) AfxActivateAsUser(impl_->outer);
  return TRUE;
}

BOOL CWnd::ShowWindow(int cmd) {
  CWndImpl& d = *impl_;
  if (d.outer == nullptr) return FALSE;
  QWidget* w = d.outer;
  BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
  const bool show = cmd != SW_HIDE;
  if (show != (wasVisible != FALSE)) SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if (d.outer == nullptr) return wasVisible;
  if (!show) {
    w->hide();
    d.style &= ~WS_VISIBLE;
    d.NoteCoverChange();
    return wasVisible;
  }
  d.style |= WS_VISIBLE;
  if (!d.IsTopLevel()) {
    w->show();
    d.NoteCoverChange();
    return wasVisible;
  }
  // The window shows in the outer rectangle it was given, in the frame known before the map.
  if (!wasVisible) d.FitToFrame();
  // A window manager restores a window it is asked to activate, so a minimised show never asks.
  const bool minimise = cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE;
  const bool activate = !minimise && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE;
  w->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  switch (cmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      PlaceBeforeMinimisedShow(w);
      w->showMinimized();
      AfxIconifyWithoutWindowManager(w);
      break;
    case SW_SHOWMAXIMIZED:
      w->showMaximized();
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      w->showNormal();
      break;
    default:
      w->show();
      break;
  }
  if (activate) {
    Raise(w);
    w->activateWindow();
  }
  d.ReportGeometry();
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  return impl_->outer != nullptr && impl_->outer->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  if (impl_->outer == nullptr) return FALSE;
  BOOL wasDisabled = impl_->outer->isEnabled() ? FALSE : TRUE;
  if (enable) {
    EnableWindowAgain(impl_->outer, impl_->focusWhileDisabled);
    impl_->focusWhileDisabled = nullptr;
    impl_->style &= ~WS_DISABLED;
  } else {
    QWidget* focus = DisableWindowAlone(impl_->outer);
    if (focus != nullptr) impl_->focusWhileDisabled = focus;
    impl_->style |= WS_DISABLED;
  }
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  return impl_->outer != nullptr && impl_->outer->isEnabled() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  if (impl_->client == nullptr) return old;
  impl_->client->setFocus(Qt::OtherFocusReason);
  // As in Win32 the window's top-level window is activated when it is not, so the keys reach it.
  QWidget* window = impl_->client->window();
  if (window->isVisible() && window->isEnabled() && !window->isActiveWindow()) window->activateWindow();
  return old;
}

CWnd* CWnd::GetFocus() { return WndOfWidget(QApplication::focusWidget()); }

CWnd* CWnd::SetCapture() {
  CWnd* old = g_capture;
  g_capture = this;
  if (impl_->client != nullptr && impl_->client->isVisible()) impl_->client->grabMouse();
  return old;
}

CWnd* CWnd::GetCapture() {
  if (g_capture != nullptr && g_capture->m_hWnd == 0) g_capture = nullptr;
  return g_capture;
}

BOOL ReleaseCapture() {
  CWnd* old = CWnd::GetCapture();
  if (old == nullptr) return TRUE;
  CWndImpl* d = old->Impl();
  if (d->client != nullptr) d->client->releaseMouse();
  g_capture = nullptr;
  old->SendMessage(WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

CWnd* CWnd::GetActiveWindow() { return WndOfWidget(QApplication::activeWindow()); }
