// Scrolling the pixels of a DC's surface in place, as the lists that repaint only the row that
// comes into view do.
#include "platform/afx/dc.h"
#include "platform/afx/dc_impl.h"

BOOL CDC::ScrollDC(int dx, int dy, const RECT* scrollRect, const RECT* clipRect, CRgn* updateRgn, RECT* updateRect) {
  DcImpl& d = *impl_;
  QImage* image = d.Image();
  if (image == nullptr) return FALSE;
  const QRect all(QPoint(0, 0), image->size());
  auto device = [&](const RECT* r) {
    return r != nullptr ? d.ToDevice(r->left, r->top, r->right, r->bottom).intersected(all) : all;
  };
  const QRect area = device(scrollRect);
  const QRect clip = device(clipRect);
  // The offset in device pixels: a scaled mapping scales the move as it scales the rectangles.
  const QPoint shift = d.ToDevice(dx, dy) - d.ToDevice(0, 0);
  const QRect target = area.translated(shift).intersected(clip);
  if (!area.isEmpty() && !target.isEmpty()) {
    const QImage moved = image->copy(area);
    DcPainter p(d);
    if (!p.ok()) return FALSE;
    p.IntersectClip(target);
    p->drawImage(area.topLeft() + shift, moved);
    d.Touch(target);
  }
  // What the move left behind: a rectangle for a move along one axis, its bounds for a diagonal.
  const QRect uncovered = (QRegion(area.intersected(clip)) - QRegion(target)).boundingRect();
  RECT logical{};
  if (!uncovered.isEmpty()) {
    const QPoint topLeft = d.ToLogical(uncovered.topLeft());
    const QPoint bottomRight = d.ToLogical(uncovered.topLeft() + QPoint(uncovered.width(), uncovered.height()));
    logical = RECT{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
  }
  if (updateRect != nullptr) *updateRect = logical;
  if (updateRgn != nullptr) updateRgn->CreateRectRgnIndirect(&logical);
  return TRUE;
}
