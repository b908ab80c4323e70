/*
 * Keeps the drawing state of a Win32 device context and turns it into QPainter settings. The
 * setters for colours, modes and mapping change only the state s; it reaches Qt when a DcPainter
 * is made, which picks the target, opens or reuses a painter and applies the clip. On images the
 * painter stays open between calls, and a PainterState notes what it was last given, so that only
 * differences are set. A shared list of the DCs with open painters lets one DC close another's.
 * Clips are held in device pixels, not logical units.
 */
#include "platform/afx/dc.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/afx/bitmap_data.h"
#include "platform/afx/dc_impl.h"
#include "platform/afx/font_faces.h"
#include "platform/afx/screen.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

namespace {

CPen* StockPen(int i) { return static_cast<CPen*>(GetStockObject(i)); }
CBrush* StockBrush(int i) { return static_cast<CBrush*>(GetStockObject(i)); }
CFont* StockFont() { return static_cast<CFont*>(GetStockObject(SYSTEM_FONT)); }

// A memory DC starts with a 1 x 1 bitmap selected, as in Win32.
CBitmap* DefaultBitmap() {
  // Built on first use and shared by the memory DCs, so it must never be deleted by whoever gets
  // it back from SelectObject.
  static CBitmap* bitmap = [] {
    auto* b = new CBitmap;
    b->CreateBitmap(1, 1, 1, 32, nullptr);
    return b;
  }();
  return bitmap;
}

}  // namespace

