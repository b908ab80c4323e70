/*
 * Scales and draws the chart's volume pane: the bars, three optional moving averages and one
 * labelled grid row. SetData only stores pointers to the shared layout, settings, series and
 * indicators; SetMode then finds the extremes and derives the pixel scales from them. Draw and
 * ValueAtY rely on those stored results, so the scales must be recalculated after the extremes or
 * the pane's height change. The bars, the grid row and the price cursor's value share one scale,
 * while the averages have their own.
 */
#include "chart/chart_volume.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "chart/axis_grid_row.h"
#include "chart/chart_issue.h"
#include "chart/chart_values.h"
#include "chart/period_grid_lines.h"
#include "libs/paintkit/paintkit.h"

namespace {

// Mode flags of SetMode.
constexpr std::uint16_t kRecalcExtremes = 0x2;
constexpr std::uint16_t kRecalcScales = 0x4;

// Display bits of ChartDispVolume.
constexpr DWORD kDispBars = 0x1;
// Switches the averages as a group; each one also needs its own bit below.
constexpr DWORD kVolumeAverages = 0x10;
constexpr DWORD kVolumeAverage1 = 0x20;  // 0x40, 0x80: averages 2 and 3
constexpr DWORD kVolumeChangeMark = 0x100;

constexpr WORD kFirstIssueCode = 1003;  // the codes below are market figures in millions of shares
constexpr BYTE kVolumeUnitFlag = 0x10;  // the volumes were read in shares (times 1000)
constexpr int kUnitDrop = 15;           // the unit's top below its label's, in screen pixels

// A volume (or a row distance) as a whole number, held inside 64 bits; not a number gives 0.
std::int64_t TruncTo64(double v) {
  // Converting a NaN or an out-of-range double to an integer is undefined in C++. The limit of
  // 9.0e18 lies just under the 64-bit maximum of about 9.22e18.
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int64_t>(std::clamp(std::trunc(v), -9.0e18, 9.0e18));
}

bool IsVolume(float v) { return std::isfinite(v); }

}  // namespace

// Keeps the pointers without copying, so the objects must outlive their use here. Nothing is
// calculated until SetMode or RecalcExtremes is called.
void CKChartVolume::SetData(CKChartLayout* layout, const ChartSettingsRec* settings, const KChartSeries* series,
                            const CKChartIndicators* indicators, WORD issueIndex) {
  m_pLayout = layout;
  m_pSettings = settings;
  m_pSeries = series;
  m_pIndicators = indicators;
  m_issueIndex = issueIndex;
}

int CKChartVolume::BarCount() const { return ShownBarCount(*m_pLayout, *m_pSeries); }

// The highest bar takes 95 percent of the pane, leaving room above it: a pane 200 high gives 190.
// An inverted pane gives 0.
int CKChartVolume::UsableHeight() const {
  const RECT& pane = m_pLayout->m_volumePane;
  return std::max<int>(pane.bottom - pane.top, 0) * 95 / 100;
}

void CKChartVolume::SetMode(std::uint16_t flags) {
  m_mode = flags;
  // Extremes go first, because both scales divide by them.
  if (flags & kRecalcExtremes) CalcExtremes();
  if (flags & kRecalcScales) {
    CalcScale();
    CalcAverageScale();
  }
}

// Returns 1 if an extreme changed. The pixel scales are not touched, so the caller must then have
// them recalculated through SetMode.
int CKChartVolume::RecalcExtremes() {
  const float maxVolume = m_maxVolume;
  const float minVolume = m_minVolume;
  const float maxAverage = m_maxAverage;
  CalcExtremes();
  return maxVolume != m_maxVolume || minVolume != m_minVolume || maxAverage != m_maxAverage ? 1 : 0;
}

void CKChartVolume::CalcExtremes() {
  if (m_pLayout == nullptr || m_pSeries == nullptr || m_pIndicators == nullptr) return;
  const int count = BarCount();
  // Scale mode 1 measures all bars, so the scale holds still while scrolling; the other modes
  // measure just the visible ones.
  const bool all = m_pLayout->m_scaleMode == 1;
  const int from = all ? 0 : std::min(std::max<int>(m_pLayout->m_firstVisible, 0), count);
  const int to = all ? count : m_pLayout->VisibleEnd(count);
  float maxVolume = 0.0f;
  float minVolume = std::numeric_limits<float>::max();
  float maxAverage = 0.0f;
  for (int bar = from; bar < to; ++bar) {
    const float v = m_pSeries->volume[bar];
    if (IsVolume(v)) {
      maxVolume = std::max(maxVolume, v);
      minVolume = std::min(minVolume, v);
    }
    // Averages count whether or not they are displayed.
    for (const MovingAverageRec& rec : m_pIndicators->volumeAverage) {
      if (IsVolume(rec.average[bar])) maxAverage = std::max(maxAverage, rec.average[bar]);
    }
  }
  m_maxVolume = maxVolume;
  // The start value surviving means that no bar had a usable volume, and the minimum becomes 0.
  m_minVolume = minVolume == std::numeric_limits<float>::max() ? 0.0f : minVolume;
  m_maxAverage = maxAverage;
}

