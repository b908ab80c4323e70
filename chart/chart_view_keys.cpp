// The chart view's keys and scrolling: the cursor toggles and moves, the chart width, horizontal
// scrolling through the bars and vertical scrolling of the fixed scale.
#include <algorithm>
#include <cstdlib>

#include "chart/chart_price.h"
#include "chart/chart_view.h"
#include "chart/chart_volume.h"

namespace {

// Bars moved by a page scroll; OnDateKey reaches it too, since Shift with a left or right key
// sends the page codes while the date cursor is off.
constexpr int kPageBars = 10;
constexpr std::uint16_t kWidestChart = 6;

}  // namespace

DWORD CKChartView::ToggleDateCursor() {
  m_layout.m_dateCursorOn = m_layout.m_dateCursorOn != 0 ? 0 : 1;
  Invalidate(FALSE);
  return m_layout.m_dateCursorOn;
}

DWORD CKChartView::TogglePriceCursor() {
  m_layout.m_priceCursorOn = m_layout.m_priceCursorOn != 0 ? 0 : 1;
  Invalidate(FALSE);
  return m_layout.m_priceCursorOn;
}

// While the date cursor is off the keys scroll the chart: left and right go through OnHScroll as
// messages, first and newest straight to ScrollToFirst. With the cursor on they move the cursor
// instead.
void CKChartView::OnDateKey(WORD action, int shift) {
  m_fastMove = shift != 0 ? 1 : 0;
  const CKChartLayout& l = m_layout;
  if (l.m_dateCursorOn == 0) {
    switch (action) {
      case kCursorBarLeft:
        SendMessage(WM_HSCROLL, shift != 0 ? SB_PAGELEFT : SB_LINELEFT);
        break;
      case kCursorBarRight:
        SendMessage(WM_HSCROLL, shift != 0 ? SB_PAGERIGHT : SB_LINERIGHT);
        break;
      case kCursorFirstBar:
      case kCursorNewestBar:
        // OnHScroll stops the advance itself; this path bypasses it, so the call is needed here.
        StopAdvance();
        ScrollToFirst(action == kCursorFirstBar ? 0 : l.m_maxFirst);
        break;
      default:
        break;
    }
    return;
  }
  const bool sideways = action == kCursorBarLeft || action == kCursorBarRight;
  // A cursor bar scrolled out of view is only brought back by this key press and does not move;
  // the next press moves it.
  if (sideways && (l.m_cursorBar < l.m_firstVisible || l.m_cursorBar >= l.m_firstVisible + l.m_visibleCount)) {
    KeepCursorVisible();
    return;
  }
  MoveCursor(m_lastX, m_lastY, action);
}

void CKChartView::OnPriceKey(WORD action, int shift) {
  m_fastMove = shift != 0 ? 1 : 0;
  if (m_layout.m_priceCursorOn != 0) MoveCursor(m_lastX, m_lastY, action);
}

void CKChartView::StepChartSize(DWORD wider) {
  // Computed as a signed int, so one step below 0 gives -1 and is refused rather than wrapping
  // round.
  const int size = m_layout.m_widthSize + (wider != 0 ? 1 : -1);
  if (size < 0 || size > kWidestChart) return;
  m_layout.m_widthSize = static_cast<std::uint16_t>(size);
  Relayout();
  Invalidate(FALSE);
}

// Scrolls by the least that shows the cursor bar. With first 50 and 100 visible bars, cursor bar
// 160 gives first 61, so it becomes the last visible bar; cursor bar 20 gives first 20.
void CKChartView::KeepCursorVisible() {
  const CKChartLayout& l = m_layout;
  int first = l.m_firstVisible;
  if (l.m_cursorBar < first) {
    first = l.m_cursorBar;
  } else if (l.m_cursorBar >= first + l.m_visibleCount) {
    first = l.m_cursorBar - l.m_visibleCount + 1;
  }
  ScrollToFirst(std::max(first, 0));
}

void CKChartView::OnHScroll(UINT code, UINT pos, CScrollBar*) {
  StopAdvance();
  int first = m_layout.m_firstVisible;
  switch (code) {
    case SB_LINELEFT:
      --first;
      break;
    case SB_LINERIGHT:
      ++first;
      break;
    case SB_PAGELEFT:
      first -= kPageBars;
      break;
    case SB_PAGERIGHT:
      first += kPageBars;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      first = static_cast<int>(pos);
      break;
    default:
      return;
  }
  ScrollToFirst(first);
}

void CKChartView::ScrollToFirst(int first) {
  CKChartLayout& l = m_layout;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  first = std::clamp(first, 0, std::max<int>(l.m_maxFirst, 0));
  const int d = l.m_firstVisible - first;
  if (d == 0) return;
  l.m_firstVisible = static_cast<std::int16_t>(first);
  // New extremes rescale both panes; the price pane's fixed scales keep theirs.
  const bool priceChanged = m_pPrice->RecalcHighLow() != 0;
  // Kept in its own variable so that the || below cannot skip this call.
  const bool volumeChanged = m_pVolume->RecalcExtremes() != 0;
  const bool rescaled = priceChanged || volumeChanged;
  m_pPrice->SetMode(rescaled && l.m_scaleMode == 0 ? kPaneRecalcExtremes | kPaneRecalcScale : 0);
  m_pVolume->SetMode(rescaled ? kPaneRecalcExtremes | kPaneRecalcScale : 0);

  // The bars' pixels move; what comes in, and the date labels about it, are painted anew.
  const RECT& plot = l.m_plot;
  const int w = l.m_barWidth;
  const RECT bars{plot.left + w / 2, plot.top, plot.left + w / 2 + l.m_visibleCount * w + 1, plot.bottom};
  // A positive d, towards older bars, moves the pixels right: from first 50 to 47 with 8-pixel
  // bars, by 24. The clip rectangle keeps pixels outside the bars untouched.
  ScrollWindow(d * w, 0, &bars, &bars);
  // One bar more than was scrolled, so the bar at the seam is repainted whole.
  const int width = (std::abs(d) + 1) * w;
  const RECT incoming = d > 0 ? RECT{plot.left, plot.top, plot.left + w / 2 + width, plot.bottom}
                              : RECT{plot.right - width, plot.top, plot.right, plot.bottom};
  InvalidateRect(&incoming, FALSE);
  const int fh = l.m_fontHeight;
  const RECT labels{incoming.left - 2 * fh, l.m_dateStrip.top, incoming.right + 2 * fh, l.m_dateStrip.bottom};
  InvalidateRect(&labels, FALSE);
  if (rescaled) {
    // After a rescale the moved pixels have the old heights, so both panes are repainted in full.
    const RECT upper{l.m_pricePane.left, l.m_pricePane.top, plot.right, l.m_volumePane.bottom};
    InvalidateRect(&upper, FALSE);
  }
  m_hScroll.SetScrollPos(first);
}

void CKChartView::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  StopAdvance();
  if (m_pPrice->VScroll(code, pos) == 0) return;
  InvalidateRect(&m_layout.m_pricePane, FALSE);
  // The price pane holds the position, so the thumb is set from its value and not from pos.
  m_vScroll.SetScrollPos(m_pPrice->m_scrollPos);
}