// Alpha is dropped, as a COLORREF has none.
COLORREF ColorRefOf(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// The image to paint on, or nullptr when there is none: a window that is not custom drawn, an
// empty bitmap, or a page. DcPainter then falls back to the paint device, if one is set.
QImage* DcImpl::Image() const {
  switch (target) {
    case Target::Window:
      return wnd != nullptr && wnd->Impl()->customDrawn ? &wnd->Impl()->Pixels() : nullptr;
    case Target::Memory:
      return s.bitmap != nullptr && s.bitmap->data() != nullptr ? &s.bitmap->data()->Pixels() : nullptr;
    default:
      return nullptr;
  }
}

QSize DcImpl::DeviceSize() const {
  // A bitmap's size, without writing the black that its pixels may still be waiting for.
  if (target == Target::Memory && s.bitmap != nullptr && s.bitmap->data() != nullptr)
    return s.bitmap->data()->size();
  if (QImage* image = Image()) return image->size();
  if (device != nullptr) return QSize(device->width(), device->height());
  return QSize(0, 0);
}

// No value means unclipped, while an empty region means that nothing may be drawn; callers must
// keep the two apart.
std::optional<QRegion> DcImpl::EffectiveClip() const {
  if (deviceClip && s.clip) return deviceClip->intersected(*s.clip);
  if (deviceClip) return deviceClip;
  return s.clip;
}

// Device pixels per logical unit. A viewport extent of 200 over a window extent of 100 gives 2.0.
// A zero window extent counts as 1.0 to avoid the division, and extents of opposite sign give a
// negative scale, which mirrors the axis.
double DcImpl::ScaleX() const {
  if (s.mapMode == MM_TEXT || s.windowExt.width() == 0) return 1.0;
  return static_cast<double>(s.viewportExt.width()) / s.windowExt.width();
}

double DcImpl::ScaleY() const {
  if (s.mapMode == MM_TEXT || s.windowExt.height() == 0) return 1.0;
  return static_cast<double>(s.viewportExt.height()) / s.windowExt.height();
}

// The scaled offset is rounded before the viewport origin is added. With window origin 5, scale 2
// and viewport origin 10, x = 15 becomes (15 - 5) * 2 + 10 = 30.
QPoint DcImpl::ToDeviceScaled(int x, int y) const {
  return QPoint(static_cast<int>(std::lround((x - s.windowOrg.x()) * ScaleX())) + s.viewportOrg.x(),
                static_cast<int>(std::lround((y - s.windowOrg.y()) * ScaleY())) + s.viewportOrg.y());
}

QRect DcImpl::ToDevice(int l, int t, int r, int b) const {
  QPoint a = ToDevice(l, t);
  QPoint c = ToDevice(r, b);
  // A mirrored axis or swapped arguments can put the corners in reverse order, so they are sorted
  // first. The size is the plain difference, which leaves the right and bottom edges outside: 2 to
  // 5 covers pixels 2, 3 and 4.
  int left = std::min(a.x(), c.x()), right = std::max(a.x(), c.x());
  int top = std::min(a.y(), c.y()), bottom = std::max(a.y(), c.y());
  return QRect(left, top, right - left, bottom - top);
}

// The inverse of ToDeviceScaled: 30 in its example gives (30 - 10) / 2 + 5 = 15. A zero viewport
// extent makes the scale 0, which is replaced by 1 to keep the division defined.
QPoint DcImpl::ToLogical(QPoint d) const {
  double sx = ScaleX(), sy = ScaleY();
  return QPoint(
      static_cast<int>(std::lround((d.x() - s.viewportOrg.x()) / (sx == 0 ? 1 : sx))) + s.windowOrg.x(),
      static_cast<int>(std::lround((d.y() - s.viewportOrg.y()) / (sy == 0 ? 1 : sy))) + s.windowOrg.y());
}

const LOGFONT& DcImpl::LogFont() const {
  return s.font != nullptr && !s.font->IsEmpty() ? s.font->logFont() : DefaultLogFont();
}

// Fonts follow the mapping mode by scaling the LOGFONT before it becomes a QFont. The scales are
// taken without sign, so a mirrored axis does not turn the height's sign, which in a LOGFONT tells
// character height from cell height.
QFont DcImpl::DeviceFont() const {
  LOGFONT lf = LogFont();
  double sy = std::abs(ScaleY());
  if (sy != 1.0) {
    lf.lfHeight = static_cast<LONG>(std::lround(lf.lfHeight * sy));
    // A height of 0 would ask for the default size, so text scaled down to nothing gets the
    // smallest height instead: 12 at a scale of 0.01 rounds to 0 and becomes -1.
    if (lf.lfHeight == 0) lf.lfHeight = -1;
    lf.lfWidth = static_cast<LONG>(std::lround(lf.lfWidth * std::abs(ScaleX())));
  }
  QFont font = QFontOfLogFont(lf);
  if (device != nullptr) {
    // A page has its own resolution; the layer's sizes are pixels at 96 dpi
    // there too.
    font.setPixelSize(font.pixelSize());
  }
  return font;
}

namespace {

// The DCs whose painters are open, so that a DC about to paint on an image ends another's first:
// an image takes one painter at a time.
struct OpenPainters {
  std::mutex lock;
  // Not owned. A DC is listed from BeginPainting to EndPainting, and its destructor calls the
  // latter, so no entry outlives its DC.
  std::vector<DcImpl*> dcs;
};

OpenPainters& Open() {
  static auto* open = new OpenPainters;  // DCs may end after the application's statics
  return *open;
}

}  // namespace

void EndPaintersOn(const QImage* image) {
  // The matching DCs are gathered under the lock and ended after it is released: EndPainting takes
  // the same non-recursive mutex and erases from the same list, so calling it inside the loop
  // would deadlock.
  std::vector<DcImpl*> painting;
  {
    OpenPainters& open = Open();
    const std::lock_guard<std::mutex> hold(open.lock);
    for (DcImpl* dc : open.dcs) {
      if (dc->paintingOn == image) painting.push_back(dc);
    }
  }
  for (DcImpl* dc : painting) dc->EndPainting();
}

// Makes the kept painter active on the image, reusing it if it is already open there. Returns
// false when Qt cannot open it, and the DC is then left with no painter open and off the list.
bool DcImpl::BeginPainting(QImage& image) {
  if (paintingOn == &image && painter.isActive()) return true;
  EndPainting();
  // Must come before begin, which fails while another painter is active on the image.
  EndPaintersOn(&image);
  if (!painter.begin(&image)) return false;
  paintingOn = &image;
  // A newly begun painter has Qt's defaults, so what was noted for the previous one no longer
  // holds.
  applied = PainterState{};
  OpenPainters& open = Open();
  const std::lock_guard<std::mutex> hold(open.lock);
  open.dcs.push_back(this);
  return true;
}

// May be called at any time, also when nothing is open; the early return then spares the lock.
void DcImpl::EndPainting() {
  if (painter.isActive()) painter.end();
  if (paintingOn == nullptr) return;
  paintingOn = nullptr;
  OpenPainters& open = Open();
  const std::lock_guard<std::mutex> hold(open.lock);
  open.dcs.erase(std::remove(open.dcs.begin(), open.dcs.end(), this), open.dcs.end());
}

// Takes this DC off the shared list before its memory goes.
DcImpl::~DcImpl() { EndPainting(); }

// Chooses among three painters: one the caller already has open, whose state is saved first; the
// DC's kept one for an image; or a temporary one on the device. If none can be had, painter_ stays
// null and nothing is set up.
DcPainter::DcPainter(DcImpl& dc) : dc_(&dc) {
  if (dc.devicePainter != nullptr) {
    painter_ = dc.devicePainter;
    painter_->save();
    restore_ = true;
  } else if (QImage* image = dc.Image()) {
    if (!dc.BeginPainting(*image)) return;
    painter_ = &dc.painter;
    kept_ = &dc.applied;
  } else if (dc.device != nullptr) {
    own_.emplace(dc.device);
    painter_ = own_->isActive() ? &*own_ : nullptr;
  }
  if (painter_ == nullptr) return;
  // There is no record of what this painter was last given, so transform, antialiasing, clip and
  // background mode are set outright.
  if (kept_ == nullptr) {
    painter_->resetTransform();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    if (auto clip = dc.EffectiveClip()) {
      painter_->setClipRegion(*clip);
    } else {
      painter_->setClipping(false);
    }
    painter_->setBackgroundMode(Qt::TransparentMode);
    return;
  }
  // The kept painter: only what differs from what the last call left.
  PainterState& k = *kept_;
  if (k.transformed) {
    painter_->resetTransform();
    k.transformed = false;
  }
  if (k.mode != QPainter::CompositionMode_SourceOver) {
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    k.mode = QPainter::CompositionMode_SourceOver;
  }
  // Both parts of the clip are compared, since either can change between two calls. clipKnown is
  // false after SetClip or IntersectClip, which forces the DC's own clip back here.
  if (!k.clipKnown || k.clip != dc.s.clip || k.deviceClip != dc.deviceClip) {
    if (auto clip = dc.EffectiveClip()) {
      painter_->setClipRegion(*clip);
    } else {
      // No clip is the whole image's rectangle: the painter draws thin lines its fast way only
      // inside a clip rectangle, and pixel by pixel through its clipping otherwise.
      painter_->setClipRect(QRect(QPoint(0, 0), dc.paintingOn->size()));
    }
    k.clipKnown = true;
    k.clip = dc.s.clip;
    k.deviceClip = dc.deviceClip;
  }
  if (k.opaque) {
    painter_->setBackgroundMode(Qt::TransparentMode);
    k.opaque = false;
  }
}

// Makes the painter fill behind what it draws, if the DC's mode is OPAQUE. The constructor goes
// back to transparent, so this has to be asked for in each DcPainter that needs it.
void DcPainter::ShowBackground() {
  if (dc_->s.bkMode != OPAQUE) return;
  if (kept_ != nullptr && kept_->opaque && kept_->bkColor == dc_->s.bkColor) return;
  painter_->setBackground(QColorOf(dc_->s.bkColor));
  painter_->setBackgroundMode(Qt::OpaqueMode);
  if (kept_ != nullptr) {
    kept_->opaque = true;
    kept_->bkColor = dc_->s.bkColor;
  }
}

void DcPainter::SetMode(QPainter::CompositionMode mode) {
  if (kept_ != nullptr) {
    if (kept_->mode == mode) return;
    kept_->mode = mode;
  }
  painter_->setCompositionMode(mode);
}

void DcPainter::SetFont(const QFont& font) {
  if (kept_ != nullptr && kept_->font == font) return;
  painter_->setFont(font);
  if (kept_ != nullptr) kept_->font = font;
}

void DcPainter::SetClip(const QRegion& clip) {
  painter_->setClipRegion(clip);
  // The painter's clip no longer matches the DC's state, so the next DcPainter must set it again.
  if (kept_ != nullptr) kept_->clipKnown = false;
}

void DcPainter::IntersectClip(const QRect& rect) {
  // Without a clip there is nothing to intersect with, so the rectangle becomes the clip.
  painter_->setClipRect(rect, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  if (kept_ != nullptr) kept_->clipKnown = false;
}

// Moving the origin to (0, 0), turning and moving back keeps that point in place. Qt turns
// clockwise for positive degrees. The transform is marked so that the next DcPainter on a kept
// painter clears it.
void DcPainter::Rotate(QPoint origin, double degrees) {
  painter_->translate(origin);
  painter_->rotate(degrees);
  painter_->translate(-origin);
  if (kept_ != nullptr) kept_->transformed = true;
}

// Returns false for R2_NOP, where the caller has nothing to draw; the painter's mode is then left
// as it was. R2_COPYPEN has no case of its own and keeps the SourceOver set at the start.
bool DcPainter::SetRasterOp(int rop2) {
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop2) {
    case R2_NOP:
      return false;
    case R2_XORPEN:
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case R2_NOTXORPEN:
      mode = QPainter::RasterOp_NotSourceXorDestination;
      break;
    case R2_NOT:
      mode = QPainter::RasterOp_NotDestination;
      break;
    case R2_MASKPEN:
      mode = QPainter::RasterOp_SourceAndDestination;
      break;
    case R2_MERGEPEN:
      mode = QPainter::RasterOp_SourceOrDestination;
      break;
    case R2_NOTCOPYPEN:
      mode = QPainter::RasterOp_NotSource;
      break;
    case R2_NOTMASKPEN:
      mode = QPainter::RasterOp_NotSourceOrNotDestination;
      break;
    case R2_NOTMERGEPEN:
      mode = QPainter::RasterOp_NotSourceAndNotDestination;
      break;
    case R2_MASKPENNOT:
      mode = QPainter::RasterOp_SourceAndNotDestination;
      break;
    case R2_MASKNOTPEN:
      mode = QPainter::RasterOp_NotSourceAndDestination;
      break;
    case R2_MERGENOTPEN:
      mode = QPainter::RasterOp_NotSourceOrDestination;
      break;
    case R2_MERGEPENNOT:
      mode = QPainter::RasterOp_SourceOrNotDestination;
      break;
    default:
      break;
  }
  SetMode(mode);
  return true;
}

// Maps the block operations that combine only source and destination. Those that need a brush or
// no source, such as PATCOPY or BLACKNESS, return false and leave mode untouched, so the caller
// must handle them itself.
bool CompositionOfRop3(DWORD rop, QPainter::CompositionMode* mode) {
  switch (rop) {
    case SRCCOPY:
      *mode = QPainter::CompositionMode_Source;
      return true;
    case SRCINVERT:
      *mode = QPainter::RasterOp_SourceXorDestination;
      return true;
    case SRCAND:
      *mode = QPainter::RasterOp_SourceAndDestination;
      return true;
    case SRCPAINT:
      *mode = QPainter::RasterOp_SourceOrDestination;
      return true;
    case NOTSRCCOPY:
      *mode = QPainter::RasterOp_NotSource;
      return true;
    case SRCERASE:
      *mode = QPainter::RasterOp_SourceAndNotDestination;
      return true;
    case NOTSRCERASE:
      *mode = QPainter::RasterOp_NotSourceAndNotDestination;
      return true;
    case MERGEPAINT:
      *mode = QPainter::RasterOp_NotSourceOrDestination;
      return true;
    default:
      return false;
  }
}

CDC::CDC() : impl_(std::make_unique<DcImpl>()) {
  // Stock objects are selected from the start, so the first SelectObject has an old one to return.
  impl_->s.pen = StockPen(BLACK_PEN);
  impl_->s.brush = StockBrush(WHITE_BRUSH);
  impl_->s.font = StockFont();
}

CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC*) {
  impl_->target = DcImpl::Target::Memory;
  impl_->s.bitmap = DefaultBitmap();
  return TRUE;
}

