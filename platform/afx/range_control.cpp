/*
 * Draws a slider with two thumbs and turns mouse drags into range notifications. The Qt widget
 * holds the limits, both values and the colours; the CRangeCtrl methods look it up from the
 * window, and without it the getters give 0 and the setters do nothing. A press or drag goes from
 * pixel to value, stops at the other thumb, and is told to the parent. Changes made by the program
 * repaint the widget but send no notification. Both paths keep minimum <= lower <= upper <=
 * maximum.
 */
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/afx/common_controls.h"
#include "platform/afx/control_impl.h"
#include "platform/afx/sys_colors.h"

namespace {

QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A groove with two thumbs; the band between them in the range colour. The mouse drags the
// nearer thumb; each step it makes is an RCN_CHANGE, with RCN_MOUSEDOWN/MOVE/UP around it.
class RangeWidget final : public QWidget {
 public:
  explicit RangeWidget(CRangeCtrl* owner) : owner_(owner) { setMinimumSize(20, 12); }
  int minimum = 0;
  int maximum = 100;
  int lower = 0;
  int upper = 100;
  COLORREF back = GetSysColor(COLOR_BTNFACE);
  COLORREF band = RGB(0, 0, 128);

  static constexpr int kThumb = 8;

  // The x of the centre of a value's thumb. The track is one thumb narrower than the widget, so
  // the thumbs at both ends stay whole: at width 108 and range 0 to 100, value 0 lies at 4 and 100
  // at 104. A span of at least 1 keeps an empty range from dividing by zero.
  int XOf(int value) const {
    const int span = std::max(1, maximum - minimum);
    return kThumb / 2 + static_cast<int>(static_cast<long long>(value - minimum) * (width() - kThumb) / span);
  }
  // The inverse of XOf, clamped so that a drag past an end gives the limit. At width 108 and range
  // 0 to 100, x 54 gives 50. At width 58 each pixel is worth 2, so a drag passes over the odd
  // values.
  int ValueAt(int x) const {
    const int track = std::max(1, width() - kThumb);
    const long long v = minimum + static_cast<long long>(x - kThumb / 2) * (maximum - minimum) / track;
    return static_cast<int>(std::clamp<long long>(v, minimum, maximum));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ColorOf(back));
    const int mid = height() / 2;
    const QColor dark = ColorOf(GetSysColor(COLOR_BTNSHADOW));
    const QColor light = ColorOf(GetSysColor(COLOR_BTNHIGHLIGHT));
    p.fillRect(QRect(kThumb / 2, mid - 2, width() - kThumb, 4), ColorOf(GetSysColor(COLOR_WINDOW)));
    p.setPen(dark);
    p.drawRect(QRect(kThumb / 2, mid - 2, width() - kThumb - 1, 3));
    // The band is left out while the control is disabled; the groove and thumbs stay.
    if (isEnabled()) p.fillRect(QRect(XOf(lower), mid - 1, XOf(upper) - XOf(lower), 3), ColorOf(band));
    for (int value : {lower, upper}) {
      const QRect thumb(XOf(value) - kThumb / 2, 1, kThumb, height() - 2);
      p.fillRect(thumb, ColorOf(GetSysColor(COLOR_BTNFACE)));
      p.setPen(light);
      p.drawLine(thumb.topLeft(), thumb.topRight());
      p.drawLine(thumb.topLeft(), thumb.bottomLeft());
      p.setPen(dark);
      p.drawLine(thumb.bottomLeft(), thumb.bottomRight());
      p.drawLine(thumb.topRight(), thumb.bottomRight());
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int x = event->position().toPoint().x();
    // The nearer thumb; between coinciding thumbs the side of the click decides.
    const int dl = std::abs(x - XOf(lower));
    const int du = std::abs(x - XOf(upper));
    // MoveTo does not let the thumbs cross, so with both at 40 only the lower one can go left and
    // only the upper one right. A click midway between separate thumbs takes the upper one.
    dragging_ = dl < du || (dl == du && x < XOf(lower)) ? 1 : 2;
    // Sent before the thumb jumps to the pointer, so the parent still gets the values from before
    // the press.
    Tell(RCN_MOUSEDOWN, event);
    MoveTo(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (dragging_ == 0) return;
    // Moves first, so that RCN_MOUSEMOVE carries the new values; it is sent even when the value
    // stayed the same.
    MoveTo(event);
    Tell(RCN_MOUSEMOVE, event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (dragging_ == 0) return;
    dragging_ = 0;
    Tell(RCN_MOUSEUP, event);
  }

 private:
  // Brings the dragged thumb to the pointer, no further than the other thumb: with 20 and 60,
  // dragging the lower one to 75 leaves it at 60. An unchanged value ends here without RCN_CHANGE.
  void MoveTo(QMouseEvent* event) {
    const int v = ValueAt(event->position().toPoint().x());
    int& target = dragging_ == 1 ? lower : upper;
    const int next = dragging_ == 1 ? std::min(v, upper) : std::max(v, lower);
    if (next == target) return;
    target = next;
    update();
    Tell(RCN_CHANGE, event);
  }
  void Tell(UINT code, QMouseEvent* event) {
    NMRANGE nm{};
    nm.lower = lower;
    nm.upper = upper;
    const QPoint p = event->position().toPoint();
    nm.pt = POINT{p.x(), p.y()};
    AfxNotifyParent(owner_, &nm.hdr, code);
  }

  CRangeCtrl* owner_;
  int dragging_ = 0;  // 1 the lower thumb, 2 the upper one
};

// The cast gives nullptr for a widget of another type, which is why the callers test the result.
RangeWidget* Range(const CRangeCtrl* c) { return dynamic_cast<RangeWidget*>(ControlWidget<QWidget>(c)); }

}  // namespace

BOOL CRangeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return AfxCreateControl(this, new RangeWidget(this), "", style, rect, parent, id) ? TRUE : FALSE;
}

// A maximum below the minimum is raised to it. The lower value is clamped first and the upper one
// against the result, which keeps their order: 20 and 80 in a new range of 50 to 60 become 50 and
// 60.
void CRangeCtrl::SetRange(int minimum, int maximum) {
  if (RangeWidget* r = Range(this)) {
    r->minimum = minimum;
    r->maximum = std::max(minimum, maximum);
    r->lower = std::clamp(r->lower, r->minimum, r->maximum);
    r->upper = std::clamp(r->upper, r->lower, r->maximum);
    r->update();
  }
}

int CRangeCtrl::GetMin() const {
  RangeWidget* r = Range(this);
  return r != nullptr ? r->minimum : 0;
}

int CRangeCtrl::GetMax() const {
  RangeWidget* r = Range(this);
  return r != nullptr ? r->maximum : 0;
}

// The upper value is the limit, so the order of calls matters: to go from 10 and 20 to 50 and 60,
// set the upper value first, or the lower one stops at 20.
void CRangeCtrl::SetLowerValue(int value) {
  if (RangeWidget* r = Range(this)) {
    r->lower = std::clamp(value, r->minimum, r->upper);
    r->update();
  }
}

void CRangeCtrl::SetUpperValue(int value) {
  if (RangeWidget* r = Range(this)) {
    r->upper = std::clamp(value, r->lower, r->maximum);
    r->update();
  }
}

int CRangeCtrl::GetLowerValue() const {
  RangeWidget* r = Range(this);
  return r != nullptr ? r->lower : 0;
}

int CRangeCtrl::GetUpperValue() const {
  RangeWidget* r = Range(this);
  return r != nullptr ? r->upper : 0;
}

void CRangeCtrl::SetBackColor(COLORREF color) {
  if (RangeWidget* r = Range(this)) {
    r->back = color;
    r->update();
  }
}

void CRangeCtrl::SetRangeColor(COLORREF color) {
  if (RangeWidget* r = Range(this)) {
    r->band = color;
    r->update();
  }
}
