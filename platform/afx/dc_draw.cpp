#include <QPainterPath>
#include <cmath>

#include "platform/afx/bitmap_data.h"
#include "platform/afx/dc.h"
#include "platform/afx/dc_impl.h"

namespace {

// Win32's dash patterns of 1-pixel pens, in pixels.
QList<qreal> DashesOf(int style) {
  switch (style) {
    case PS_DASH:
      return {18, 6};
    case PS_DOT:
      return {3, 3};
    case PS_DASHDOT:
      return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

bool IsStyled(int style) { return style >= PS_DASH && style <= PS_DASHDOTDOT; }

bool HasPen(const DcState& s) { return s.pen != nullptr && !s.pen->IsEmpty() && s.pen->style() != PS_NULL; }
bool HasBrush(const DcState& s) {
  return s.brush != nullptr && !s.brush->IsEmpty() && s.brush->style() != BS_NULL;
}

COLORREF RopColor(int rop2, COLORREF c) {
  if (rop2 == R2_BLACK) return 0;
  if (rop2 == R2_WHITE) return 0xFFFFFF;
  return c;
}

// The painter's pen for the selected one in a colour, dashed or not. The DC keeps the one made
// last of each kind: a chart draws hundreds of lines with one pen, and making a pen for each
// costs more than drawing a short line, while the painter takes back the pen it has at once.
const QPen& QPenOf(DcImpl& d, COLORREF color, bool dashes) {
  const CPen& pen = *d.s.pen;
  const int width =
      pen.width() <= 1 ? 1 : std::max(1, static_cast<int>(std::lround(pen.width() * std::abs(d.ScaleX()))));
  const COLORREF drawn = RopColor(d.s.rop2, color);
  const int style = dashes && IsStyled(pen.style()) ? pen.style() : PS_SOLID;
  DcImpl::MadePen& made = d.pens[dashes ? 1 : 0];
  if (made.width == width && made.color == drawn && made.style == style) return made.pen;
  QPen p(QColorOf(drawn));
  p.setWidth(width);
  // A 1-pixel pen is the painter's thin line, whatever the scale.
  p.setCosmetic(width == 1);
  p.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  p.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  if (style != PS_SOLID) {
    QList<qreal> pattern = DashesOf(style);
    for (qreal& v : pattern) v /= width;
    p.setDashPattern(pattern);
  }
  made = DcImpl::MadePen{drawn, width, style, p};
  return made.pen;
}

// The painter's brush for a GDI brush, kept as the pens are.
const QBrush& QBrushOf(DcImpl& d, const CBrush& brush, int rop2, DcPainter& p) {
  const COLORREF color = RopColor(rop2, brush.color());
  const bool hatched = brush.style() == BS_HATCHED;
  if (hatched) p.ShowBackground();
  DcImpl::MadeBrush& made = d.brush;
  if (made.known && made.color == color && made.hatched == hatched && (!hatched || made.hatch == brush.hatch()))
    return made.brush;
  static const Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                          Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  const int h = brush.hatch();
  const Qt::BrushStyle style = !hatched ? Qt::SolidPattern : h >= 0 && h < 6 ? kHatch[h] : Qt::SolidPattern;
  made = DcImpl::MadeBrush{true, color, hatched, h, QBrush(QColorOf(color), style)};
  return made.brush;
}

// Strokes with the selected pen what draw draws; in opaque mode the gaps of a thin styled pen
// take the background colour first, as in Win32. Copied, that colour needs no background of the
// painter's under the dashes again: the painter keeps its own line drawing, which a background
// of its own would turn into a far slower one, and leaves the same pixels.
// Lines take no brush: their calls leave the painter's as it is.
template <class Draw>
void StrokeLines(DcImpl& d, DcPainter& p, Draw draw) {
  if (!HasPen(d.s)) return;
  const bool styled = IsStyled(d.s.pen->style());
  const bool gaps = styled && d.s.bkMode == OPAQUE && d.s.pen->width() <= 1;
  if (styled && !(gaps && d.s.rop2 == R2_COPYPEN)) p.ShowBackground();
  if (gaps) {
    p->setPen(QPenOf(d, d.s.bkColor, false));
    draw();
  }
  p->setPen(QPenOf(d, d.s.pen->color(), true));
  draw();
}

// Outlines would fill with the painter's brush: they stroke with none.
template <class Draw>
void StrokeWith(DcImpl& d, DcPainter& p, Draw draw) {
  if (!HasPen(d.s)) return;
  p->setBrush(Qt::NoBrush);
  StrokeLines(d, p, draw);
}

void Stroke(DcImpl& d, DcPainter& p, const QPainterPath& path) {
  StrokeWith(d, p, [&] { p->drawPath(path); });
}

// A thin pen's lines need no path: the painter's own line, polyline and outline
// leave the same pixels (the end point out, as Win32's lines do) at a fraction
// of the cost. A wide pen's round caps and joins come from the path.
bool IsThin(const DcState& s) { return s.pen->width() <= 1; }

// The points in device coordinates.
QPolygon DevicePolygon(DcImpl& d, const POINT* points, int count) {
  QPolygon poly(count);
  for (int i = 0; i < count; ++i) poly[i] = d.ToDevice(points[i].x, points[i].y);
  return poly;
}

QPainterPath PolylinePath(const QPolygon& points, bool closed) {
  // A stroked path leaves out its end point, as Win32's lines do.
  QPainterPath path;
  if (points.isEmpty()) return path;
  path.moveTo(points[0]);
  for (int i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  if (closed) path.closeSubpath();
  return path;
}

// A fill of all of a bitmap nothing has written yet, without a clip: its colour is written alone,
// instead of over the bitmap's black.
bool FillsFreshBitmap(DcImpl& d, const QRect& r, COLORREF color) {
  if (d.target != DcImpl::Target::Memory || d.s.bitmap == nullptr || d.EffectiveClip()) return false;
  BitmapData* data = d.s.bitmap->data();
  return data != nullptr && r.contains(QRect(QPoint(0, 0), data->size())) &&
         data->FillUnwritten(QColorOf(color).rgb());
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) {
  QPoint old = std::exchange(impl_->s.position, QPoint(x, y));
  return CPoint(old.x(), old.y());
}

CPoint CDC::GetCurrentPosition() const { return CPoint(impl_->s.position.x(), impl_->s.position.y()); }

BOOL CDC::LineTo(int x, int y) {
  DcImpl& d = *impl_;
  QPoint a = d.ToDevice(d.s.position);
  QPoint b = d.ToDevice(x, y);
  d.s.position = QPoint(x, y);
  if (a == b || !HasPen(d.s)) return TRUE;
  DcPainter p(d);
  if (!p.ok() || !p.SetRop2(d.s.rop2)) return TRUE;
  if (IsThin(d.s)) {
    StrokeLines(d, p, [&] { p->drawLine(a, b); });
  } else {
    Stroke(d, p, PolylinePath(QPolygon({a, b}), false));
  }
  if (d.CollectsTouches()) {
    const int w = d.s.pen->width();
    d.Touch(QRect(a, b).normalized().adjusted(-w, -w, w, w));
  }
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  DcImpl& d = *impl_;
  if (count < 2) return FALSE;
  QPolygon poly = DevicePolygon(d, points, count);
  DcPainter p(d);
  if (!p.ok() || !p.SetRop2(d.s.rop2)) return TRUE;
  if (IsThin(d.s)) {
    StrokeLines(d, p, [&] { p->drawPolyline(poly); });
  } else {
    Stroke(d, p, PolylinePath(poly, false));
  }
  if (d.CollectsTouches()) d.Touch(poly.boundingRect().adjusted(-8, -8, 8, 8));
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  DcImpl& d = *impl_;
  if (count < 2) return FALSE;
  QPolygon poly = DevicePolygon(d, points, count);
  DcPainter p(d);
  if (!p.ok() || !p.SetRop2(d.s.rop2)) return TRUE;
  if (HasBrush(d.s)) {
    p->setPen(Qt::NoPen);
    p->setBrush(QBrushOf(d, *d.s.brush, d.s.rop2, p));
    p->drawPolygon(poly, Qt::OddEvenFill);
  }
  if (HasPen(d.s) && IsThin(d.s)) {
    StrokeWith(d, p, [&] { p->drawPolygon(poly); });
  } else {
    Stroke(d, p, PolylinePath(poly, true));
  }
  if (d.CollectsTouches()) d.Touch(poly.boundingRect().adjusted(-8, -8, 8, 8));
  return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(left, top, right, bottom);
  if (r.isEmpty()) return TRUE;
  DcPainter p(d);
  if (!p.ok() || !p.SetRop2(d.s.rop2)) return TRUE;
  const bool pen = HasPen(d.s);
  if (HasBrush(d.s)) {
    // The outline takes the outer pixels; the brush fills what lies inside
    // them.
    QRect inside = pen ? r.adjusted(1, 1, -1, -1) : r;
    if (!inside.isEmpty()) p->fillRect(inside, QBrushOf(d, *d.s.brush, d.s.rop2, p));
  }
  if (pen) {
    if (r.width() == 1 || r.height() == 1) {
      p->setPen(Qt::NoPen);
      p->fillRect(r, QColorOf(RopColor(d.s.rop2, d.s.pen->color())));
    } else if (IsThin(d.s)) {
      StrokeWith(d, p, [&] { p->drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1)); });
    } else {
      QPainterPath path;
      path.addRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
      Stroke(d, p, path);
    }
  }
  d.Touch(r);
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(left, top, right, bottom);
  if (r.width() < 2 || r.height() < 2) return TRUE;
  DcPainter p(d);
  if (!p.ok() || !p.SetRop2(d.s.rop2)) return TRUE;
  QPainterPath path;
  path.addEllipse(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
  if (HasBrush(d.s)) {
    p->setPen(Qt::NoPen);
    p->setBrush(QBrushOf(d, *d.s.brush, d.s.rop2, p));
    p->drawPath(path);
  }
  Stroke(d, p, path);
  d.Touch(r);
  return TRUE;
}

namespace {

// The parametric angle (degrees, counter-clockwise from 3 o'clock) of the
// radial through a point.
double RadialAngle(const QRect& r, QPoint p) {
  double cx = r.left() + r.width() / 2.0, cy = r.top() + r.height() / 2.0;
  double rx = std::max(1.0, r.width() / 2.0), ry = std::max(1.0, r.height() / 2.0);
  return std::atan2(-(p.y() - cy) / ry, (p.x() - cx) / rx) * 180.0 / M_PI;
}

QPainterPath ArcPath(const QRect& r, QPoint start, QPoint end, bool pie) {
  double a = RadialAngle(r, start);
  double b = RadialAngle(r, end);
  double span = b - a;
  if (span <= 0) span += 360.0;
  QRectF box(r.left(), r.top(), r.width() - 1, r.height() - 1);
  QPainterPath path;
  if (pie) {
    path.moveTo(box.center());
    path.arcTo(box, a, span);
    path.closeSubpath();
  } else {
    path.arcMoveTo(box, a);
    path.arcTo(box, a, span);
  }
  return path;
}

}  // namespace

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(x1, y1, x2, y2);
  if (r.width() < 2 || r.height() < 2) return TRUE;
  DcPainter p(d);
  if (!p.ok() || !p.SetRop2(d.s.rop2)) return TRUE;
  QPainterPath path = ArcPath(r, d.ToDevice(x3, y3), d.ToDevice(x4, y4), true);
  if (HasBrush(d.s)) {
    p->setPen(Qt::NoPen);
    p->setBrush(QBrushOf(d, *d.s.brush, d.s.rop2, p));
    p->drawPath(path);
  }
  Stroke(d, p, path);
  d.Touch(r);
  return TRUE;
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(rect->left, rect->top, rect->right, rect->bottom);
  if (r.isEmpty() || brush == nullptr || brush->IsEmpty() || brush->style() == BS_NULL) return;
  if (brush->style() == BS_SOLID && FillsFreshBitmap(d, r, brush->color())) return;
  DcPainter p(d);
  if (!p.ok()) return;
  // A fill is a pattern copy: the line raster operation does not apply.
  p->fillRect(r, QBrushOf(d, *brush, R2_COPYPEN, p));
  d.Touch(r);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  // Like Win32's form of it, this leaves the colour as the background colour.
  SetBkColor(color);
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(rect->left, rect->top, rect->right, rect->bottom);
  if (r.isEmpty() || FillsFreshBitmap(d, r, color)) return;
  DcPainter p(d);
  if (!p.ok()) return;
  p->fillRect(r, QColorOf(color));
  d.Touch(r);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
  if (brush == nullptr) return;
  CRect r(rect);
  if (r.IsRectEmpty()) return;
  RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                  {r.left, r.bottom - 1, r.right, r.bottom},
                  {r.left, r.top, r.left + 1, r.bottom},
                  {r.right - 1, r.top, r.right, r.bottom}};
  for (const RECT& e : edges) FillRect(&e, brush);
}

void CDC::InvertRect(const RECT* rect) {
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(rect->left, rect->top, rect->right, rect->bottom);
  if (r.isEmpty()) return;
  DcPainter p(d);
  if (!p.ok()) return;
  p.SetMode(QPainter::RasterOp_NotDestination);
  p->fillRect(r, Qt::black);
  d.Touch(r);
}

void CDC::DrawFocusRect(const RECT* rect) {
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(rect->left, rect->top, rect->right, rect->bottom);
  if (r.width() < 1 || r.height() < 1) return;
  DcPainter p(d);
  if (!p.ok()) return;
  // A dotted outline inverted every other pixel: drawing it twice removes it.
  p.SetMode(QPainter::RasterOp_SourceXorDestination);
  p->setPen(Qt::NoPen);
  auto dot = [&](int x, int y) { p->fillRect(QRect(x, y, 1, 1), Qt::white); };
  int right = r.left() + r.width() - 1, bottom = r.top() + r.height() - 1;
  for (int x = r.left(); x <= right; x += 2) {
    dot(x, r.top());
    if (bottom != r.top()) dot(x, bottom);
  }
  for (int y = r.top() + 2; y < bottom; y += 2) {
    dot(r.left(), y);
    if (right != r.left()) dot(right, y);
  }
  d.Touch(r);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  DcImpl& d = *impl_;
  QPoint p = d.ToDevice(x, y);
  QImage* image = d.Image();
  if (image != nullptr) {
    if (!image->rect().contains(p)) return static_cast<COLORREF>(-1);
    auto clip = d.EffectiveClip();
    if (clip && !clip->contains(p)) return static_cast<COLORREF>(-1);
    image->setPixel(p, QColorOf(color).rgb());
  } else {
    DcPainter painter(d);
    if (!painter.ok()) return static_cast<COLORREF>(-1);
    painter->fillRect(QRect(p, QSize(1, 1)), QColorOf(color));
  }
  d.Touch(QRect(p, QSize(1, 1)));
  return color;
}

COLORREF CDC::GetPixel(int x, int y) const {
  QPoint p = impl_->ToDevice(x, y);
  QImage* image = impl_->Image();
  if (image == nullptr || !image->rect().contains(p)) return static_cast<COLORREF>(-1);
  return ColorRefOf(image->pixel(p));
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  DcImpl& d = *impl_;
  QRect r = d.ToDevice(x, y, x + width, y + height);
  if (r.isEmpty()) return TRUE;
  DcPainter p(d);
  if (!p.ok()) return FALSE;
  QBrush brush = HasBrush(d.s) ? QBrushOf(d, *d.s.brush, d.s.rop2, p) : QBrush(Qt::black);
  switch (rop) {
    case PATCOPY:
      p.SetMode(QPainter::CompositionMode_Source);
      break;
    case PATINVERT:
      p.SetMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case DSTINVERT:
      p.SetMode(QPainter::RasterOp_NotDestination);
      brush = QBrush(Qt::black);
      break;
    case BLACKNESS:
      brush = QBrush(Qt::black);
      break;
    case WHITENESS:
      brush = QBrush(Qt::white);
      break;
    default:
      return FALSE;
  }
  p->fillRect(r, brush);
  d.Touch(r);
  return TRUE;
}

namespace {

// The source pixels of a block transfer, in the source DC's device coordinates.
QImage SourcePixels(CDC* source, int x, int y, int width, int height) {
  if (source == nullptr) return QImage();
  DcImpl& s = *source->Impl();
  QImage* image = s.Image();
  if (image == nullptr) return QImage();
  QRect r = s.ToDevice(x, y, x + width, y + height);
  return image->copy(r);
}

}  // namespace

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
  if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS) {
    return PatBlt(x, y, width, height, rop);
  }
  return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
  DcImpl& d = *impl_;
  QPainter::CompositionMode mode;
  if (!CompositionOfRop3(rop, &mode)) return FALSE;
  const QImage* from = source != nullptr ? source->Impl()->Image() : nullptr;
  if (from == nullptr) return FALSE;
  const QRect sourceRect = source->Impl()->ToDevice(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight);
  QRect r = d.ToDevice(x, y, x + width, y + height);
  // A copy of another image's pixels inside it, one for one (a picture drawn aside and shown),
  // is drawn from them straight; the source's own image, a part outside it (black) or a stretch
  // goes through a copy of the part.
  const bool straight = from != d.Image() && from->rect().contains(sourceRect) && sourceRect.size() == r.size();
  QImage pixels = straight ? QImage() : SourcePixels(source, xSrc, ySrc, srcWidth, srcHeight);
  if (!straight && pixels.isNull()) return FALSE;
  if (r.isEmpty()) return TRUE;
  DcPainter p(d);
  if (!p.ok()) return FALSE;
  p.SetMode(mode);
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (straight) {
    p->drawImage(r, *from, sourceRect);
  } else {
    p->drawImage(r, pixels);
  }
  d.Touch(r);
  return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparent) {
  DcImpl& d = *impl_;
  QImage pixels = SourcePixels(source, xSrc, ySrc, srcWidth, srcHeight);
  if (pixels.isNull()) return FALSE;
  QImage masked = pixels.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = QColorOf(transparent).rgb() & 0x00FFFFFFu;
  for (int row = 0; row < masked.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
    for (int col = 0; col < masked.width(); ++col) {
      if ((line[col] & 0x00FFFFFFu) == key) line[col] = 0;
    }
  }
  QRect r = d.ToDevice(x, y, x + width, y + height);
  if (r.isEmpty()) return TRUE;
  DcPainter p(d);
  if (!p.ok()) return FALSE;
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->drawImage(r, masked);
  d.Touch(r);
  return TRUE;
}
