// The chart window's sizes: the three fixed sizes the screen class allows, and the smallest size
// it can be dragged to.
#include <algorithm>

#include "chart/chart_frm.h"
#include "platform/win/user.h"
#include "widgets/sizing_limit.h"

namespace {

// The screen area a window may fill: the full-screen client area with its caption.
SIZE ScreenArea() {
  return SIZE{GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION)};
}

}  // namespace

void CKChartFrm::ResizeTo(int width, int height) {
  const SIZE area = ScreenArea();
  if (area.cx < width || area.cy < height) return;
  CRect r;
  GetWindowRect(&r);
  // The top-left corner stays unless the window would leave the screen area.
  const int left = std::min<int>(r.left, area.cx - width);
  const int top = std::min<int>(r.top, area.cy - height);
  SetWindowPos(nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKChartFrm::OnSizing(UINT side, RECT* rect) {
  CFrameWnd::OnSizing(side, rect);
  HoldSizingToMinimum(side, rect, kMinFrameSize, kMinFrameSize);
}
