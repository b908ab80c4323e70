/*
 * Turns a window's client area or a printed page into the rectangles of the chart and the range of
 * bars that fits in it. Compute does the work in a fixed order: font, read-out rows, outer areas,
 * split of the plot, oscillator panes and finally bars, each step reading members the earlier ones
 * set. The modes, options and bar counts are inputs and must be in place before Compute is called.
 * The remaining methods answer questions from the last result, such as which bar lies under a
 * point or how far apart grid lines stand. Two of them also store what they find: the divider
 * ratio and the cursor bar.
 */
#include "chart/chart_layout.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/win/user.h"
#include "settings/label_font.h"

namespace {

// Thresholds must rise from row to row, since each step holds from its own threshold up to the
// next one.
constexpr ChartStepRow kStepTable[kChartStepCount] = {
    {0, 2},           {13, 5},          {35, 10},          {88, 20},          {188, 50},
    {375, 100},       {875, 200},       {1875, 500},       {3750, 1000},      {8750, 2000},
    {18750, 5000},    {37500, 10000},   {87500, 20000},    {187500, 50000},   {375000, 100000},
    {875000, 200000}, {1875000, 500000}, {3750000, 1000000}, {8750000, 2000000}, {18750000, 5000000},
    {37500000, 10000000},
};
constexpr std::int32_t kStepBeyondTable = 5000000;
constexpr COLORREF kCursorGreen = 0x00FF00;

// Builds a rectangle that is never inverted: a right or bottom edge short of its opposite is moved
// onto it, leaving an empty rectangle. The area methods lean on this when the window is too small
// for all parts.
RECT MakeRect(LONG left, LONG top, LONG right, LONG bottom) {
  return RECT{left, top, std::max(left, right), std::max(top, bottom)};
}

// Read-out width in characters of one oscillator entry, spacing included.
int ReadoutChars(const ChartOscPane& pane) {
  // With a factor of 1 LineWidth simply counts the lines switched on.
  const int lines = CKChartLayout::LineWidth(static_cast<std::uint8_t>(pane.flags), 1);
  int perLine = 0;
  int extra = 0;
  switch (pane.kind) {
    case 0x1: perLine = 6, extra = 4; break;                              // psychological
    case 0x10: perLine = 7, extra = 3; break;                             // close deviation
    case 0x100: case 0x1000000: perLine = 7, extra = 2; break;            // VR, volume deviation
    case 0x1000: case 0x10000: case 0x100000: perLine = 6, extra = 3; break;  // RSI, RCI, stochastics
    case 0x10000000: perLine = 8, extra = 4; break;                       // margin
    default: break;
  }
  // Two lines of RSI, for example, need 6 * 2 + 3 + 2 = 17 characters.
  return perLine * lines + extra + 2;
}

}  // namespace

CKChartLayout::CKChartLayout()
    : m_barKind(0), m_widthSize(1), m_scaleMode(0), m_printMode(0), m_client{}, m_topBox{},
      m_bottomBox{}, m_labelStrip{}, m_hScrollRect{}, m_vScrollRect{}, m_ratio(500), m_printScale(1),
      m_plot{}, m_dateStrip{}, m_pricePane{}, m_volumePane{}, m_oscArea{}, m_specialPane{},
      m_specialShown(0), m_fontHeight(12), m_lineHeight(16), m_textOffset(2), m_hScrollHeight(0),
      m_vScrollWidth(0), m_barWidth(6), m_printFlags(0), m_barCount(0), m_visibleCount(0), m_maxFirst(0),
      m_firstVisible(0), m_futureBars(0), m_dateCursorOn(0), m_priceCursorOn(0), m_cursorBar(-1),
      m_totalBars(0), m_priceCursorY(0), m_priceCursorValue(0), m_priceLabelRect{}, m_oscPanes{},
      m_priceOptions(0), m_volumeOptions(0), m_topBoxLines(1), m_bottomBoxLines(1), m_sizeGrip{},
      m_maximised(0) {
  std::memcpy(m_stepTable, kStepTable, sizeof m_stepTable);
  // Gives a new object a complete, consistent set of rectangles before the real size is known. The
  // members Compute reads must all be initialised by then.
  Compute(RECT{0, 0, 600, 400}, 1);
}

