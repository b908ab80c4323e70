// The volume distribution: the window's volume per price band, rising bars above the middle strip
// and falling ones below, each over the band's total.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "chart/special_pane.h"
#include "chart/chart_values.h"
#include "platform/afx/geometry.h"
#include "libs/paintkit/paintkit.h"

namespace {

constexpr float kSixth = 0.16666667f;

// Each band becomes the mean of the six bands k-3 .. k+2; the three at either end, which have no
// full window, become 0. scratch holds the bands as they were.
void Smooth(float* bands, float* scratch, int count) {
  // The copy is needed because bands is overwritten from the left while each mean still reads up
  // to three bands behind k. With fewer than seven bands no k passes the test below, so the whole
  // result is 0.
  std::copy(bands, bands + count, scratch);
  for (int k = 0; k < count; ++k) {
    if (k < 3 || k > count - 4) {
      bands[k] = 0.0f;
      continue;
    }
    float sum = 0.0f;
    for (int j = k - 3; j <= k + 2; ++j) sum += scratch[j];
    bands[k] = sum * kSixth;
  }
}

}  // namespace

// Sets the axis members from the window's closes, fills and smooths the bands, then scales and
// paints them. The helpers read those members, so the order of the steps matters.
std::uint16_t CKChartSpecial::DrawDistribution(CDC* dc) {
  const RECT& r = m_distRect;
  const CKChartLayout& l = *m_pLayout;
  GD_DrawFrameRect(dc, r, m_pSettings->colors[kCcLine]);
  const int last = WindowLast();
  if (last < 0 || m_Weight < 1 || CRect(r).IsRectEmpty()) return kSpecialNoData;
  // The window holds m_Weight bars ending at last: with last 100 and 25 bars it starts at 76. A
  // shorter history starts at bar 0.
  const int first = std::max(last - m_Weight + 1, 0);
  m_distFirst = static_cast<std::int16_t>(first);
  m_distLast = static_cast<std::int16_t>(last);
  std::int32_t low = m_pSeries->close[first];
  std::int32_t high = low;
  for (int bar = first + 1; bar <= last; ++bar) {
    low = std::min(low, m_pSeries->close[bar]);
    high = std::max(high, m_pSeries->close[bar]);
  }
  const float range = static_cast<float>(high) - static_cast<float>(low);
  // Equal closes stop here: m_distRange would be 0, and the scale below divides by it.
  if (!(range > 0.0f)) return kSpecialNoData;
  // A tenth of the range is added at both ends: closes from 1000 to 1200 give an axis from 980 to
  // 1220, so m_distRange is 240 and a rectangle 480 pixels wide gets 2 pixels per yen.
  m_distLow = static_cast<float>(low) - range * 0.1f;
  m_distRange = static_cast<float>(high) + range * 0.1f - m_distLow;
  m_distPixelsPerYen = static_cast<float>(r.right - r.left) / m_distRange;
  m_stripTop = r.top + (r.bottom - r.top - l.m_lineHeight) / 2;
  m_stripBottom = m_stripTop + l.m_lineHeight;
  m_bandWidth = 2 * l.m_printScale;
  const int bands = (r.right - r.left) / m_bandWidth;

  // The trailing parentheses zero the bands, which CollectBands needs because it only adds.
  std::unique_ptr<float[]> rising(new (std::nothrow) float[bands]());
  std::unique_ptr<float[]> falling(new (std::nothrow) float[bands]());
  std::unique_ptr<float[]> scratch(new (std::nothrow) float[bands]());
  if (!rising || !falling || !scratch) return kSpecialNoMemory;
  CollectBands(rising.get(), falling.get(), bands);
  Smooth(rising.get(), scratch.get(), bands);
  Smooth(falling.get(), scratch.get(), bands);
  float maxTotal = 0.0f;
  for (int k = 0; k < bands; ++k) maxTotal = std::max(maxTotal, rising[k] + falling[k]);
  // There is nothing to scale by when no volume was collected or too few bands survive the
  // smoothing.
  if (!(maxTotal > 0.0f) || !std::isfinite(maxTotal)) return kSpecialNoData;
  // The tallest total takes 10/11 of the space above the strip: 110 pixels and a total of 1000
  // give 0.1 pixels per share, so about 100 pixels.
  m_distPixelsPerShare = static_cast<float>(m_stripTop - r.top) / (maxTotal * 1.1f);

  DrawPriceLabels(dc);
  std::int32_t latest = 0;
  if (TruncToInt32((m_pSeries->close[last] - m_distLow) * m_distPixelsPerYen, latest)) {
    GD_DrawLine(dc, r.left + latest, r.top + 1, r.left + latest, r.bottom - 1, m_pSettings->colors[kCcEEWeight_N],
                PS_SOLID, 1);
  }
  DrawBands(dc, rising.get(), falling.get(), bands);
  const COLORREF line = m_pSettings->colors[kCcLine];
  GD_DrawLine(dc, r.left, m_stripTop, r.right, m_stripTop, line, PS_SOLID, 1);
  GD_DrawLine(dc, r.left, m_stripBottom, r.right, m_stripBottom, line, PS_SOLID, 1);
  return kSpecialDrawn;
}

