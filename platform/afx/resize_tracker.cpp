/*
 * Sizes a window by watching the mouse events of the whole application. AfxTrackResize only starts
 * a tracker, which then lives on its own and deletes itself when the drag ends or the window is
 * gone. The window is kept by handle and looked up at each mouse event, since it may be destroyed
 * during the drag.
 */
#include "platform/afx/resize_tracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>

namespace {

class ResizeTracker : public QObject {
 public:
  // The travel counts from the press, not from where the pointer is by the time sizing starts.
  ResizeTracker(CWnd* wnd, UINT wmsz, POINT start) : hwnd_(wnd->m_hWnd), wmsz_(wmsz), start_(start.x, start.y) {
    wnd->GetWindowRect(&startRect_);
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress) {
      return false;
    }
    CWnd* wnd = CWnd::FromHandle(hwnd_);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (wnd != nullptr && type == QEvent::MouseMove) Follow(wnd, mouse->globalPosition().toPoint() - start_);
    // A move without the left button held ends the drag too, in case the release was never seen
    // here.
    if (wnd == nullptr || type == QEvent::MouseButtonRelease || !(mouse->buttons() & Qt::LeftButton)) {
      QCoreApplication::instance()->removeEventFilter(this);
      // The filter is still running, so the object cannot be deleted on the spot.
      deleteLater();
    }
    return true;
  }

 private:
  void Follow(CWnd* wnd, QPoint travel) {
    // Starts from the first rectangle each time, so corrections made by WM_SIZING do not add up.
    RECT r = startRect_;
    if (wmsz_ == WMSZ_LEFT || wmsz_ == WMSZ_TOPLEFT || wmsz_ == WMSZ_BOTTOMLEFT) r.left += travel.x();
    if (wmsz_ == WMSZ_RIGHT || wmsz_ == WMSZ_TOPRIGHT || wmsz_ == WMSZ_BOTTOMRIGHT) r.right += travel.x();
    if (wmsz_ == WMSZ_TOP || wmsz_ == WMSZ_TOPLEFT || wmsz_ == WMSZ_TOPRIGHT) r.top += travel.y();
    if (wmsz_ == WMSZ_BOTTOM || wmsz_ == WMSZ_BOTTOMLEFT || wmsz_ == WMSZ_BOTTOMRIGHT) r.bottom += travel.y();
    // A window is never dragged inside out: the moving edge stops a pixel from the other.
    if (r.right - r.left < 1) {
      // The edge still at its start stays fixed: with left at 100, a right edge dragged to 50 ends
      // at 101.
      if (r.left == startRect_.left) r.right = r.left + 1; else r.left = r.right - 1;
    }
    if (r.bottom - r.top < 1) {
      if (r.top == startRect_.top) r.bottom = r.top + 1; else r.top = r.bottom - 1;
    }
    wnd->SendMessage(WM_SIZING, wmsz_, reinterpret_cast<LPARAM>(&r));
    // The WM_SIZING handler may have destroyed the window, so the handle is looked up again.
    if (CWnd::FromHandle(hwnd_) == wnd) wnd->MoveWindow(&r);
  }

  HWND hwnd_;
  UINT wmsz_;
  QPoint start_;
  RECT startRect_{};
};

}  // namespace

void AfxTrackResize(CWnd* wnd, UINT wmsz, POINT start) {
  if (wnd != nullptr && wnd->m_hWnd != 0) new ResizeTracker(wnd, wmsz, start);
}