// Sets the pixels per share and a round grid step near half the largest volume. For a maximum of
// 123456, half is 61728; the unit grows to 1000, the count is 61, and the step is the table's
// entry at or below 61, times 1000.
void CKChartVolume::CalcScale() {
  if (m_pLayout == nullptr) return;
  m_pixelsPerShare = m_maxVolume > 0.0f ? UsableHeight() / static_cast<double>(m_maxVolume) : 0.0;
  const std::int64_t half = TruncTo64(m_maxVolume) / 2;
  // Halves under 10 are used as they are: a maximum of 15 gives step 7. A maximum below 2 gives
  // step 0, for which DrawGridRow draws nothing.
  if (half < 10) {
    m_gridStep = half;
    return;
  }
  // The unit grows by tens until half counts fewer than 100 of it; the step is the table's entry
  // at or below that count, in the unit.
  std::int64_t unit = 1;
  while (half / unit >= 100) unit *= 10;
  // Here q is from 10 to 99. The table must ascend and cover that range, as a count outside its
  // intervals would leave the previous step in place.
  const std::int64_t q = half / unit;
  for (int k = 0; k < 8; ++k) {
    if (m_stepTable[k] <= q && q < m_stepTable[k + 1]) m_gridStep = m_stepTable[k] * unit;
  }
}

// The largest average gets the same height as the largest bar, so the average lines cannot be read
// against the grid label.
void CKChartVolume::CalcAverageScale() {
  if (m_pLayout == nullptr) return;
  m_averagePixelsPerShare = m_maxAverage > 0.0f ? static_cast<float>(UsableHeight()) / m_maxAverage : 0.0f;
}

std::int32_t CKChartVolume::ValueAtY(std::int16_t& row, std::uint16_t adjust) const {
  if (m_pixelsPerShare == 0.0 || m_pLayout == nullptr) return 0;
  const LONG bottom = m_pLayout->m_volumePane.bottom;
  const std::int64_t value = std::clamp<std::int64_t>(TruncTo64((bottom - row) / m_pixelsPerShare), 0,
                                                      std::numeric_limits<std::int32_t>::max());
  if (adjust == 1) {
    row = static_cast<std::int16_t>(
        std::clamp<std::int64_t>(bottom - TruncTo64(value * m_pixelsPerShare) - 1, -32768, 32767));
  }
  return static_cast<std::int32_t>(value);
}

void CKChartVolume::Draw(CDC* dc) {
  if (dc == nullptr || m_pLayout == nullptr || m_pSettings == nullptr || m_pSeries == nullptr ||
      m_pIndicators == nullptr) {
    return;
  }
  const CKChartLayout& l = *m_pLayout;
  const RECT& pane = l.m_volumePane;
  if (pane.right <= pane.left || pane.bottom <= pane.top) return;
  const COLORREF* colors = m_pSettings->colors;
  const int saved = dc->SaveDC();
  // Bar tops and the grid row may be held at one pixel above the pane; the clip keeps them from
  // showing there. RestoreDC removes it again.
  dc->IntersectClipRect(&pane);
  GD_DrawLine(dc, l.m_plot.left, pane.top, l.m_plot.right, pane.top, colors[kCcLine], PS_SOLID, 1);
  GD_DrawRect(dc, pane, colors[kCcBase]);
  GD_DrawLine(dc, l.m_plot.left - 1, pane.top, l.m_plot.left - 1, pane.bottom, colors[kCcLine], PS_SOLID, 1);
  DrawPeriodGridLines(dc, l, *m_pSeries, colors[kCcLine], pane.top, pane.bottom);
  if (BarCount() > 0) {
    const DWORD disp = m_pSettings->ChartDispVolume;
    DrawGridRow(dc);
    if (disp & kDispBars) DrawBars(dc);
    if (disp & kVolumeAverages) DrawAverages(dc);
  }
  dc->RestoreDC(saved);
}

