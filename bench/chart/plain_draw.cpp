/*
 * Captures what is drawn on a CDC as a flat list of steps and paints that list again with one
 * QPainter. The CDC draws on a paint device whose engine puts down no pixels: updateState gathers
 * the painter's state, and each drawing call first records the state that changed, then its own
 * shape. ReplayOn walks the list in order for the image and the window alike. Steps hold only
 * differences in state, so the list makes sense only from its beginning, and BeginRecording
 * empties it and resets the engine's state together.
 */
#include "bench/chart/plain_draw.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <variant>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/dc_impl.h"

namespace {

struct Line {
  QLineF line;
};
struct Polyline {
  QPolygonF points;
  bool fill;  // a polygon filled with the brush (and outlined with the pen), else a pen's line
};
struct Rects {
  QRectF rect;
};
struct Oval {
  QRectF rect;
};
struct Path {
  QPainterPath path;
};
// A text's line is laid out at its first replay and kept, as the layer keeps the texts it shaped.
struct Text {
  QPointF baseline;
  QString text;
  struct LaidOut {
    QTextLayout layout;
    qreal ascent;
  };
  // Mutable because the replay sees its steps as const. The layout uses the font in force at the
  // first replay, which stays right later since every replay runs the same steps in the same
  // order.
  mutable std::unique_ptr<LaidOut> laidOut;
};
struct Blit {
  QRectF target;
  QImage image;
  QRectF source;
};
struct PenChange {
  QPen pen;
};
struct BrushChange {
  QBrush brush;
};
struct FontChange {
  QFont font;
};
struct ClipChange {
  // Empty means no clipping, which differs from an empty region, where nothing would be drawn.
  std::optional<QRegion> clip;
};
struct ModeChange {
  QPainter::CompositionMode mode;
};

using Step = std::variant<Line, Polyline, Rects, Oval, Path, Text, Blit, PenChange, BrushChange, FontChange,
                          ClipChange, ModeChange>;

// A painter's state: the one drawn with as the layer set it, and the one last recorded.
struct Recorded {
  // Pen and brush start as ReplayOn sets them before its first step, so a first drawing that uses
  // neither needs no change recorded.
  QPen pen{Qt::NoPen};
  QBrush brush{Qt::NoBrush};
  QFont font;
  std::optional<QRegion> clip;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};

bool IsSingleLine(const QPainterPath& path) {
  return path.elementCount() == 2 && path.elementAt(0).isMoveTo() && path.elementAt(1).isLineTo();
}

class RecordingEngine final : public QPaintEngine {
 public:
  // Claiming all features keeps QPainter from turning calls it thinks unsupported into other ones
  // before they arrive here.
  explicit RecordingEngine(std::vector<Step>* steps) : QPaintEngine(AllFeatures), steps_(steps) {}

