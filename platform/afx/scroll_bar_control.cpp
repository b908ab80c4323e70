/*
 * Runs a scroll bar whose position is the parent's to decide. CScrollBar keeps the range, page and
 * position, and the Qt bar only shows them. A user action goes to the parent, whose handler may
 * set a new position; the Qt bar is then put back to the kept position, changed or not. Changes of
 * range and page also pass through SetScrollPos, so the position is clamped again.
 */
#include <QAbstractSlider>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/afx/control_impl.h"
#include "platform/afx/scroll_bar.h"

namespace {

// The Win32 code of a Qt slider action; -1 for the thumb drag, which has its own codes.
int ScrollCodeOfAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return static_cast<int>(SB_LINEUP);
    case QAbstractSlider::SliderSingleStepAdd: return static_cast<int>(SB_LINEDOWN);
    case QAbstractSlider::SliderPageStepSub: return static_cast<int>(SB_PAGEUP);
    case QAbstractSlider::SliderPageStepAdd: return static_cast<int>(SB_PAGEDOWN);
    case QAbstractSlider::SliderToMinimum: return static_cast<int>(SB_TOP);
    case QAbstractSlider::SliderToMaximum: return static_cast<int>(SB_BOTTOM);
    default: return -1;
  }
}

}  // namespace

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* bar = new QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
  bar->setRange(0, 0);
  if (!AfxCreateControl(this, bar, nullptr, style, rect, parent, id)) return FALSE;
  // The parent decides every move: after each action the bar shows the parent's position again.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this](int action) {
    const int code = ScrollCodeOfAction(action);
    // A thumb drag also triggers an action; the sliderMoved handler below reports it, so it is not
    // told twice.
    if (code < 0) return;
    Notify(static_cast<UINT>(code), pos_);
    // Qt has moved the slider position by now but not yet the value, so resetting it here undoes
    // the step.
    ShowPosition();
  });
  QObject::connect(bar, &QAbstractSlider::sliderMoved, bar, [this](int value) {
    // The full position is kept for SIF_TRACKPOS, because the message has only 16 bits for it:
    // 70000 arrives as 4464.
    trackPos_ = value;
    Notify(SB_THUMBTRACK, value);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar] {
    trackPos_ = bar->sliderPosition();
    Notify(SB_THUMBPOSITION, trackPos_);
    Notify(SB_ENDSCROLL, 0);
    // If the parent ignored the messages, the thumb jumps back to where the drag began.
    ShowPosition();
  });
  return TRUE;
}

void CScrollBar::Notify(UINT code, int pos) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  const UINT message = (GetStyle() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  parent->SendMessage(message, MAKEWPARAM(code, static_cast<WORD>(pos)), static_cast<LPARAM>(m_hWnd));
}

void CScrollBar::ShowPosition() {
  auto* bar = ControlWidget<QScrollBar>(this);
  if (bar == nullptr) return;
  // Setting the slider position while the thumb is held would emit sliderMoved and send the parent
  // another SB_THUMBTRACK.
  const QSignalBlocker quiet(bar);
  // The last page ends at the maximum: 0 to 99 with page 10 stops at 90. A page of 0 or 1 takes
  // nothing off, and one larger than the range leaves only the minimum.
  const int highest = std::max(min_, max_ - std::max(static_cast<int>(page_) - 1, 0));
  bar->setRange(min_, highest);
  bar->setPageStep(std::max(static_cast<int>(page_), 1));
  bar->setSliderPosition(pos_);
  bar->setValue(pos_);
}

int CScrollBar::GetScrollPos() const { return pos_; }

int CScrollBar::SetScrollPos(int pos, BOOL redraw) {
  const int previous = pos_;
  const int highest = std::max(min_, max_ - std::max(static_cast<int>(page_) - 1, 0));
  pos_ = std::clamp(pos, min_, highest);
  ShowPosition();
  return previous;
}

void CScrollBar::GetScrollRange(int* minPos, int* maxPos) const {
  if (minPos != nullptr) *minPos = min_;
  if (maxPos != nullptr) *maxPos = max_;
}

// A maximum below the minimum is raised to it. Without a page, position 80 in a new range of 0 to
// 50 becomes 50.
void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL redraw) {
  min_ = minPos;
  max_ = std::max(minPos, maxPos);
  SetScrollPos(pos_, redraw);
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
  if (m_hWnd == 0 || info == nullptr) return FALSE;
  // Overwritten with the mask asked for; fields it does not name keep what the caller had in them.
  info->fMask = mask;
  if (mask & SIF_RANGE) {
    info->nMin = min_;
    info->nMax = max_;
  }
  if (mask & SIF_PAGE) info->nPage = page_;
  if (mask & SIF_POS) info->nPos = pos_;
  if (mask & SIF_TRACKPOS) info->nTrackPos = trackPos_;
  return TRUE;
}

BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL redraw) {
  if (m_hWnd == 0 || info == nullptr) return FALSE;
  if (info->fMask & SIF_RANGE) {
    min_ = info->nMin;
    max_ = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) page_ = info->nPage;
  // Comes after the range and page, so that the position is clamped to the new limits; without
  // SIF_POS the old one is clamped again.
  SetScrollPos((info->fMask & SIF_POS) ? info->nPos : pos_, redraw);
  return TRUE;
}

void CScrollBar::ShowScrollBar(BOOL show) { ShowWindow(show ? SW_SHOW : SW_HIDE); }
