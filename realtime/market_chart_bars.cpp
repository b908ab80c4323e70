// The bars: one slot per slice between two empty half-slots, each bar a front face with a shaded
// top and right face, over a base line; the largest bar takes four fifths of the room.
#include <algorithm>

#include "realtime/market_chart_wnd.h"

void CMarketChartWnd::DrawBars(int w, int h) {
  const int n = m_sliceCount;
  m_largest = 1;
  for (int i = 0; i < n; ++i) {
    if (m_count[i] >= m_largest && m_count[i] < static_cast<int>(m_cap)) m_largest = m_count[i];
  }
  const int s = w / (n + 2);
  DrawTitle(w, h);
  if (AllZero()) return;
  const int ox = m_drawRect.left;
  const int oy = m_drawRect.top;
  const int base = h - h / 6;
  m_pDC->MoveTo(ox + s / 2, oy + base);
  m_pDC->LineTo(ox + w - s / 2 - 1, oy + base);

  const int d = std::min(s / 5, base / 5);
  const bool labels = m_labels != 0 && m_compact == 0;
  CFont font;
  CFont* oldFont = SelectChartFont(&font, FitPointSize(1, d, 2 * s));
  const int oldMode = m_pDC->SetBkMode(TRANSPARENT);
  for (int i = 0; i < n; ++i) {
    const CString text = ValueLabel(i);
    const CSize extent = m_pDC->GetTextExtent(text);
    const int t = m_compact != 0 ? 0 : extent.cy;
    const int x0 = ox + (i + 1) * s;
    const int x1 = x0 + 11 * s / 15;
    const int length = (base - d - t) * m_count[i] * 4 / (m_largest * 5);
    const int top = oy + base - length;
    const int bottom = oy + base;
    const POINT front[4] = {{x0, top}, {x1, top}, {x1, bottom}, {x0, bottom}};
    const POINT lid[4] = {{x0, top}, {x0 + d, top - d}, {x1 + d, top - d}, {x1, top}};
    const POINT side[4] = {{x1, top}, {x1 + d, top - d}, {x1 + d, bottom - d}, {x1, bottom}};
    FillQuad(m_color[i], front);
    FillQuad(HalfBright(m_color[i]), lid);
    FillQuad(HalfBright(m_color[i]), side);
    if (labels) m_pDC->TextOut(x0 + d + (11 * s / 15 - extent.cx) / 2, top - d - extent.cy, text);
  }
  m_pDC->SetBkMode(oldMode);
  m_pDC->SelectObject(oldFont);
}