  // Each drawing call of the layer's DC begins a painter of its own, which starts with the
  // painter's defaults and reports no change to what is set equal to them.
  bool begin(QPaintDevice*) override {
    // Only now_ goes back to the defaults. recorded_ stays, because the replay is one painter
    // running across all of these short-lived ones. The font is kept since drawTextItem sets it
    // from each text.
    now_ = Recorded{QPen(), QBrush(), now_.font, std::nullopt, QPainter::CompositionMode_SourceOver};
    return true;
  }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen) now_.pen = state.pen();
    if (dirty & DirtyBrush) now_.brush = state.brush();
    if (dirty & DirtyFont) now_.font = state.font();
    if (dirty & DirtyCompositionMode) now_.mode = state.compositionMode();
    if (dirty & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
      // Cleared first, so that a clip that was switched off leaves no clip behind. A clip path is
      // flattened to a polygon with whole-number points.
      now_.clip.reset();
      if (state.isClipEnabled() && state.clipOperation() != Qt::NoClip) {
        now_.clip =
            (dirty & DirtyClipPath) ? QRegion(state.clipPath().toFillPolygon().toPolygon()) : state.clipRegion();
      }
    }
  }

  void drawLines(const QLineF* lines, int count) override {
    // One state check serves the whole batch: five lines under a new pen give one PenChange and
    // five Line steps.
    Record();
    for (int i = 0; i < count; ++i) steps_->push_back(Line{lines[i]});
  }
  void drawLines(const QLine* lines, int count) override {
    Record();
    for (int i = 0; i < count; ++i) steps_->push_back(Line{QLineF(lines[i])});
  }
  void drawRects(const QRectF* rects, int count) override {
    Record();
    for (int i = 0; i < count; ++i) steps_->push_back(Rects{rects[i]});
  }
  void drawRects(const QRect* rects, int count) override {
    Record();
    for (int i = 0; i < count; ++i) steps_->push_back(Rects{QRectF(rects[i])});
  }
  void drawEllipse(const QRectF& r) override {
    Record();
    steps_->push_back(Oval{r});
  }
  void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    Record();
    // The points are copied, as the caller's array need not outlive the call.
    steps_->push_back(Polyline{QPolygonF(QList<QPointF>(points, points + count)), mode != PolylineMode});
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    Record();
    QPolygonF poly;
    for (int i = 0; i < count; ++i) poly << QPointF(points[i]);
    steps_->push_back(Polyline{poly, mode != PolylineMode});
  }
  void drawPath(const QPainterPath& path) override {
    Record();
    // A one-segment path is a line, as a plain program draws it.
    if (IsSingleLine(path) && now_.brush.style() == Qt::NoBrush) {
      steps_->push_back(Line{QLineF(path.elementAt(0), path.elementAt(1))});
    } else {
      steps_->push_back(Path{path});
    }
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // Taken before Record, so that the FontChange stands ahead of the text that needs it.
    now_.font = item.font();
    Record();
    steps_->push_back(Text{p, item.text()});
  }
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
    Record();
    // Converted to an image so that pixmaps and images replay through the same step.
    steps_->push_back(Blit{r, pixmap.toImage(), source});
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
    Record();
    steps_->push_back(Blit{r, image, source});
  }

  // Both states must be reset together: a leftover in recorded_ would suppress a change that the
  // new list needs.
  void Restart() { now_ = recorded_ = Recorded{}; }

 private:
  // The state a drawing is made with, recorded where it differs from what was recorded last.
  void Record() {
    // Each assignment inside the braces updates recorded_ and passes the same value to the step.
    // Pens red, red, blue over three drawings give two PenChange steps, and a pen set but replaced
    // before anything is drawn gives none.
    if (now_.pen != recorded_.pen) steps_->push_back(PenChange{recorded_.pen = now_.pen});
    if (now_.brush != recorded_.brush) steps_->push_back(BrushChange{recorded_.brush = now_.brush});
    if (now_.font != recorded_.font) steps_->push_back(FontChange{recorded_.font = now_.font});
    if (now_.mode != recorded_.mode) steps_->push_back(ModeChange{recorded_.mode = now_.mode});
    if (now_.clip != recorded_.clip) steps_->push_back(ClipChange{recorded_.clip = now_.clip});
  }

  // Not owned; it points at the list in PlainDrawing::Impl.
  std::vector<Step>* steps_;
  Recorded now_;       // the painter's
  Recorded recorded_;  // the replay's
};

class RecordingDevice final : public QPaintDevice {
 public:
  RecordingDevice(int width, int height, std::vector<Step>* steps)
      : width_(width), height_(height), engine_(steps) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  void Restart() { engine_.Restart(); }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return width_;
      case PdmHeight: return height_;
      // Millimetres at 96 dots per inch, 25.4 / 96 in whole numbers: 1000 pixels give 264, 750
      // give 198.
      case PdmWidthMM: return width_ * 254 / 960;
      case PdmHeightMM: return height_ * 254 / 960;
      case PdmNumColors: return 0;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      // The ratio of 1 in Qt's fixed-point form, so it must agree with the case above.
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int width_;
  int height_;
  // Mutable because paintEngine is const but has to hand out an engine that can be changed.
  mutable RecordingEngine engine_;
};

// One line in the font, never wrapped, left to right, as the painter's drawText lays it out.
std::unique_ptr<Text::LaidOut> LayOut(const QString& text, const QFont& font) {
  auto laidOut = std::make_unique<Text::LaidOut>();
  QTextLayout& layout = laidOut->layout;
  layout.setText(text);
  layout.setFont(font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  // Keeps the shaped glyphs after the layout ends, so later replays need not shape the text again.
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  laidOut->ascent = line.ascent();
  return laidOut;
}

}  // namespace

// The device holds a pointer to steps, and the CDC draws on the device. Members are destroyed in
// reverse order, so a CDC still open goes before the device, and the device before the list.
struct PlainDrawing::Impl {
  // The image is not filled here or before a replay, so a recording has to cover every pixel
  // itself for a comparison to mean anything.
  Impl(int width, int height) : device(width, height, &steps), image(width, height, QImage::Format_RGB32) {}
  std::vector<Step> steps;
  RecordingDevice device;
  std::unique_ptr<CDC> dc;
  QImage image;
};