// The order is binding: the boxes need the line height and row counts, the areas need the scroll
// bar width, the panes need the split, and the bars need the final plot width.
void CKChartLayout::Compute(RECT area, std::uint16_t ratioMode) {
  m_client = MakeRect(area.left, area.top, area.right, area.bottom);
  ComputeFont();
  ComputeBoxLines();
  // Only the fixed scale on screen has a vertical scroll bar. Its width is set before the areas
  // are placed because it is taken off the plot.
  m_vScrollWidth = m_scaleMode == 2 && m_printMode == 0 ? static_cast<std::int16_t>(GetSystemMetrics(SM_CXVSCROLL)) : 0;
  if (m_printMode == 0) {
    PlaceScreenAreas();
  } else {
    PlacePrintAreas();
  }
  SplitPlot(ratioMode);
  PlaceOscPanes();
  ComputeBars();
}

void CKChartLayout::ComputeFont() {
  const int scale = std::max<int>(m_printScale, 1);
  const LONG width = m_client.right - m_client.left;
  const LONG height = m_client.bottom - m_client.top;
  if (m_printMode != 0) {
    m_fontHeight = static_cast<std::int16_t>(12 * scale);
  } else {
    // The large font needs both more than 700 pixels of width and more than 500 of height.
    m_fontHeight = height > 500 && width > 700 ? 14 : 12;
  }
  const LOGFONT font = GothicLabelFont(m_fontHeight);
  // Compute runs again and again on the same object, so the previous font and pen are released
  // before new ones take their place.
  m_labelFont.DeleteObject();
  m_labelFont.CreateFontIndirect(&font);
  m_cursorPen.DeleteObject();
  m_cursorPen.CreatePen(PS_SOLID, 1, kCursorGreen);
  m_textOffset = static_cast<std::int16_t>(2 * scale);
  // On screen this is 2 * 2 + 12 = 16 pixels with the small font. In print both parts grow with
  // the scale, so a scale of 4 gives 64.
  m_lineHeight = static_cast<std::int16_t>(2 * m_textOffset + m_fontHeight);
  m_hScrollHeight = m_printMode == 0 ? static_cast<std::int16_t>(GetSystemMetrics(SM_CXHSCROLL)) : 0;
}

// A read-out row must fit the client width at half the font height per character. Its characters
// are those the read-out draws: the date and the gap after it and the price row (66, or 78 in the
// large font, whose labels are wide), then each average row's label, gap and closing blanks with
// 6 characters a close average and 9 a volume average. A count short of that let the last value
// of a printed page run past the chart's frame.
void CKChartLayout::ComputeBoxLines() {
  const LONG width = m_client.right - m_client.left;
  const bool large = LargeFont();
  int chars = large ? 78 : 66;
  const int closeAverages = LineWidth(static_cast<std::uint8_t>(m_priceOptions), 1);
  if (closeAverages > 0) chars += 12 + 6 * closeAverages;
  const int volumeAverages = LineWidth(static_cast<std::uint8_t>(m_volumeOptions), 1);
  if (volumeAverages > 0) chars += 12 + 9 * volumeAverages;
  // With the small font, two close averages and two volume averages the count is 66 + 24 + 30 =
  // 120 characters, or 720 pixels. A client 700 wide therefore gets two rows.
  m_topBoxLines = (m_fontHeight / 2) * chars > width ? 2 : 1;

  // A font width of 0 leaves the choice to the system, so half the height stands in for it.
  const LONG charWidth = m_labelFont.logFont().lfWidth > 0 ? m_labelFont.logFont().lfWidth : m_fontHeight / 2;
  // One line height is held back because on screen the size grip takes that much from the right
  // end of the bottom box.
  const LONG perRow = (width - m_lineHeight) / std::max<LONG>(charWidth, 1);
  int rows = 1;
  LONG used = 0;
  // Fills rows from the left and marks in the entry's flags where a new one begins. The mark is
  // cleared as well as set, since an entry that wrapped in a narrow window may fit again in a
  // wider one. Counting ends at the first empty entry.
  for (ChartOscPane& pane : m_oscPanes) {
    if (pane.kind == 0) break;
    const int needed = ReadoutChars(pane);
    // An entry too wide for any row stays on the row it starts rather than leave that row empty.
    if (used == 0 || used + needed <= perRow) {
      pane.flags &= static_cast<std::uint16_t>(~kOscNewRow);
      used += needed;
    } else {
      pane.flags |= kOscNewRow;
      ++rows;
      used = needed;
    }
  }
  m_bottomBoxLines = static_cast<std::uint16_t>(rows);
}