void CKChartSpecial::CollectBands(float* rising, float* falling, int bands) const {
  const CKChartIndicators::UpDownRow& flags = m_pIndicators->CalcUpDownFlags(1, *m_pSeries);
  // At 2 pixels per yen a band of 2 pixels covers 1 yen; with the axis starting at 980, a close of
  // 1000 goes to band 20.
  const double yenPerBand = m_bandWidth / static_cast<double>(m_distPixelsPerYen);
  for (int bar = m_distFirst; bar <= m_distLast; ++bar) {
    // A volume that is not finite is dropped, as smoothing would spread it over six bands.
    const float volume = m_pSeries->volume[bar];
    const double band = std::floor((m_pSeries->close[bar] - static_cast<double>(m_distLow)) / yenPerBand);
    // The last band starts beyond every close; a close outside the bands adds nothing.
    if (!std::isfinite(volume) || !(band >= 0.0 && band < bands - 1)) continue;
    (flags[bar] == 1 ? rising : falling)[static_cast<int>(band)] += volume;
  }
}

void CKChartSpecial::DrawPriceLabels(CDC* dc) {
  const RECT& r = m_distRect;
  const CKChartLayout& l = *m_pLayout;
  const std::int64_t step = l.StepForRange(static_cast<std::int64_t>(m_distRange));
  // A step of 0 would never advance the loop below.
  if (step <= 0) return;
  CFont* oldFont = dc->SelectObject(&m_pLayout->m_labelFont);
  dc->SetBkMode(OPAQUE);
  dc->SetBkColor(m_pSettings->colors[kCcBase]);
  dc->SetTextColor(m_pSettings->colors[kCcText]);
  const double low = m_distLow;
  const double end = low + m_distRange;
  LONG lastRight = r.left;
  // Starts at the first multiple of step not below the axis: low 980 and step 50 give 1000.
  for (double price = std::ceil(low / step) * step; price < end; price += step) {
    std::int32_t dx = 0;
    if (!TruncToInt32((price - low) * m_distPixelsPerYen, dx)) continue;
    const int x = r.left + dx;
    if (x <= r.left + l.m_fontHeight || x >= r.right - l.m_fontHeight) continue;
    // The line is drawn before the label is tested, so a price without room for its text still has
    // its line.
    GD_DrawLine(dc, x, r.top, x, r.bottom, m_pSettings->colors[kCcLine], PS_DOT, 1);
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(price));
    const CSize size = dc->GetTextExtent(text, length);
    const int left = x - size.cx / 2;
    // A label that would cover the previous one or cross the frame is left out.
    if (left < lastRight || left < r.left || left + size.cx > r.right) continue;
    dc->TextOut(left, m_stripTop + l.m_textOffset, text, length);
    lastRight = left + size.cx;
  }
  dc->SelectObject(oldFont);
}

// The total is drawn first and the rising or falling part over it, so what stays visible of the
// total is the other side's volume. At 0.5 pixels per share, 30 rising and 70 falling shares give
// totals of 50 pixels both ways, covered by 15 above and 35 below.
void CKChartSpecial::DrawBands(CDC* dc, const float* rising, const float* falling, int bands) {
  const COLORREF* colors = m_pSettings->colors;
  const int width = m_pLayout->m_printScale;
  CPen total(PS_SOLID, width, colors[kCcEEWeight_A]);
  CPen up(PS_SOLID, width, colors[kCcEEWeight_U]);
  CPen down(PS_SOLID, width, colors[kCcEEWeight_D]);
  CPen* old = dc->GetCurrentPen();
  auto bar = [&](CPen* pen, int x, int from, int direction, float value) {
    if (!(value > 0.0f)) return;
    dc->SelectObject(pen);
    dc->MoveTo(x, from);
    dc->LineTo(x, from + direction * static_cast<int>(m_distPixelsPerShare * value));
  };
  for (int k = 0; k < bands; ++k) {
    const int x = m_distRect.left + k * m_bandWidth;
    const float sum = rising[k] + falling[k];
    bar(&total, x, m_stripTop, -1, sum);
    bar(&up, x, m_stripTop, -1, rising[k]);
    bar(&total, x, m_stripBottom, 1, sum);
    bar(&down, x, m_stripBottom, 1, falling[k]);
  }
  // The local pens are destroyed on return, so none may stay selected in dc.
  dc->SelectObject(old);
}
