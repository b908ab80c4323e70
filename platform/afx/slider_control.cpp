/*
 * Gives a Qt slider the behaviour of a trackbar. Create builds the widget and connects its
 * signals, user actions go to the parent as scroll messages through Notify, and WindowProc maps
 * incoming TBM_ messages onto the public methods. Range, position and step sizes live in the Qt
 * widget alone, so the methods look it up on each call and answer 0 or do nothing when there is
 * none. Setting the range or position from code blocks the widget's signals meanwhile.
 */
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "platform/afx/common_controls.h"
#include "platform/afx/control_impl.h"

namespace {

QSlider* Slider(const CSliderCtrl* c) { return ControlWidget<QSlider>(c); }

// Tells the parent what the user did, as a trackbar does: the action's code, and TB_ENDTRACK once
// the action is over.
void Notify(CSliderCtrl* c, UINT code, int pos) {
  CWnd* parent = c->GetParent();
  if (parent == nullptr) return;
  // The orientation picks the message, and lParam carries the slider's handle so that a parent
  // with several sliders can tell them apart.
  const UINT message = (c->GetStyle() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  // Only the two thumb codes carry a position, cut to 16 bits: 70000 would arrive as 4464. For the
  // other codes the word is 0 and the parent asks GetPos.
  const WORD p = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos) : 0;
  parent->SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), p), static_cast<LPARAM>(c->m_hWnd));
}

// Steps that raise the value are "down" or "bottom" in trackbar terms. What is neither a step nor
// a jump, such as a drag's SliderMove, counts as tracking.
UINT SliderCodeOfAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return TB_TOP;
    case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
    default: return TB_THUMBTRACK;
  }
}

}  // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* slider = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setPageStep(20);
  slider->setSingleStep(1);
  if (style & TBS_NOTICKS) {
    slider->setTickPosition(QSlider::NoTicks);
  } else {
    // TBS_BOTH wins over TBS_TOP; with neither, the ticks go below.
    slider->setTickPosition((style & TBS_BOTH)  ? QSlider::TicksBothSides
                            : (style & TBS_TOP) ? QSlider::TicksAbove
                                                : QSlider::TicksBelow);
    slider->setTickInterval((style & TBS_AUTOTICKS) ? 1 : 0);
  }
  if (!AfxCreateControl(this, slider, "", style, rect, parent, id)) return FALSE;
  // The slider is also the context object, so the connection ends when the widget does.
  QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [this, slider](int action) {
    if (action == QAbstractSlider::SliderNoAction) return;
    // The position moves first, so the parent reads the new one.
    {
      // Qt emits actionTriggered after moving sliderPosition but before value follows. On a page
      // step of 20 from 40, value() would still give 40 here while sliderPosition() is 60.
      QSignalBlocker block(slider);
      slider->setValue(slider->sliderPosition());
    }
    const UINT code = SliderCodeOfAction(action);
    Notify(this, code, slider->value());
    // A step or jump is over at once, so its end follows directly. A drag goes on until
    // sliderReleased below reports the final position and the end.
    if (code != TB_THUMBTRACK) Notify(this, TB_ENDTRACK, slider->value());
  });
  QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [this, slider] {
    Notify(this, TB_THUMBPOSITION, slider->value());
    Notify(this, TB_ENDTRACK, slider->value());
  });
  return TRUE;
}

// A maximum below the minimum is raised to it: SetRange(50, 10) gives 50 to 50. Qt moves a
// position outside the new range to the nearest end.
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL) {
  if (QSlider* s = Slider(this)) {
    QSignalBlocker block(s);
    s->setRange(minimum, std::max(minimum, maximum));
  }
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
  minimum = GetRangeMin();
  maximum = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const {
  QSlider* s = Slider(this);
  return s != nullptr ? s->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
  QSlider* s = Slider(this);
  return s != nullptr ? s->maximum() : 0;
}

// A minimum above the current maximum takes the maximum along: on 0 to 100, SetRangeMin(120)
// leaves 120 to 120.
void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SetRange(minimum, GetRangeMax(), redraw); }

// The minimum stays put here: on 10 to 100, SetRangeMax(5) leaves 10 to 10.
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SetRange(GetRangeMin(), maximum, redraw); }

void CSliderCtrl::SetPos(int pos) {
  if (QSlider* s = Slider(this)) {
    QSignalBlocker block(s);
    s->setValue(pos);
  }
}

int CSliderCtrl::GetPos() const {
  QSlider* s = Slider(this);
  return s != nullptr ? s->value() : 0;
}

int CSliderCtrl::SetPageSize(int size) {
  QSlider* s = Slider(this);
  if (s == nullptr) return 0;
  const int old = s->pageStep();
  s->setPageStep(size);
  return old;
}

int CSliderCtrl::GetPageSize() const {
  QSlider* s = Slider(this);
  return s != nullptr ? s->pageStep() : 0;
}

int CSliderCtrl::SetLineSize(int size) {
  QSlider* s = Slider(this);
  if (s == nullptr) return 0;
  const int old = s->singleStep();
  s->setSingleStep(size);
  return old;
}

int CSliderCtrl::GetLineSize() const {
  QSlider* s = Slider(this);
  return s != nullptr ? s->singleStep() : 0;
}

void CSliderCtrl::SetTicFreq(int frequency) {
  if (QSlider* s = Slider(this)) s->setTickInterval(std::max(frequency, 0));
}

BOOL CSliderCtrl::SetTic(int position) {
  // Qt draws ticks at a fixed interval only: a single tick is kept as the interval when none is.
  QSlider* s = Slider(this);
  if (s == nullptr || position < s->minimum() || position > s->maximum()) return FALSE;
  // On a range of 10 to 50 without an interval, SetTic(20) sets an interval of 10. The minimum
  // itself is accepted but sets none, as its distance would be 0.
  if (s->tickInterval() == 0 && position > s->minimum()) s->setTickInterval(position - s->minimum());
  return TRUE;
}

void CSliderCtrl::ClearTics(BOOL) {
  if (QSlider* s = Slider(this)) s->setTickInterval(0);
}

LRESULT CSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TBM_GETPOS: return GetPos();
    case TBM_SETPOS: SetPos(static_cast<int>(lParam)); return 0;
    case TBM_GETRANGEMIN: return GetRangeMin();
    case TBM_GETRANGEMAX: return GetRangeMax();
    case TBM_SETRANGE:
      // The low word is the minimum and the high word the maximum. The casts to short keep the
      // sign, so 0xFFF6 is read as -10 and not 65526.
      SetRange(static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))),
               static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam))));
      return 0;
    case TBM_SETRANGEMIN: SetRangeMin(static_cast<int>(lParam)); return 0;
    case TBM_SETRANGEMAX: SetRangeMax(static_cast<int>(lParam)); return 0;
    case TBM_SETPAGESIZE: return SetPageSize(static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return GetPageSize();
    case TBM_SETLINESIZE: return SetLineSize(static_cast<int>(lParam));
    case TBM_GETLINESIZE: return GetLineSize();
    case TBM_SETTICFREQ: SetTicFreq(static_cast<int>(wParam)); return 0;
    case TBM_SETTIC: return SetTic(static_cast<int>(lParam));
    case TBM_CLEARTICS: ClearTics(); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}
