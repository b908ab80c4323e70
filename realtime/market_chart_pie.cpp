// The pie: an elliptic top face lifted by a wall depth, and under its front half the wall, both
// shaded per slice. Seen clockwise from 12 o'clock the slices follow their order.
#include <cmath>

#include "realtime/market_chart_wnd.h"

namespace {

// Position in percent of the circle to the angle in radians: 0 % at 12 o'clock, counter-clockwise.
double AngleOf(double percent) { return 0.06283 * percent + 1.57; }

// A slice with no share still takes this much of the circle, so its label has a place.
constexpr double kEmptyShare = 0.1;
// The front half of the pie, where the wall shows.
constexpr double kFrontFirst = 25.0;
constexpr double kFrontLast = 75.0;
// How finely the wall follows the rim, in percent.
constexpr double kWallStep = 0.01;
// The wedges' radials are given this many radii out, so that rounding them to pixels keeps the
// angle: a slice of nearly the whole circle must not turn into a sliver.
constexpr double kRadialReach = 64.0;

int Round(double v) { return static_cast<int>(v + 0.5); }

}  // namespace

void CMarketChartWnd::DrawPie(int w, int h) {
  DrawTitle(w, h);
  if (AllZero()) return;
  const int cx = m_drawRect.left + w / 2;
  const int cy = m_drawRect.top + h / 2;
  const int rx = 5 * w / 12;
  const int ry = h / 3;
  const int d = h / 12;
  DrawPieWalls(cx, cy, rx, ry, d);

  double start = 0.0;
  for (int i = m_sliceCount - 1; i >= 0; --i) {
    const double end = start + (m_percent[i] != 0.0f ? m_percent[i] : kEmptyShare);
    if (m_percent[i] != 0.0f) {
      CBrush brush(m_color[i]);
      CBrush* old = m_pDC->SelectObject(&brush);
      const double a = AngleOf(start), b = AngleOf(end);
      m_pDC->Pie(cx - rx, cy - d - ry, cx + rx, cy - d + ry,
                 Round(cx + std::cos(a) * rx * kRadialReach), Round((cy - d) - std::sin(a) * ry * kRadialReach),
                 Round(cx + std::cos(b) * rx * kRadialReach), Round((cy - d) - std::sin(b) * ry * kRadialReach));
      m_pDC->SelectObject(old);
    }
    start = end;
  }

  if (m_compact != 0 || m_labels == 0) return;
  CFont font;
  CFont* oldFont = SelectChartFont(&font, FitPointSize(2, h, h / 3));
  const int oldMode = m_pDC->SetBkMode(TRANSPARENT);
  start = 0.0;
  for (int i = m_sliceCount - 1; i >= 0; --i) {
    const double end = start + (m_percent[i] != 0.0f ? m_percent[i] : kEmptyShare);
    const double a = AngleOf((start + end) / 2.0);
    const CString text = ValueLabel(i);
    const CSize extent = m_pDC->GetTextExtent(text);
    const int x = static_cast<int>(cx + std::cos(a) * (5 * w / 16));
    const int y = static_cast<int>((cy - d) - std::sin(a) * (h / 4));
    m_pDC->TextOut(x - extent.cx / 2, y - extent.cy / 2, text);
    start = end;
  }
  m_pDC->SetBkMode(oldMode);
  m_pDC->SelectObject(oldFont);
}

void CMarketChartWnd::DrawPieWalls(int cx, int cy, int rx, int ry, int d) {
  auto add = [this](int x, int y) {
    if (m_wall.empty() || m_wall.back().x != x || m_wall.back().y != y) m_wall.push_back(POINT{x, y});
  };
  double start = 0.0;
  for (int i = m_sliceCount - 1; i >= 0; --i) {
    const double end = start + (m_percent[i] != 0.0f ? m_percent[i] : kEmptyShare);
    const double first = std::max(start, kFrontFirst);
    const double last = std::min(end, kFrontLast);
    start = end;
    if (first > last) continue;
    // The rim from the slice's start to its end, then the same points a wall lower, back again.
    const int steps = static_cast<int>((last - first) / kWallStep);
    m_wall.clear();
    for (int k = 0; k <= steps + 1; ++k) {
      const double a = AngleOf(k <= steps ? first + k * kWallStep : last);
      add(Round(cx + std::cos(a) * rx), Round((cy - d) - std::sin(a) * ry));
    }
    for (int k = steps + 1; k >= 0; --k) {
      const double a = AngleOf(k <= steps ? first + k * kWallStep : last);
      add(Round(cx + std::cos(a) * rx), Round(cy - std::sin(a) * ry));
    }
    if (m_wall.size() < 3) continue;
    CBrush brush(HalfBright(m_color[i]));
    CBrush* old = m_pDC->SelectObject(&brush);
    m_pDC->Polygon(m_wall.data(), static_cast<int>(m_wall.size()));
    m_pDC->SelectObject(old);
  }
}