void CKChartLayout::PlaceScreenAreas() {
  const RECT& c = m_client;
  const LONG lh = m_lineHeight;
  // A maximised window has no grip; the empty rectangle in the corner lets the bottom box run to
  // the right edge.
  m_sizeGrip = m_maximised != 0 ? MakeRect(c.right, c.bottom, c.right, c.bottom)
                                : MakeRect(std::max(c.left, c.right - lh), std::max(c.top, c.bottom - lh + 1), c.right,
                                           c.bottom);
  m_topBox = MakeRect(c.left, c.top, c.right, std::min(c.bottom, c.top + m_topBoxLines * lh));
  // The bottom box grows upward from the lower edge but stops at the top box, which wins when the
  // window is too low for both.
  m_bottomBox = MakeRect(c.left, std::max(m_topBox.bottom, c.bottom - m_bottomBoxLines * lh), m_sizeGrip.left,
                         c.bottom);
  m_labelStrip = MakeRect(c.left, m_topBox.bottom, std::min(c.right, c.left + 4 * m_fontHeight), m_bottomBox.top);
  const LONG stripHeight = m_labelStrip.bottom - m_labelStrip.top;
  const LONG room = c.right - m_labelStrip.right - m_vScrollWidth;
  // Half the strip height less two lines: 400 pixels and a line height of 16 give 168. The inner
  // max keeps the upper limit from falling below 0, as std::clamp requires its limits in order.
  const LONG specialWidth = m_specialShown != 0 ? std::clamp<LONG>(stripHeight / 2 - 2 * lh, 0, std::max<LONG>(room, 0)) : 0;
  m_specialPane = MakeRect(c.right - specialWidth, m_topBox.bottom, c.right, m_bottomBox.top);
  // The vertical scroll bar lies between the plot and the special pane, and the horizontal one
  // below the plot with a pixel between them.
  m_plot = MakeRect(m_labelStrip.right, m_topBox.bottom, m_specialPane.left - m_vScrollWidth,
                    m_bottomBox.top - m_hScrollHeight - 1);
  m_hScrollRect = MakeRect(m_plot.left, m_plot.bottom + 1, m_plot.right, m_bottomBox.top);
  m_vScrollRect = MakeRect(m_plot.right, m_plot.top, m_plot.right + m_vScrollWidth, m_plot.bottom);
}

// The special pane is cut off first, as a sixth of the width at the right in landscape or a fifth
// of the height at the bottom in portrait. The boxes and the plot then share what is left.
void CKChartLayout::PlacePrintAreas() {
  const RECT& c = m_client;
  const LONG lh = m_lineHeight;
  const bool landscape = (m_printFlags & kChartPrintLandscape) != 0;
  LONG boxRight = c.right;
  LONG bottom = c.bottom;
  if (m_specialShown == 0) {
    m_specialPane = MakeRect(c.right, c.top, c.right, c.bottom);
  } else if (landscape) {
    m_specialPane = MakeRect(c.right - (c.right - c.left) / 6, c.top, c.right, c.bottom);
    boxRight = m_specialPane.left;
  } else {
    m_specialPane = MakeRect(c.left, c.bottom - (c.bottom - c.top) / 5, c.right, c.bottom);
    bottom = m_specialPane.top;
  }
  m_topBox = MakeRect(c.left, c.top, boxRight, std::min(bottom, c.top + m_topBoxLines * lh));
  m_bottomBox = MakeRect(c.left, std::max(m_topBox.bottom, bottom - m_bottomBoxLines * lh), boxRight, bottom);
  m_labelStrip = MakeRect(c.left, m_topBox.bottom, std::min(boxRight, c.left + 4 * m_fontHeight), m_bottomBox.top);
  m_plot = MakeRect(m_labelStrip.right, m_topBox.bottom, boxRight, m_bottomBox.top);
  // The page has no grip and no scroll bars. Their rectangles are emptied so that none from an
  // earlier screen layout remains.
  m_sizeGrip = MakeRect(c.right, c.bottom, c.right, c.bottom);
  m_hScrollRect = MakeRect(m_plot.left, m_plot.bottom, m_plot.left, m_plot.bottom);
  m_vScrollRect = MakeRect(m_plot.right, m_plot.top, m_plot.right, m_plot.top);
}

