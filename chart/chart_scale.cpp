/*
 * Paints the oscillator panes, each with its own value scale, and turns a row back into a value
 * for the cursor. Draw picks the panes, and for each one FillScale rebuilds m_scale, which the
 * tick, label and line code then reads, so that member describes one pane at a time. The slope and
 * zero row of each painted kind are kept in two arrays. ValueAtY works from these, so its answers
 * fit the last painting, not a layout changed since.
 */
#include "chart/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/chart_values.h"
#include "chart/period_grid_lines.h"
#include "libs/paintkit/paintkit.h"

namespace {

// The scale of a kind whose range does not depend on the data. tickCount tells how many of the
// three ticks count; an unused one is zero and would otherwise pass as a tick at 0.
struct FixedScale {
  std::uint32_t kind;
  const char* title;
  std::int32_t max, min, clipHigh, clipLow;
  std::uint32_t zeroLine;
  std::int32_t ticks[3];
  std::uint16_t tickCount;
};

// FillScale finds its row by kind, so the order is free. The clip limits are separate from the
// range: kOscKairi spans -40 to 40 but holds values only beyond 50 either way.
constexpr FixedScale kFixedScales[] = {
    {kOscPsycho, "ｻｲｺﾛ", 100, 0, 100, 0, 0, {25, 75}, 2},
    {kOscKairi, "ｶｲﾘ", 40, -40, 50, -50, 1, {-20, 20}, 2},
    {kOscVRatio, "VR", 600, 0, 600, 0, 0, {70, 450}, 2},
    {kOscRsi, "RSI", 100, 0, 100, 0, 0, {20, 50, 80}, 3},
    {kOscRci, "RCI", 100, -100, 100, -100, 1, {-80, 80}, 2},
    {kOscStochastics, "SRV", 100, 0, 100, 0, 0, {30, 70}, 2},
    {kOscVolumeDev, "VK", 100, -100, 100, -100, 1, {-50, 50}, 2},
};
// The volume ratio of weekly and monthly bars runs from -100 to 100.
constexpr FixedScale kLongVRatio = {kOscVRatio, "VR", 100, -100, 100, -100, 1, {-60, 60}, 2};

// Unlike TruncToInt32 this refuses no large value: 3e9 becomes 2147483647, which keeps the cast in
// range. v must be a number, since clamp lets a NaN through.
std::int32_t HeldToInt32(double v) {
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

void CKChartScale::Draw(CDC* dc) {
  if (!HasData()) return;
  const CKChartLayout& l = *m_layout;
  const RECT& area = l.m_oscArea;
  if (area.right <= area.left || area.bottom <= area.top) return;
  m_framePen.CreatePen(PS_SOLID, 1, Color(kCcLine));
  m_tickPen.CreatePen(PS_DOT, 1, Color(kCcLine));
  m_zeroPen.CreatePen(PS_DASHDOTDOT, 1, Color(kCcLine));
  m_basePen.CreatePen(PS_SOLID, 1, Color(kCcBase));
  // The drawing below leaves its own pens, font and colours selected; one RestoreDC at the end
  // undoes all of it.
  const int saved = dc->SaveDC();
  dc->SelectObject(&m_framePen);
  GD_DrawRect(dc, area, Color(kCcBase));
  DrawPeriodGridLines(dc, l, *m_series, Color(kCcLine), area.top, area.bottom);
  m_bar0X = l.GridRowStartX();
  if (ShownBarCount(l, *m_series) > 0) {
    const ChartOscPane* maximised = nullptr;
    for (const ChartOscPane& pane : l.m_oscPanes) {
      if (pane.kind == 0) break;
      // Kind 0 ends the table. Of several maximised panes the first counts.
      if ((pane.flags & kOscMaximised) != 0 && maximised == nullptr) maximised = &pane;
    }
    if (maximised != nullptr) {
      // The maximised pane takes the height of the whole area; its own rect in the table is not
      // used.
      DrawPane(dc, RECT{l.m_plot.left, area.top, area.right, area.bottom}, *maximised);
    } else {
      for (const ChartOscPane& pane : l.m_oscPanes) {
        if (pane.kind == 0) break;
        DrawPane(dc, pane.rect, pane);
      }
    }
  }
  // Takes the member pens out of the device context first, because GDI does not delete a pen that
  // is still selected.
  dc->RestoreDC(saved);
  for (CPen* pen : {&m_framePen, &m_tickPen, &m_zeroPen, &m_basePen}) pen->DeleteObject();
}

void CKChartScale::DrawPane(CDC* dc, const RECT& pane, const ChartOscPane& entry) {
  const int index = OscKindIndex(entry.kind);
  if (index < 0) return;
  FillScale(entry.kind, pane, m_scale);
  // Stored before the height test: a pane without height leaves 0 here, which ValueAtY takes as an
  // unknown scale.
  m_pixelsPerUnit[index] = m_scale.pixelsPerUnit;
  m_zeroRow[index] = m_scale.zeroRow;
  if (pane.bottom <= pane.top) return;
  DrawScale(dc, pane);
  OscLineSource lines[3];
  const int count = OscillatorLines(entry.kind, *m_indicators, lines);
  for (int k = 0; k < count; ++k) {
    if ((entry.flags & (kOscLine1 << k)) != 0) DrawIndicatorLine(dc, lines[k], k + 1);
  }
}

void CKChartScale::FillScale(std::uint32_t kind, RECT pane, OscScale& scale) const {
  // Clears what the pane before left behind, above all gapMode, which only the margin scale sets.
  scale = OscScale{};
  if (kind == kOscMargin) {
    FillMarginScale(scale);
    CalcTicks(pane, scale);
    std::snprintf(scale.title, sizeof scale.title, "%s", "信");
  } else {
    const FixedScale* fixed = &kLongVRatio;
    if (kind != kOscVRatio || m_layout->m_barKind == 0) {
      fixed = std::find_if(std::begin(kFixedScales), std::end(kFixedScales),
                           [kind](const FixedScale& f) { return f.kind == kind; });
      if (fixed == std::end(kFixedScales)) return;
    }
    scale.max = fixed->max;
    scale.min = fixed->min;
    scale.clipHigh = fixed->clipHigh;
    scale.clipLow = fixed->clipLow;
    scale.zeroLine = fixed->zeroLine;
    scale.tickCount = fixed->tickCount;
    std::copy_n(fixed->ticks, fixed->tickCount, scale.tick);
    std::snprintf(scale.title, sizeof scale.title, "%s", fixed->title);
  }
  const double height = pane.bottom - pane.top;
  // RSI in rows 100 to 200 gets 100 / 100 = 1 pixel per unit, zeroRow becomes 200 and the tick at
  // 50 lands on row 200 - 50 - 1 = 149. The range is not zero here: the fixed ones are not, and
  // FillMarginScale widens a flat one.
  scale.pixelsPerUnit = height > 0 ? static_cast<float>(height / (static_cast<double>(scale.max) - scale.min)) : 0.0f;
  scale.zeroRow = HeldToInt32(pane.top + std::trunc(static_cast<double>(scale.max) * scale.pixelsPerUnit));
  for (int k = 0; k < scale.tickCount; ++k)
    scale.tickRow[k] = HeldToInt32(scale.zeroRow - std::trunc(static_cast<double>(scale.tick[k]) * scale.pixelsPerUnit) - 1);
}

// The balances' range with a tenth above; with no balance at all 0..110. A flat range (all
// balances equal) is widened by 100 so the pane keeps a scale.
void CKChartScale::FillMarginScale(OscScale& scale) const {
  const CKChartIndicators& b = *m_indicators;
  double largest = 0;
  double smallest = 100000000;
  bool any = false;
  const int count = b.marginPresent != 0 ? ShownBarCount(*m_layout, *m_series) : 0;
  for (int bar = 0; bar < count; ++bar) {
    // A bar without a sell balance is left out whole, its buy balance included; a missing buy
    // balance drops only itself.
    if (b.marginSell[bar] == kNoBalance || !std::isfinite(b.marginSell[bar])) continue;
    for (float v : {b.marginSell[bar], b.marginBuy[bar]}) {
      if (v == kNoBalance || !std::isfinite(v)) continue;
      largest = std::max<double>(largest, v);
      smallest = std::min<double>(smallest, v);
      any = true;
    }
  }
  if (!any) {
    largest = 100;
    smallest = 0;
  }
  scale.min = HeldToInt32(smallest);
  scale.max = HeldToInt32(largest + (largest - smallest) * 0.1);
  // Truncation can flatten a narrow range too: 10.2 and 10.9 both end at 10, and the scale becomes
  // 10 to 110.
  if (scale.max <= scale.min) {
    // Lowering min first keeps the addition of 100 inside 32 bits.
    scale.min = std::min(scale.min, 2147483647 - 100);
    scale.max = scale.min + 100;
  }
  scale.clipHigh = scale.max;
  scale.clipLow = scale.min;
  scale.zeroLine = 0;
  scale.gapMode = 1;
  scale.gapValue = kNoBalance;
}

void CKChartScale::CalcTicks(RECT pane, OscScale& scale) const {
  scale.tickCount = 0;
  // Allows one interval for every 20 rows, more when printing at a larger scale; a pane lower than
  // that gets no ticks.
  int n = (pane.bottom - pane.top) / (20 * std::max<int>(m_layout->m_printScale, 1));
  if (n <= 0) return;
  n = n > 20 ? 20 : n == 1 ? 2 : n;
  const std::int64_t raw = (static_cast<std::int64_t>(scale.max) - scale.min) / n;
  std::int64_t step = raw;
  // Rounds the raw interval up to 10, 25, 50 or 100 times a power of ten. For 2000 to 5300 in 100
  // rows, n is 5 and raw 660; k = 10 gives q = 66, so step is 1000 and the ticks are 5000, 4000
  // and 3000. From 1000000 on no k fits and raw itself is the step.
  for (std::int64_t k = 1; k <= 10000; k *= 10) {
    const std::int64_t q = raw / k;
    if (q >= 100) continue;
    step = k * (q >= 50 ? 100 : q >= 25 ? 50 : q >= 10 ? 25 : 10);
    break;
  }
  if (step <= 0) return;
  for (std::int64_t t = scale.max / step; t >= 0 && scale.tickCount < kOscTickCount; --t) {
    if (t * step <= scale.min) break;
    scale.tick[scale.tickCount++] = static_cast<std::int32_t>(t * step);
  }
}

void CKChartScale::DrawRow(CDC* dc, CPen* pen, int row, int fromX, int toX) {
  const CKChartLayout& l = *m_layout;
  dc->SelectObject(pen);
  dc->MoveTo(fromX, row);
  dc->LineTo(toX, row);
  // Paints the row's stretch over the label strip in the base colour, so no line crosses the
  // labels. The base pen stays selected afterwards.
  dc->SelectObject(&m_basePen);
  dc->MoveTo(l.m_oscArea.left, row);
  dc->LineTo(l.m_plot.left, row);
}

void CKChartScale::DrawScale(CDC* dc, const RECT& pane) {
  const CKChartLayout& l = *m_layout;
  const OscScale& s = m_scale;
  const int fontHeight = std::max<int>(l.m_fontHeight, 1);
  dc->SelectObject(&m_layout->m_labelFont);
  dc->SetTextColor(Color(kCcText));
  dc->SetBkColor(Color(kCcBase));
  dc->SetBkMode(OPAQUE);
  auto inside = [&pane](int row) { return row > pane.top && row < pane.bottom; };
  const bool zeroDrawn = s.zeroLine == 1 && inside(s.zeroRow);
  if (zeroDrawn) DrawRow(dc, &m_zeroPen, s.zeroRow, m_bar0X, pane.right);
  for (int k = 0; k < s.tickCount; ++k) {
    if (inside(s.tickRow[k])) DrawRow(dc, &m_tickPen, s.tickRow[k], m_bar0X, pane.right);
  }
  // Only as many labels as fit in height are written. The zero label goes first and so is the last
  // to be dropped.
  int room = (pane.bottom - pane.top) / fontHeight;
  char text[16];
  auto label = [&](std::int32_t value, int row) {
    if (room-- <= 0) return;
    const int length = std::snprintf(text, sizeof text, "%7d", static_cast<int>(value));
    dc->TextOut(l.m_plot.left - 4 * l.m_fontHeight + 2, row - l.m_fontHeight / 2, text, length);
  };
  if (zeroDrawn) label(0, s.zeroRow);
  for (int k = 0; k < s.tickCount; ++k) label(s.tick[k], s.tickRow[k]);
  dc->SelectObject(&m_framePen);
  dc->MoveTo(l.m_oscArea.left, pane.bottom - 1);
  dc->LineTo(pane.right, pane.bottom - 1);
  dc->TextOut(l.m_oscArea.left, pane.top + (pane.bottom - pane.top - l.m_fontHeight) / 2, s.title,
              static_cast<int>(std::strlen(s.title)));
}

// Uses the scale of the pane being painted. An infinite value is held at a clip limit like any
// other large one; only NaN or an offset beyond 32 bits gives no row.
bool CKChartScale::RowOf(float value, int& row) const {
  if (std::isnan(value)) return false;
  const OscScale& s = m_scale;
  double units = value;
  // This matches the ticks, which also sit one row above the plain result, so a line at 50 runs
  // along the tick at 50.
  int below = 1;  // values inside the clips sit one row up
  if (value > s.clipHigh) {
    units = s.clipHigh, below = 0;
  } else if (value < s.clipLow) {
    units = s.clipLow, below = 0;
  }
  std::int32_t offset;
  if (!TruncToInt32(units * s.pixelsPerUnit, offset)) return false;
  row = std::max<int>(static_cast<int>(static_cast<std::int64_t>(s.zeroRow) - offset - below), m_layout->m_oscArea.top);
  return true;
}

void CKChartScale::DrawIndicatorLine(CDC* dc, const OscLineSource& line, int number) {
  const CKChartLayout& l = *m_layout;
  CPen pen(PS_SOLID, l.IndicatorLineWidth(number), Color(line.color));
  CPen* old = dc->SelectObject(&pen);
  const int first = std::max<int>(l.m_firstVisible, 0);
  const int end = l.VisibleEnd(ShownBarCount(l, *m_series));
  bool drawing = false;
  // Bars before firstBar are not read; x still counts from the first visible bar, so a late start
  // does not shift the line.
  for (int bar = std::max(first, line.firstBar); bar < end; ++bar) {
    const float value = line.values[bar];
    int row = 0;
    if ((m_scale.gapMode == 1 && value == m_scale.gapValue) || !RowOf(value, row)) {
      drawing = false;  // no value: the line breaks
      continue;
    }
    const int x = l.VisibleBarX(bar - first);
    if (drawing) {
      dc->LineTo(x, row);
    } else {
      // The first value after a gap only places the pen, so a single bar between two gaps leaves
      // no mark.
      dc->MoveTo(x, row);
      drawing = true;
    }
  }
  dc->SelectObject(old);
}

std::int32_t CKChartScale::ValueAtY(std::int16_t& row, std::uint16_t adjust) const {
  const CKChartLayout& l = *m_layout;
  const ChartOscPane* found = nullptr;
  for (const ChartOscPane& pane : l.m_oscPanes) {
    if (pane.kind == 0) break;
    // A maximised pane wins whatever the row is, even over a pane already found, because it covers
    // the whole area.
    if ((pane.flags & kOscMaximised) != 0) {
      found = &pane;
      break;
    }
    const RECT& r = pane.rect;
    // Only the row matters to the caller, so the plot's left edge stands in for the column.
    if (found == nullptr && l.m_plot.left >= r.left && l.m_plot.left < r.right && row >= r.top && row < r.bottom)
      found = &pane;
  }
  if (found == nullptr) return 0;
  const int index = OscKindIndex(found->kind);
  if (index < 0) return 0;
  const float ppu = m_pixelsPerUnit[index];
  if (ppu == 0.0f || !std::isfinite(ppu)) return 0;
  // Reverses the painting's mapping: with zeroRow 200 and 2 pixels per unit, row 150 gives 50 / 2
  // = 25.
  const double quotient = (static_cast<double>(m_zeroRow[index]) - row) / ppu;
  std::int32_t value;
  if (!TruncToInt32(quotient, value)) return 0;
  if (adjust == 1) {
    std::int32_t offset = 0;
    TruncToInt32(quotient * ppu, offset);
    const std::int64_t moved = static_cast<std::int64_t>(m_zeroRow[index]) - offset - (quotient < 0 ? 1 : 0);
    row = static_cast<std::int16_t>(std::clamp<std::int64_t>(moved, -32768, 32767));
  }
  return value;
}
