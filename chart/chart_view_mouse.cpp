// The chart view's mouse: the right-click menu, the date and price cursors dragged in the plot,
// the divider above the oscillators, the size grip, double-clicks on the oscillators, the trend-line
// editor's presses and the drag auto-scroll timer; and the moves of the two cursors.
#include <algorithm>

#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/chart_view.h"
#include "chart/chart_volume.h"
#include "chart/special_pane.h"
#include "platform/afx/dc.h"
#include "platform/afx/scroll_bar.h"

namespace {

// How far a key's price-cursor move looks for a new value, in pixels.
constexpr int kPriceSearchPixels = 100;

bool In(const RECT& r, CPoint p) { return CRect(r).PtInRect(p) != 0; }

}  // namespace

void CKChartView::StopAdvance() {
  if (m_autoAdvance != 0) NotifyFrame(kChartCmdAdvance);
}

void CKChartView::OnRButtonDown(UINT, CPoint point) {
  StopAdvance();
  m_lastX = point.x, m_lastY = point.y;
  if (m_dividerDrag != 0) return;
  ShowChartMenu(point);
}

void CKChartView::OnLButtonDown(UINT, CPoint point) {
  if (m_listMode != 0) ScreenToClient(&point);
  StopAdvance();
  m_lastX = point.x, m_lastY = point.y;
  const CKChartLayout& l = m_layout;
  if (m_tlineEditMode != 0) {
    if (m_pPrice->OnTLineButtonDown(this, point.x, point.y) == 0) m_tlineEditMode = 0;
    NotifyFrame(kChartNotifyTLines);
  } else if (In(l.m_dateStrip, point)) {
    m_dividerDrag = 1;
    m_dividerY = l.m_dateStrip.top;
    m_dividerOffset = point.y - l.m_dateStrip.top;
    SetCapture();
    InvalidateRect(&l.m_dateStrip, FALSE);
  } else if (In(l.m_plot, point)) {
    m_cursorDrag = 1;
    SetCapture();
    MoveCursor(point.x, point.y, kCursorToPointer);
  } else if (In(l.m_sizeGrip, point) && GetParent() != nullptr) {
    // The frame is sized from its bottom-right corner; the grip shows pressed meanwhile.
    m_gripPressed = 1;
    InvalidateRect(&l.m_sizeGrip, FALSE);
    UpdateWindow();
    CWnd* frame = GetParent();
    CRect before;
    frame->GetWindowRect(&before);
    CPoint screen = point;
    ClientToScreen(&screen);
    frame->SendMessage(WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT,
                       MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    m_gripPressed = 0;
    CRect after;
    frame->GetWindowRect(&after);
    // A new size repaints everything; otherwise the grip is raised again here.
    if (before == after) InvalidateRect(&m_layout.m_sizeGrip, FALSE);
  }
}

void CKChartView::OnMouseMove(UINT, CPoint point) {
  const CKChartLayout& l = m_layout;
  if (m_dividerDrag != 0) {
    CClientDC dc(this);
    DrawDividerMarks(&dc);
    const int stripHeight = l.m_dateStrip.bottom - l.m_dateStrip.top;
    const int highest = l.m_pricePane.top - 1;
    const int lowest = std::max<int>(l.m_oscArea.bottom - stripHeight, highest);
    m_dividerY = std::clamp<int>(point.y - m_dividerOffset, highest, lowest);
    DrawDividerMarks(&dc);
  } else if (m_tlineEditMode != 0) {
    m_pPrice->OnTLineMouseMove(this, point.x, point.y);
  } else if (m_cursorDrag != 0) {
    MoveCursor(point.x, point.y, kCursorToPointer);
  } else {
    SetCursor(In(l.m_dateStrip, point) ? m_dividerCursor : In(l.m_sizeGrip, point) ? m_gripCursor : m_arrowCursor);
  }
  m_lastX = point.x, m_lastY = point.y;
}

void CKChartView::OnLButtonUp(UINT, CPoint point) {
  if (m_dividerDrag != 0) {
    {
      CClientDC dc(this);
      DrawDividerMarks(&dc);
    }
    m_dividerDrag = 0;
    ReleaseCapture();
    m_layout.SetRatioFromY(m_dividerY);
    Relayout();
    Invalidate(FALSE);
  } else if (m_tlineEditMode != 0) {
    if (m_pPrice->OnTLineButtonUp(this, point.x, point.y) != 0) InvalidateRect(&m_layout.m_pricePane, FALSE);
    NotifyFrame(kChartNotifyTLines);
  } else if (m_cursorDrag != 0) {
    m_cursorDrag = 0;
    ReleaseCapture();
  }
}

void CKChartView::OnTimer(UINT_PTR id) {
  if (id != kChartAutoScrollTimer) {
    CWnd::OnTimer(id);
    return;
  }
  // Dragging the cursor at the plot's edge scrolls a bar each tick.
  const CKChartLayout& l = m_layout;
  if (m_cursorDrag != 0 && (m_lastX < l.m_plot.left + l.m_barWidth || m_lastX > l.m_plot.right - l.m_barWidth)) {
    MoveCursor(m_lastX, m_lastY, kCursorToPointer);
  }
}

void CKChartView::OnLButtonDblClk(UINT, CPoint point) {
  CKChartLayout& l = m_layout;
  if (!In(l.m_oscArea, point)) return;
  StopAdvance();
  // A maximised pane is restored; else the pane under the point is shown alone.
  bool restored = false;
  for (ChartOscPane& pane : l.m_oscPanes) {
    if (pane.kind != 0 && (pane.flags & kOscMaximised) != 0) {
      pane.flags &= static_cast<std::uint16_t>(~kOscMaximised);
      restored = true;
    }
  }
  for (ChartOscPane& pane : l.m_oscPanes) {
    if (restored || pane.kind == 0) break;
    if (point.y >= pane.rect.top && point.y < pane.rect.bottom) {
      pane.flags |= kOscMaximised;
      break;
    }
  }
  InvalidateRect(&l.m_oscArea, FALSE);
  InvalidateRect(&l.m_bottomBox, FALSE);
}

// The cursors.

void CKChartView::MoveCursor(int x, int y, WORD action) {
  CKChartLayout& l = m_layout;
  const int step = m_fastMove != 0 ? 10 : 1;
  m_prevCursorBar = l.m_cursorBar;
  // What is due is painted first, so the XOR lines on the window are the layout's.
  UpdateWindow();
  if (l.m_dateCursorOn != 0) {
    {
      CClientDC dc(this);
      m_pReadout->DrawDateCursor(&dc, l.m_cursorBar);
    }
    int target = l.m_firstVisible;
    switch (action) {
      case kCursorToPointer:
        l.BarAtX(x);
        break;
      case kCursorBarLeft:
        l.m_cursorBar = static_cast<std::int16_t>(std::max(l.m_cursorBar - step, 0));
        target = l.m_firstVisible - step;
        break;
      case kCursorBarRight:
        l.m_cursorBar = static_cast<std::int16_t>(std::max(std::min(l.m_cursorBar + step, l.m_totalBars - 1), 0));
        target = std::min(l.m_firstVisible + step, static_cast<int>(l.m_maxFirst));
        break;
      case kCursorFirstBar:
        l.m_cursorBar = 0;
        target = 0;
        break;
      case kCursorNewestBar:
        l.m_cursorBar = static_cast<std::int16_t>(std::max(l.m_totalBars - l.m_futureBars - 1, 0));
        target = l.m_maxFirst;
        break;
      default:
        break;
    }
    if (l.m_cursorBar != m_prevCursorBar && l.m_specialShown != 0) {
      InvalidateRect(&m_pSpecial->m_watchRect, FALSE);
      InvalidateRect(&m_pSpecial->m_distRect, FALSE);
    }
    const bool left = l.m_cursorBar < l.m_firstVisible;
    const bool right = l.m_cursorBar >= l.m_firstVisible + l.m_visibleCount;
    if (left || right) {
      // The bars come in with the cursor's line, drawn by their paint.
      const WPARAM code = action == kCursorToPointer ? (left ? SB_LINELEFT : SB_LINERIGHT)
                                                     : MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(std::max(target, 0)));
      SendMessage(WM_HSCROLL, code);
      UpdateWindow();
    } else {
      CClientDC dc(this);
      m_pReadout->DrawDateCursor(&dc, l.m_cursorBar);
    }
  }
  if (l.m_priceCursorOn != 0) {
    {
      CClientDC dc(this);
      m_pReadout->DrawPriceCursor(&dc, l.m_priceCursorY);
    }
    const std::int32_t before = l.m_priceCursorValue;
    const RECT oldLabel = l.m_priceLabelRect;
    if (action == kCursorToPointer) {
      l.m_priceCursorY = static_cast<std::int16_t>(std::clamp(y, -32768, 32767));
      UpdatePriceCursor();
    } else if ((action == kCursorPriceUp && l.m_priceCursorY > l.m_pricePane.top) ||
               (action == kCursorPriceDown && l.m_priceCursorY < l.m_oscArea.bottom)) {
      const int dir = action == kCursorPriceUp ? -1 : 1;
      // From the divider strip the cursor first goes to its edge on the side it moves to.
      int start = l.m_priceCursorY;
      if (start > l.m_dateStrip.top && start < l.m_oscArea.top) start = dir < 0 ? l.m_dateStrip.top : l.m_oscArea.top;
      // Growing steps until the value shown changes, at most so far.
      int distance = 0;
      for (int k = 1; distance < kPriceSearchPixels; ++k) {
        distance = std::min(distance + k * step, kPriceSearchPixels);
        l.m_priceCursorY = static_cast<std::int16_t>(start + dir * distance);
        UpdatePriceCursor();
        if (l.m_priceCursorValue != before) break;
      }
    }
    m_priceLabelPending = 1;
    if (l.m_priceCursorValue != before) {
      // The old label goes by a paint of its place (outside the plot, so no cursor line in it).
      InvalidateRect(&oldLabel, FALSE);
      UpdateWindow();
    }
    CClientDC dc(this);
    if (l.m_priceCursorValue != before) m_pReadout->DrawPriceLabel(&dc, l.m_priceCursorY);
    m_pReadout->DrawPriceCursor(&dc, l.m_priceCursorY);
  }
  if (l.m_cursorBar != m_prevCursorBar) {
    CClientDC dc(this);
    m_pReadout->ShowBar(&dc, l.m_cursorBar);
  }
}

void CKChartView::UpdatePriceCursor() {
  CKChartLayout& l = m_layout;
  const int y = std::max<int>(std::min<int>(l.m_priceCursorY, l.m_plot.bottom), l.m_plot.top + 1);
  l.m_priceCursorY = static_cast<std::int16_t>(y);
  std::int16_t row = l.m_priceCursorY;
  if (y < l.m_pricePane.bottom) {
    l.m_priceCursorValue = m_pPrice->ValueAtY(row, 0);
  } else if (y >= l.m_volumePane.bottom) {
    l.m_priceCursorValue = m_pScale->ValueAtY(row, 0);
  } else {
    l.m_priceCursorValue = m_pVolume->ValueAtY(row, 0);
  }
}