// The date strip sits at the ratio's share of the plot height; the price pane takes 80 % above it.
void CKChartLayout::SplitPlot(std::uint16_t ratioMode) {
  m_ratio = std::clamp<std::int32_t>(m_ratio, 0, 1000);
  // Mode 0 gives the whole room to price and volume and leaves the oscillators none, mode 1 uses
  // the stored divider, and a larger value is itself the ratio in thousandths.
  const std::int32_t ratio = ratioMode == 0 ? 1000 : ratioMode == 1 ? m_ratio : std::min<std::int32_t>(ratioMode, 1000);
  // Bar kind 2 needs a single line of dates; the other kinds get one more font height.
  const LONG stripHeight = m_lineHeight + (m_barKind == 2 ? 0 : m_fontHeight);
  const LONG room = std::max<LONG>(0, (m_plot.bottom - m_plot.top) - stripHeight);
  // With a room of 400 and a ratio of 700 the upper part is 280: 224 for price, 56 for volume, and
  // 120 remain for the oscillators. The product is formed in 64 bits so that a large page cannot
  // overflow it.
  const LONG upper = static_cast<LONG>(static_cast<std::int64_t>(room) * ratio / 1000);
  const LONG stripTop = m_plot.top + upper;
  m_dateStrip = MakeRect(m_plot.left, stripTop, m_plot.right, std::min(m_plot.bottom, stripTop + stripHeight));
  // Price, volume and oscillator areas start at the client's left edge and so include the label
  // strip; the date strip starts at the plot.
  m_pricePane = MakeRect(m_client.left, m_plot.top, m_plot.right, m_plot.top + upper * 80 / 100);
  m_volumePane = MakeRect(m_client.left, m_pricePane.bottom, m_plot.right, stripTop);
  m_oscArea = MakeRect(m_client.left, m_dateStrip.bottom, m_plot.right, m_plot.bottom);
}

// The shown panes share the oscillator area evenly; the last one takes what the division leaves.
void CKChartLayout::PlaceOscPanes() {
  // Three panes in 100 pixels get 33, 33 and 34, so no gap is left at the bottom. Hidden panes
  // receive an empty rectangle on the lower edge.
  int shown = 0;
  for (const ChartOscPane& pane : m_oscPanes) shown += pane.kind != 0 ? 1 : 0;
  const LONG height = shown > 0 ? (m_oscArea.bottom - m_oscArea.top) / shown : 0;
  LONG top = m_oscArea.top;
  int placed = 0;
  for (ChartOscPane& pane : m_oscPanes) {
    if (pane.kind == 0) {
      pane.rect = MakeRect(m_plot.left, m_oscArea.bottom, m_oscArea.right, m_oscArea.bottom);
      continue;
    }
    const LONG bottom = ++placed == shown ? m_oscArea.bottom : top + height;
    pane.rect = MakeRect(m_plot.left, top, m_oscArea.right, bottom);
    top = bottom;
  }
}

void CKChartLayout::ComputeBars() {
  const LONG plotWidth = m_plot.right - m_plot.left;
  // Set afresh from the width size each time, so the print scale applied below does not build up.
  // A size above 6 leaves the bar width as it was.
  if (m_widthSize <= 6) m_barWidth = static_cast<std::int16_t>(m_widthSize * 2 + 4);
  auto visibleIn = [plotWidth](LONG barWidth) {
    // One bar fewer than fits is counted: 600 pixels at 6 a bar give 99. The result does not go
    // below 0.
    return static_cast<std::int16_t>(std::max<LONG>(0, plotWidth / std::max<LONG>(barWidth, 1) - 1));
  };
  m_visibleCount = visibleIn(m_barWidth);
  m_totalBars = static_cast<std::int16_t>(m_barCount + m_futureBars);
  if (m_printMode != 0) {
    // The bar at the right end of the screen's view stays at the right end of the page.
    const std::int16_t screenVisible = m_visibleCount;
    m_barWidth = static_cast<std::int16_t>(m_barWidth * std::max<int>(m_printScale, 1));
    m_visibleCount = visibleIn(m_barWidth);
    // If the screen shows 99 bars from bar 200 and the page holds 79, the page starts at 220; both
    // end at bar 298.
    m_firstVisible = static_cast<std::int16_t>(m_firstVisible + screenVisible - m_visibleCount);
  }
  // When there are fewer bars than places the chart starts at bar 0 and cannot scroll. Otherwise
  // 300 bars with 99 visible can start at 201 at the latest.
  if (m_totalBars >= m_visibleCount) {
    m_maxFirst = static_cast<std::int16_t>(m_totalBars - m_visibleCount);
    m_firstVisible = std::clamp<std::int16_t>(m_firstVisible, 0, m_maxFirst);
  } else {
    m_firstVisible = 0;
    m_maxFirst = 0;
  }
  // A negative cursor has not been placed yet and goes to the newest real bar, not to a future
  // one. Without bars it stays at -1, so a later Compute can still place it.
  if (m_cursorBar < 0) m_cursorBar = static_cast<std::int16_t>(m_barCount - 1);
}

