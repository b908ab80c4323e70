/*
 * Paints one chart from a target, a style and a set of counts. SetTarget has to come first, since
 * SetStyle stores nothing until a target exists, and Draw returns 0 until both have run. Draw
 * sorts the stored slices, decides whether the chart is compact and passes the size to the pie or
 * the bars, which read the slices, colours and DC from the members.
 */
#include "realtime/market_chart_wnd.h"

#include <algorithm>
#include <numeric>

// The old brush goes back before the local one is destroyed, because a GDI object must not be
// deleted while selected.
void FillSolidQuad(CDC* dc, COLORREF color, const POINT points[4]) {
  CBrush brush(color);
  CBrush* old = dc->SelectObject(&brush);
  dc->Polygon(points, 4);
  dc->SelectObject(old);
}

// Room for the longest wall: the front half spans 50 percent in steps of 0.01, so up to 5002
// points along the rim and as many back.
CMarketChartWnd::CMarketChartWnd() { m_wall.reserve(2 * 5002); }

void CMarketChartWnd::SetTarget(int left, int top, int right, int bottom, CDC* dc) {
  m_target = RECT{left, top, right, bottom};
  m_pDC = dc;
  m_targetState = 0;
}

int CMarketChartWnd::SetStyle(COLORREF background, COLORREF text, WORD order, const CString& title, int labels,
                              const CString& suffix, WORD cap, WORD valueKind, int fontScale) {
  if (m_targetState == 2) return 0;
  m_background = background;
  m_textColor = text;
  m_order = order;
  m_title = title;
  m_labels = labels;
  m_suffix = suffix;
  // 32767 is the largest SHORT, so no count can exceed a cap of 0.
  m_cap = cap == 0 ? 32767 : cap;
  m_valueKind = valueKind;
  m_fontScale = fontScale;
  m_styleSet = 1;
  return 1;
}

void CMarketChartWnd::SetSlices(int n, const SHORT* counts, const COLORREF* colors) {
  // Clamped to one place past the limit: 25 slices are kept as 21, which Draw still refuses.
  m_sliceCount = static_cast<SHORT>(std::clamp(n, -1, static_cast<int>(kPlaces)));
  const int stored = std::clamp(n, 0, kPlaces);
  const int total = std::accumulate(counts, counts + stored, 0);
  for (int i = 0; i < stored; ++i) {
    m_count[i] = counts[i];
    m_color[i] = colors[i];
    // Counts 30, 10, 0, 0 give 75, 25, 0, 0 percent.
    m_percent[i] = counts[i] != 0 && total != 0 ? static_cast<float>(counts[i]) / static_cast<float>(total) * 100.0f
                                                : 0.0f;
  }
}

int CMarketChartWnd::Draw(int pie) {
  m_compact = 0;
  if (m_targetState != 0 || m_styleSet == 0 || m_pDC == nullptr || m_sliceCount < 0 || m_sliceCount > kMaxSlices)
    return 0;
  m_drawRect = m_target;
  const int w = m_drawRect.right - m_drawRect.left;
  const int h = m_drawRect.bottom - m_drawRect.top;
  m_compact = h < 80 ? 1 : 0;
  CBrush background(m_background);
  m_pDC->FillRect(&m_drawRect, &background);
  m_pDC->SetBkColor(m_background);
  OrderSlices();
  m_pie = pie != 0 ? 1 : 0;
  if (m_pie != 0) {
    if (w < 80) m_compact = 1;
    DrawPie(w, h);
  } else {
    // With four slices the bars turn compact below a width of 90: 89 / 6 is 14.
    if (w / (m_sliceCount + 2) < 15) m_compact = 1;
    DrawBars(w, h);
  }
  return 1;
}

// A size equal to a bound still takes the fallback. For titles that is half the size, so 300 gives
// 150 and 160 gives 80, and the font does not jump at either end.
int CMarketChartWnd::FitPointSize(int kind, int size, int fallback) {
  struct Bounds {
    int large, small;
  };
  static constexpr Bounds kBounds[] = {{300, 160}, {15, 8}, {450, 240}};
  if (kind < 0 || kind > 2) return fallback;
  if (size > kBounds[kind].large) return 150;
  if (size < kBounds[kind].small) return 80;
  return fallback;
}

// Sorts an index, then moves counts, shares and colours by it so that they stay matched. Equal
// counts keep their given order.
void CMarketChartWnd::OrderSlices() {
  if (m_order != 0 && m_order != 1) return;
  const int n = m_sliceCount;
  int index[kPlaces];
  std::iota(index, index + n, 0);
  std::stable_sort(index, index + n, [this](int a, int b) {
    return m_order == 0 ? m_count[a] > m_count[b] : m_count[a] < m_count[b];
  });
  SHORT counts[kPlaces];
  float percent[kPlaces];
  COLORREF colors[kPlaces];
  for (int i = 0; i < n; ++i) {
    counts[i] = m_count[index[i]];
    percent[i] = m_percent[index[i]];
    colors[i] = m_color[index[i]];
  }
  std::copy(counts, counts + n, m_count);
  std::copy(percent, percent + n, m_percent);
  std::copy(colors, colors + n, m_color);
}

bool CMarketChartWnd::AllZero() const {
  return std::all_of(m_count, m_count + m_sliceCount, [](SHORT c) { return c == 0; });
}

CString CMarketChartWnd::ValueLabel(int i) const {
  CString text;
  if (m_valueKind == 1) {
    text.Format("%3.1f%s", static_cast<double>(m_percent[i]), m_suffix.GetString());
  } else {
    text.Format("%d%s", m_count[i], m_suffix.GetString());
  }
  return text;
}

CFont* CMarketChartWnd::SelectChartFont(CFont* font, int tenths) {
  font->CreatePointFont(tenths * (m_fontScale != 0 ? m_fontScale : 1), "ＭＳ ゴシック");
  return m_pDC->SelectObject(font);
}

void CMarketChartWnd::DrawTitle(int w, int h) {
  if (m_compact != 0) return;
  const int size = std::min(w, h);
  CFont font;
  CFont* oldFont = SelectChartFont(&font, FitPointSize(0, size, size / 2));
  const int oldMode = m_pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = m_pDC->SetTextColor(m_textColor);
  const CSize extent = m_pDC->GetTextExtent(m_title);
  // A title wider than the chart is left out rather than cut.
  if (extent.cx < w) {
    // The title's middle lies a tenth of the height above the bottom edge.
    m_pDC->TextOut(m_drawRect.left + (w - extent.cx) / 2, m_drawRect.top + h - h / 10 - extent.cy / 2, m_title);
  }
  m_pDC->SetTextColor(oldColor);
  m_pDC->SetBkMode(oldMode);
  m_pDC->SelectObject(oldFont);
}
