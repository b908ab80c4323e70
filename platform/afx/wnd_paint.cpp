/*
 * Tracks which part of a window needs painting, and scrolls it. A window that is not custom drawn
 * leaves this to its Qt widget. A custom-drawn one keeps its contents in an image and what is out
 * of date in a region: invalidating and scrolling add to that region and call NoteNeedsPaint, and
 * UpdateWindow sends WM_PAINT at once and then empties it.
 */
#include <QPainter>
#include <QWidget>

#include "platform/afx/dc.h"
#include "platform/afx/dc_impl.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

namespace {

// A RECT's right and bottom edges lie just outside it: {10, 20, 30, 25} becomes 20 wide and 5
// high.
QRect QRectOf(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
  CWndImpl& d = *impl_;
  if (d.client == nullptr) return;
  if (!d.customDrawn) {
    if (rect) {
      d.client->update(QRectOf(*rect));
    } else {
      d.client->update();
    }
    return;
  }
  QRect all(QPoint(0, 0), d.image.size());
  QRect r = rect ? QRectOf(*rect).intersected(all) : all;
  if (r.isEmpty()) return;
  d.invalid += r;
  // The flag stays set through later calls without erase, until ValidateRect finds the region
  // empty.
  if (erase) d.erase = true;
  NoteNeedsPaint(this);
}

void CWnd::ValidateRect(const RECT* rect) {
  CWndImpl& d = *impl_;
  if (rect) {
    d.invalid -= QRectOf(*rect);
  } else {
    d.invalid = QRegion();
  }
  if (d.invalid.isEmpty()) d.erase = false;
}

void CWnd::UpdateWindow() {
  if (m_hWnd == 0 || impl_->invalid.isEmpty() || impl_->outer == nullptr || !impl_->outer->isVisible())
    return;
  SendMessage(WM_PAINT);
  // Emptied even when the handler validated nothing, or the same area would count as invalid
  // again.
  ValidateRect(nullptr);
}

void CWnd::ScrollWindow(int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
  CWndImpl& d = *impl_;
  if (d.client == nullptr) return;
  if (!scrollRect) {
    // The children move with the contents.
    for (QObject* o : d.client->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow()) w->move(w->pos() + QPoint(dx, dy));
    }
  }
  if (!d.customDrawn) {
    d.client->scroll(dx, dy);
    return;
  }
  QRect all(QPoint(0, 0), d.image.size());
  QRect area = scrollRect ? QRectOf(*scrollRect).intersected(all) : all;
  QRect clip = clipRect ? QRectOf(*clipRect).intersected(all) : all;
  if (area.isEmpty() || clip.isEmpty()) return;
  // Qt allows one active painter on an image, and another is opened on these pixels below.
  EndPaintersOn(&d.image.Pixels());
  // Source and target overlap, so the pixels are drawn from a copy.
  QImage moved = d.image.Pixels().copy(area);
  QRect target = area.translated(dx, dy).intersected(clip);
  {
    QPainter p(&d.image.Pixels());
    p.setClipRect(target);
    p.drawImage(area.topLeft() + QPoint(dx, dy), moved);
  }
  // What was invalid moves along; what the move uncovered becomes invalid.
  QRegion insideArea = d.invalid.intersected(area);
  d.invalid = (d.invalid - QRegion(area)) + insideArea.translated(dx, dy).intersected(area);
  // A 100 by 100 area scrolled by dy = -10 has its target in rows 0 to 89, so rows 90 to 99 are
  // uncovered.
  QRegion uncovered = QRegion(area.intersected(clip)) - QRegion(target);
  if (!uncovered.isEmpty()) {
    d.invalid += uncovered;
    d.erase = true;
  }
  if (!d.invalid.isEmpty()) NoteNeedsPaint(this);
  d.Show(QRegion(area.united(target)));
}

CDC* CWnd::GetDC() { return new CClientDC(this); }

CDC* CWnd::GetWindowDC() { return new CWindowDC(this); }

int CWnd::ReleaseDC(CDC* dc) {
  delete dc;
  return 1;
}