// The reverse of SplitPlot, with y counted from the top of the client area. With a room of 400 and
// a top box of 16, y = 296 gives 280 * 1000 / 400 = 700. Only the ratio changes; the rectangles
// follow at the next Compute.
void CKChartLayout::SetRatioFromY(std::int32_t y) {
  const LONG room = (m_plot.bottom - m_plot.top) - (m_dateStrip.bottom - m_dateStrip.top);
  if (room <= 0) return;
  const std::int64_t ratio = static_cast<std::int64_t>(y - (m_topBox.bottom - m_topBox.top)) * 1000 / room;
  m_ratio = static_cast<std::int32_t>(std::clamp<std::int64_t>(ratio, 0, 1000));
}

// Also moves the cursor to the bar it finds. Near the left edge it answers the bar before the
// first visible one, and near the right edge the one after the last, so the result may lie outside
// the view.
std::int16_t CKChartLayout::BarAtX(std::int32_t x) {
  const std::int32_t w = std::max<std::int32_t>(m_barWidth, 1);
  const std::int32_t left = m_plot.left;
  std::int32_t bar;
  if (x < left + w / 2) {
    bar = m_firstVisible - 1;
  } else if (x > m_plot.right - w) {
    bar = m_firstVisible + m_visibleCount;
  } else {
    // With the plot at 48, bars of 6 and bar 20 first, x = 63 gives 20 + (63 - 48 - 3) / 6 = 22.
    bar = m_firstVisible + (x - left - w / 2) / w;
  }
  // The lower limit is applied last, so an empty chart gives 0 and not -1.
  bar = std::max(0, std::min(bar, m_totalBars - 1));
  m_cursorBar = static_cast<std::int16_t>(bar);
  return m_cursorBar;
}

// Adds n for each of the three line bits that is set and ignores the other flags.
std::int32_t CKChartLayout::LineWidth(std::uint8_t flags, std::int32_t n) {
  return n * std::popcount(static_cast<unsigned>(flags & (kOscLine1 | kOscLine2 | kOscLine3)));
}

// A range of 100 falls between 88 and 188 and gets a step of 20. A range equal to a threshold
// already takes that row's step, and a negative one takes the first.
std::int32_t CKChartLayout::StepForRange(std::int64_t range) const {
  if (range < m_stepTable[0].threshold) return m_stepTable[0].step;
  for (int k = 0; k + 1 < kChartStepCount; ++k) {
    if (m_stepTable[k].threshold <= range && range < m_stepTable[k + 1].threshold) return m_stepTable[k].step;
  }
  return kStepBeyondTable;
}

// On screen the row starts where bar 0 would stand, left of the plot by the bars scrolled out: 20
// bars of 6 pixels put it 120 to the left. The grid thus moves with the bars.
std::int32_t CKChartLayout::GridRowStartX() const {
  return m_printMode != 0 ? m_plot.left : m_plot.left - m_firstVisible * m_barWidth;
}

// The end is exclusive. From bar 90 with 99 visible, a series of 150 ends at 150, while one of 50
// gives 90, so a loop from the first visible bar does not run.
std::int32_t CKChartLayout::VisibleEnd(std::int32_t count) const {
  const std::int32_t first = std::max<std::int32_t>(m_firstVisible, 0);
  return std::max(first, std::min<std::int32_t>(first + m_visibleCount, count));
}

std::int32_t CKChartLayout::IndicatorLineWidth(int line) const {
  if (m_printMode == 0 || (m_printFlags & kChartPrintMonochrome) == 0) return 1;
  return line == 1 ? 2 : line == 2 ? 3 : 1;
}