void CKChartVolume::DrawGridRow(CDC* dc) {
  if (m_gridStep <= 0) return;
  const CKChartLayout& l = *m_pLayout;
  const RECT& pane = l.m_volumePane;
  const COLORREF* colors = m_pSettings->colors;
  // The same formula as a bar's top, so a bar of exactly this volume ends on the line. With the
  // bottom at 500, step 100 and 0.5 pixels per share, the row is 449.
  const int row = static_cast<int>(std::max<std::int64_t>(
      pane.bottom - TruncTo64(static_cast<double>(m_gridStep) * m_pixelsPerShare) - 1, pane.top - 1));
  dc->SetBkMode(OPAQUE);
  dc->SetBkColor(colors[kCcBase]);
  dc->SetTextColor(colors[kCcText]);
  DrawAxisGridRow(dc, l, pane, row, colors[kCcLine], colors[kCcBase]);
  CFont* oldFont = dc->SelectObject(&m_pLayout->m_labelFont);
  char text[24];
  const int length = std::snprintf(text, sizeof text, "%7lld", static_cast<long long>(m_gridStep));
  const int top = AxisLabelTop(l, pane, row);
  dc->TextOut(AxisLabelX(l), top, text, length);
  const IssueEntry* issue = ChartIssueEntry(m_issueIndex);
  // The unit defaults to thousands of shares, also when the issue has no entry. A market figure's
  // code is tested before the flag and so wins over it.
  const char* unit = " ×千株";
  if (issue != nullptr && issue->code < kFirstIssueCode) {
    unit = " 百万株";
  } else if (issue != nullptr && (issue->flags & kVolumeUnitFlag)) {
    unit = "     株";
  }
  // On a page the drop grows with the font, so the unit stays clear of the label.
  dc->TextOut(AxisLabelX(l), top + kUnitDrop * l.m_printScale, unit, static_cast<int>(std::char_traits<char>::length(unit)));
  dc->SelectObject(oldFont);
}

void CKChartVolume::DrawBars(CDC* dc) {
  const CKChartLayout& l = *m_pLayout;
  const RECT& pane = l.m_volumePane;
  const COLORREF* colors = m_pSettings->colors;
  const ChangeRateRec& change = m_pIndicators->volumeChange;
  const bool marks = (m_pSettings->ChartDispVolume & kVolumeChangeMark) != 0;
  CPen pen(PS_SOLID, 1, colors[kCcVolume]);
  CBrush brush(colors[kCcVolume]);
  CBrush mark(colors[kCcVMark]);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  const int w = l.m_barWidth;
  const int first = std::max<int>(l.m_firstVisible, 0);
  const int end = l.VisibleEnd(BarCount());
  for (int bar = first; bar < end; ++bar) {
    const float v = m_pSeries->volume[bar];
    // A zero volume must be skipped, as its top would be computed one pixel above the bottom and a
    // flat bar would appear.
    if (!std::isfinite(v) || v <= 0.0f) continue;
    // Centres the bar on its x: a width of 5 starts 2 pixels to the left.
    const int left = l.VisibleBarX(bar - first) - (w - 1) / 2;
    const int top = static_cast<int>(std::max<std::int64_t>(pane.bottom - TruncTo64(v * m_pixelsPerShare) - 1, pane.top - 1));
    const RECT r{left, top, left + w - l.m_printScale, pane.bottom};
    // The first change.period bars are drawn plainly whatever their mark holds.
    if (marks && bar >= change.period && change.mark[bar] == 1) {
      dc->FillRect(&r, &mark);
    } else {
      dc->Rectangle(&r);
    }
  }
  // The pen and brush are local, so the old ones go back before they are destroyed.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CKChartVolume::DrawAverages(CDC* dc) {
  const CKChartLayout& l = *m_pLayout;
  const LONG bottom = l.m_volumePane.bottom;
  const int first = std::max<int>(l.m_firstVisible, 0);
  const int end = l.VisibleEnd(BarCount());
  for (int m = 0; m < 3; ++m) {
    const MovingAverageRec& rec = m_pIndicators->volumeAverage[m];
    if ((m_pSettings->ChartDispVolume & (kVolumeAverage1 << m)) == 0 || rec.period < 1) continue;
    CPen pen(PS_SOLID, l.IndicatorLineWidth(m + 1), m_pSettings->colors[kCcVHeikin1 + m]);
    CPen* old = dc->SelectObject(&pen);
    POINT points[kChartBars];
    int n = 0;
    // Starts at the first bar with a full period behind it: a period of 5 begins at bar 4. The
    // loop runs on to end itself so that the last run is drawn; end is tested first, so no average
    // is read there.
    for (int bar = std::max(first, rec.period - 1); bar <= end; ++bar) {
      // A value that is not a number, or the end, closes the run drawn so far.
      if (bar == end || !IsVolume(rec.average[bar])) {
        // Each run is a polyline of its own, so gaps are not bridged; a single point between two
        // gaps draws nothing.
        if (n >= 2) dc->Polyline(points, n);
        n = 0;
        continue;
      }
      const double row = bottom - std::trunc(rec.average[bar] * static_cast<double>(m_averagePixelsPerShare));
      // Limited while still a double, so a very high value cannot overflow LONG. With the bottom
      // at 500, an average of 200 at 0.25 pixels per share lands on row 450.
      points[n++] = POINT{l.VisibleBarX(bar - first), static_cast<LONG>(std::max(row, l.m_volumePane.top - 1.0))};
    }
    dc->SelectObject(old);
  }
}