// The painter is closed before the bitmap is let go, so that it does not stay open on an image the
// DC no longer holds.
BOOL CDC::DeleteDC() {
  impl_->EndPainting();
  impl_->target = DcImpl::Target::None;
  impl_->s.bitmap = nullptr;
  return TRUE;
}

// Selecting nullptr changes nothing and returns the current pen; brushes and fonts behave alike.
CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = impl_->s.pen;
  if (pen != nullptr) impl_->s.pen = pen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = impl_->s.brush;
  if (brush != nullptr) impl_->s.brush = brush;
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* old = impl_->s.font;
  if (font != nullptr) impl_->s.font = font;
  return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // Only a memory DC takes a bitmap, and an empty one is refused; nullptr here means that the
  // selection did not change.
  if (impl_->target != DcImpl::Target::Memory || bitmap == nullptr || bitmap->IsEmpty()) return nullptr;
  CBitmap* old = impl_->s.bitmap;
  // The painter stays with the bitmap it was open on no longer than the bitmap is selected.
  if (bitmap != old) impl_->EndPainting();
  impl_->s.bitmap = bitmap;
  return old;
}

// Finds the overload by the object's real type. A null object matches no cast and gives nullptr. A
// region becomes the clip, and as only its rectangle is kept there is no old region to return.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (auto* pen = dynamic_cast<CPen*>(object)) return SelectObject(pen);
  if (auto* brush = dynamic_cast<CBrush*>(object)) return SelectObject(brush);
  if (auto* font = dynamic_cast<CFont*>(object)) return SelectObject(font);
  if (auto* bitmap = dynamic_cast<CBitmap*>(object)) return SelectObject(bitmap);
  if (auto* region = dynamic_cast<CRgn*>(object)) {
    SelectClipRgn(region);
    return nullptr;
  }
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