PlainDrawing::PlainDrawing(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
PlainDrawing::~PlainDrawing() = default;

// The returned CDC stays owned by this object and is valid until EndRecording or the next
// BeginRecording.
CDC* PlainDrawing::BeginRecording() {
  impl_->steps.clear();
  impl_->device.Restart();
  impl_->dc = std::make_unique<CDC>();
  AttachPaintDevice(impl_->dc.get(), &impl_->device, nullptr);
  return impl_->dc.get();
}

// Destroys the CDC but keeps the steps; a second call does nothing.
void PlainDrawing::EndRecording() { impl_->dc.reset(); }

// Counts state changes as well as shapes.
std::size_t PlainDrawing::Size() const { return impl_->steps.size(); }

unsigned PlainDrawing::Replay() {
  ReplayOn(impl_->image);
  // The pixel must lie inside the image, so the drawing has to be wider than 500 and taller than
  // 100.
  return impl_->image.pixel(500, 100);
}

std::size_t PlainDrawing::PixelsDifferentFrom(CDC& dc) const {
  const QImage& mine = impl_->image;
  const QImage* theirs = dc.Impl()->Image();
  // With no image or another size every pixel counts as different: 750,000 for 1000 x 750.
  if (theirs == nullptr || theirs->size() != mine.size()) return static_cast<std::size_t>(mine.width()) * mine.height();
  std::size_t differing = 0;
  for (int y = 0; y < mine.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(mine.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(theirs->constScanLine(y));
    // The mask drops the top byte, which carries no colour here: 0xFF102030 and 0x00102030 count
    // as equal.
    for (int x = 0; x < mine.width(); ++x) differing += (a[x] & 0xFFFFFFu) != (b[x] & 0xFFFFFFu);
  }
  return differing;
}

void PlainDrawing::ReplayOn(QPaintDevice& device) {
  QPainter p(&device);
  // A new QPainter has a black pen, which would outline shapes recorded without a PenChange.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::NoBrush);
  for (const Step& step : impl_->steps) {
    std::visit(
        [&p, &device](const auto& s) {
          using T = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<T, Line>) {
            p.drawLine(s.line);
          } else if constexpr (std::is_same_v<T, Polyline>) {
            if (s.fill) {
              p.drawPolygon(s.points);
            } else {
              p.drawPolyline(s.points);
            }
          } else if constexpr (std::is_same_v<T, Rects>) {
            p.drawRect(s.rect);
          } else if constexpr (std::is_same_v<T, Oval>) {
            p.drawEllipse(s.rect);
          } else if constexpr (std::is_same_v<T, Path>) {
            p.drawPath(s.path);
          } else if constexpr (std::is_same_v<T, Text>) {
            if (!s.laidOut) s.laidOut = LayOut(s.text, p.font());
            // The layout is placed by its top, the recorded point is on the baseline: baseline 100
            // with ascent 12 draws at 88.
            s.laidOut->layout.draw(&p, QPointF(s.baseline.x(), s.baseline.y() - s.laidOut->ascent));
          } else if constexpr (std::is_same_v<T, Blit>) {
            p.drawImage(s.target, s.image, s.source);
          } else if constexpr (std::is_same_v<T, PenChange>) {
            p.setPen(s.pen);
          } else if constexpr (std::is_same_v<T, BrushChange>) {
            p.setBrush(s.brush);
          } else if constexpr (std::is_same_v<T, FontChange>) {
            p.setFont(s.font);
          } else if constexpr (std::is_same_v<T, ClipChange>) {
            // No clip is the device's rectangle, as a painter restored to before its clip has it: the
            // painter draws thin lines its fast way only inside a clip rectangle, and pixel by
            // pixel with its clip turned off.
            if (s.clip) {
              p.setClipRegion(*s.clip);
            } else {
              p.setClipRect(QRect(0, 0, device.width(), device.height()));
            }
          } else if constexpr (std::is_same_v<T, ModeChange>) {
            p.setCompositionMode(s.mode);
          }
        },
        step);
  }
}

namespace {

// A window that draws the plain drawing whenever it is painted.
class PlainWindow final : public QWidget {
 public:
  // Both references belong to the caller and must outlive the window.
  PlainWindow(PlainDrawing& drawing, int& paints) : drawing_(drawing), paints_(paints) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    drawing_.ReplayOn(*this);
    ++paints_;
  }

 private:
  PlainDrawing& drawing_;
  int& paints_;
};

}  // namespace

bool OpenPaintAndClosePlainWindow(PlainDrawing& drawing) {
  int paints = 0;
  // Qt deletes the window after its close. That happens inside RunQtEventLoop below, while paints
  // is still in scope.
  auto* window = new PlainWindow(drawing, paints);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->resize(1000, 750);
  window->show();
  QCoreApplication::processEvents();  // its exposure, which paints it
  window->close();
  RunQtEventLoop();
  // Zero means the window was never exposed, and more than one means it was repainted; either
  // would spoil the measurement.
  return paints == 1;
}

void RunQtEventLoop() {
  QCoreApplication::processEvents();
  // processEvents leaves deferred deletions alone, so they are sent explicitly; nullptr covers
  // every receiver.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
