// The Qt side of a CDC (inside platform/ only): its target, state, its painter
// and the set-up that applies the state to one drawing call.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/afx/dc.h"

struct DcState {
  CPen* pen = nullptr;
  CBrush* brush = nullptr;
  CFont* font = nullptr;
  CBitmap* bitmap = nullptr;
  CRgn* region = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = TA_LEFT | TA_TOP;
  int mapMode = MM_TEXT;
  QPoint windowOrg{0, 0};
  QPoint viewportOrg{0, 0};
  QSize windowExt{1, 1};
  QSize viewportExt{1, 1};
  std::optional<QRegion> clip;  // the application's clip, device coordinates
  QPoint position{0, 0};        // current position, logical
};

// What a DC's own painter holds now, so that a call sets only what differs from what it needs.
struct PainterState {
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  bool transformed = false;
  bool clipKnown = false;  // the two clips below are the painter's
  std::optional<QRegion> clip;
  std::optional<QRegion> deviceClip;
  bool opaque = false;  // the painter's background mode; its colour below
  COLORREF bkColor = 0;
  std::optional<QFont> font;
};

struct DcImpl {
  ~DcImpl();
  enum class Target { None, Window, Memory, Device };
  Target target = Target::None;
  CWnd* wnd = nullptr;
  QPaintDevice* device = nullptr;     // Target::Device (a page)
  QPainter* devicePainter = nullptr;  // a painter kept open on the page, when there is one
  std::optional<QRegion> deviceClip;  // what the device allows (the update region of a paint DC)
  std::function<int(int)> deviceCaps;  // a device's own capabilities (a printer's page), when it has them
  DcState s;
  std::vector<DcState> saved;
  // The DC's painter on its image (window backing image or selected bitmap), open from the first
  // drawing call to the DC's end, unless another DC paints on the same image meanwhile or the
  // image goes: beginning and ending a painter costs more than most drawing calls.
  QPainter painter;
  const QImage* paintingOn = nullptr;
  PainterState applied;
  // The painter's pens and brush made last from the selected GDI ones, by what they were made
  // from: the same ones serve every call until that changes.
  struct MadePen {
    COLORREF color = 0;
    int width = 0;  // none made yet
    int style = 0;
    QPen pen;
  };
  MadePen pens[2];  // a styled pen's gaps, and the pen itself
  MadePen textPen;
  struct MadeBrush {
    bool known = false;
    COLORREF color = 0;
    bool hatched = false;
    int hatch = 0;
    QBrush brush;
  };
  MadeBrush brush;

  // The image drawn on (window backing image or selected bitmap), nullptr for a
  // page.
  QImage* Image() const;
  QSize DeviceSize() const;
  // The device clip combined with the application's.
  std::optional<QRegion> EffectiveClip() const;
  // Most calls draw in plain pixels (MM_TEXT): their mapping is two additions, made here.
  QPoint ToDevice(int x, int y) const {
    if (s.mapMode != MM_TEXT) return ToDeviceScaled(x, y);
    return QPoint(x - s.windowOrg.x() + s.viewportOrg.x(), y - s.windowOrg.y() + s.viewportOrg.y());
  }
  QPoint ToDevice(QPoint p) const { return ToDevice(p.x(), p.y()); }
  QPoint ToDeviceScaled(int x, int y) const;
  QRect ToDevice(int l, int t, int r,
                 int b) const;  // normalised, right/bottom exclusive as size
  QPoint ToLogical(QPoint device) const;
  double ScaleX() const;
  double ScaleY() const;
  // The font to draw with at device size.
  QFont DeviceFont() const;
  const LOGFONT& LogFont() const;
  // Marks device pixels changed, so the window shows them: the rectangle round all that a window
  // DC drew. The window's image holds the pixels, so showing some that did not change costs only
  // their copy, while a region of every small rectangle drawn grows slower to add to with each.
  void Touch(const QRect& rect) {
    if (CollectsTouches()) touched |= rect;
  }
  // Only a window DC other than a paint DC shows what it drew by what it touched (a paint DC shows
  // its whole update region): the other DCs need not work out what a call touched.
  bool CollectsTouches() const { return target == Target::Window && !deviceClip; }
  QRect touched;
  // The DC's painter open on image; false when it cannot begin.
  bool BeginPainting(QImage& image);
  void EndPainting();
};

// One drawing call's painter with the DC's clip, no background, a plain
// composition, no transformation and no antialiasing.
class DcPainter {
 public:
  explicit DcPainter(DcImpl& dc);
  ~DcPainter() {
    if (restore_) painter_->restore();
  }
  bool ok() const { return painter_ != nullptr; }
  QPainter& operator*() { return *painter_; }
  QPainter* operator->() { return painter_; }
  // Sets the composition mode of a Win32 line/fill raster operation; false for
  // R2_NOP. The plain copy, that nearly every call draws with, is settled here.
  bool SetRop2(int rop2) {
    if (rop2 != R2_COPYPEN) return SetRasterOp(rop2);
    SetMode(QPainter::CompositionMode_SourceOver);
    return true;
  }
  // What a call changes beyond pens, brushes and fonts goes through these, so
  // that the next call on a kept painter knows to set it back.
  void SetMode(QPainter::CompositionMode mode);
  void SetFont(const QFont& font);
  void SetClip(const QRegion& clip);
  void IntersectClip(const QRect& rect);
  void Rotate(QPoint origin, double degrees);
  // In an opaque DC, what the background shows through: the painter's own
  // background behind a text's letters, a styled pen's gaps and a hatched
  // brush's. Other calls draw with none: the painter takes a slower way for
  // everything while it has one.
  void ShowBackground();

 private:
  bool SetRasterOp(int rop2);  // every other operation
  DcImpl* dc_ = nullptr;
  QPainter* painter_ = nullptr;
  PainterState* kept_ = nullptr;  // the DC's own painter's state, when that is the painter
  std::optional<QPainter> own_;
  bool restore_ = false;
};

// Ends the painters of DCs open on an image: before it is replaced, dropped or
// changed by other means than a DC's painter.
void EndPaintersOn(const QImage* image);
// The composition mode of a block transfer's raster operation; false for one
// that is not kept.
bool CompositionOfRop3(DWORD rop, QPainter::CompositionMode* mode);
// The device DC a window DC draws on: set the target and show what was drawn
// when done.
void BeginWindowDc(CDC* dc, CWnd* wnd);
void EndWindowDc(CDC* dc);
// A page (printer) as a DC's device, with an open painter when the device needs
// one.
void AttachPaintDevice(CDC* dc, QPaintDevice* device, QPainter* openPainter);
inline QColor QColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF ColorRefOf(QRgb rgb);