CPen* CDC::GetCurrentPen() const { return impl_->s.pen; }
CFont* CDC::GetCurrentFont() const { return impl_->s.font; }

// Copies s only: the selected objects are saved as pointers and must still exist at RestoreDC.
// Target, device clip and painter are not part of it.
int CDC::SaveDC() {
  impl_->saved.push_back(impl_->s);
  return static_cast<int>(impl_->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  int count = static_cast<int>(impl_->saved.size());
  // Levels count from 1, and negative values count back from the last. With three saved, -1 gives
  // 3 + -1 + 1 = 3, and entry 2 is restored. That level and those above it are dropped, so
  // RestoreDC(1) empties the stack. 0 is refused.
  int level = saved < 0 ? count + saved + 1 : saved;
  if (level < 1 || level > count) return FALSE;
  impl_->s = impl_->saved[static_cast<std::size_t>(level - 1)];
  impl_->saved.resize(static_cast<std::size_t>(level - 1));
  return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(impl_->s.textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(impl_->s.bkColor, color); }
COLORREF CDC::GetBkColor() const { return impl_->s.bkColor; }
int CDC::SetBkMode(int mode) { return std::exchange(impl_->s.bkMode, mode); }
int CDC::SetROP2(int mode) { return std::exchange(impl_->s.rop2, mode); }
UINT CDC::SetTextAlign(UINT align) { return std::exchange(impl_->s.textAlign, align); }

int CDC::SetMapMode(int mode) {
  int old = impl_->s.mapMode;
  impl_->s.mapMode = mode;
  // The extents go back to 1 x 1, so a later change to a scalable mode starts at scale 1 and not
  // at old extents.
  if (mode == MM_TEXT) {
    impl_->s.windowExt = QSize(1, 1);
    impl_->s.viewportExt = QSize(1, 1);
  }
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  QPoint old = std::exchange(impl_->s.windowOrg, QPoint(x, y));
  return CPoint(old.x(), old.y());
}

CPoint CDC::SetViewportOrg(int x, int y) {
  QPoint old = std::exchange(impl_->s.viewportOrg, QPoint(x, y));
  return CPoint(old.x(), old.y());
}

CSize CDC::SetWindowExt(int cx, int cy) {
  QSize old = impl_->s.windowExt;
  // Only the scalable modes take extents.
  if (impl_->s.mapMode == MM_ANISOTROPIC || impl_->s.mapMode == MM_ISOTROPIC)
    impl_->s.windowExt = QSize(cx, cy);
  return CSize(old.width(), old.height());
}

CSize CDC::SetViewportExt(int cx, int cy) {
  QSize old = impl_->s.viewportExt;
  if (impl_->s.mapMode == MM_ANISOTROPIC || impl_->s.mapMode == MM_ISOTROPIC)
    impl_->s.viewportExt = QSize(cx, cy);
  return CSize(old.width(), old.height());
}

void CDC::LPtoDP(POINT* points, int count) const {
  for (int i = 0; i < count; ++i) {
    QPoint d = impl_->ToDevice(points[i].x, points[i].y);
    points[i] = POINT{d.x(), d.y()};
  }
}

// Reads the rectangle as two consecutive points, its corners. Unlike ToDevice for a rectangle,
// this does not sort them, so a mirrored axis leaves left greater than right.
void CDC::LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  // Converted to device pixels now, so later changes of origin or extent do not move the clip.
  QRegion r(impl_->ToDevice(left, top, right, bottom));
  impl_->s.clip = impl_->s.clip ? impl_->s.clip->intersected(r) : r;
  return impl_->s.clip->isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(const RECT* rect) {
  return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::SelectClipRgn(CRgn* region) {
  // IsEmpty tells whether the region was created, not whether it has an area. An uncreated region
  // removes the clip, while a created one of zero size hides everything and gives NULLREGION.
  if (region == nullptr || region->IsEmpty()) {
    impl_->s.clip.reset();
    return SIMPLEREGION;
  }
  const RECT& r = region->rect();
  // The region's rectangle is taken as device pixels, with no mapping, unlike in
  // IntersectClipRect.
  impl_->s.clip = QRegion(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  return impl_->s.clip->isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::GetClipBox(RECT* rect) const {
  QRect box(QPoint(0, 0), impl_->DeviceSize());
  if (auto clip = impl_->EffectiveClip()) box = box.intersected(clip->boundingRect());
  QPoint a = impl_->ToLogical(box.topLeft());
  // The far corner is built from the size because QRect's bottomRight lies one pixel inside: a 100
  // x 50 box at 0, 0 ends at 99, 49 there, but at 100, 50 here.
  QPoint b = impl_->ToLogical(box.topLeft() + QPoint(box.width(), box.height()));
  *rect = RECT{a.x(), a.y(), b.x(), b.y()};
  return box.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::GetDeviceCaps(int index) const {
  // When set, this callback answers for every index, and nothing below is used.
  if (impl_->deviceCaps) return impl_->deviceCaps(index);
  SIZE screen = AfxScreenSize();
  QSize size = impl_->device != nullptr ? impl_->DeviceSize() : QSize(screen.cx, screen.cy);
  int dpiX = impl_->device != nullptr ? impl_->device->logicalDpiX() : 96;
  int dpiY = impl_->device != nullptr ? impl_->device->logicalDpiY() : 96;
  switch (index) {
    case LOGPIXELSX:
      return dpiX;
    case LOGPIXELSY:
      return dpiY;
    case HORZRES:
    case PHYSICALWIDTH:
      return size.width();
    case VERTRES:
    case PHYSICALHEIGHT:
      return size.height();
    case HORZSIZE:
      // Pixels to millimetres, at 25.4 to the inch: 1920 pixels at 96 dpi give 508.
      return static_cast<int>(std::lround(size.width() * 25.4 / dpiX));
    case VERTSIZE:
      return static_cast<int>(std::lround(size.height() * 25.4 / dpiY));
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      // Win32's answer for devices with more than 8 bits per pixel.
      return -1;
    default:
      return 0;
  }
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  created_ = true;
  rect_ = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect) {
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Clears only the flag; the rectangle keeps its old values until the region is created again.
BOOL CRgn::DeleteObject() {
  BOOL had = created_ ? TRUE : FALSE;
  created_ = false;
  return had;
}

// Points the DC at a page. With an open painter, drawing goes through it; without one, each
// DcPainter opens its own on the device. Neither pointer is owned here, so both must outlive the
// drawing.
void AttachPaintDevice(CDC* dc, QPaintDevice* device, QPainter* openPainter) {
  DcImpl& d = *dc->Impl();
  d.target = DcImpl::Target::Device;
  d.device = device;
  d.devicePainter = openPainter;
}
