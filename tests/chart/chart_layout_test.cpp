/*
 * Feeds CKChartLayout view rectangles and settings and checks the pixel geometry it works out,
 * with no window needed. A test sets public fields such as the ratio, bar counts or print mode,
 * calls Compute with an area and a ratio argument, then reads the resulting rectangles and counts
 * back from the same object. Fields set after a Compute take effect at the next one, and the
 * scroll position, ratio and cursor carry over between calls, so the order of steps within a test
 * matters. The expected numbers are worked out by hand from the font size that the area selects,
 * so changing an area can change every figure derived from it.
 */
#include "chart/chart_layout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Height 447 on screen with the 12-pixel font: boxes of 16, a scroll bar of 16 and its gap leave a
// plot 398 high, 370 above and below a daily date strip of 28.
constexpr RECT kScreen{0, 0, 848, 447};

// An inverted rectangle counts as empty too, so this alone can't show that a pane was clamped
// properly; WellFormed covers that.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// Zero width or height passes: a pane without room may collapse to nothing but must not turn
// inside out.
bool WellFormed(const RECT& r) { return r.right >= r.left && r.bottom >= r.top; }
LONG Height(const RECT& r) { return r.bottom - r.top; }
LONG Width(const RECT& r) { return r.right - r.left; }

// Fills the pane slots from 0 in the order given and clears their rectangles, so a later Compute
// has to place them. Slots past the list keep what they had, and the list must not be longer than
// m_oscPanes.
void ShowPanes(CKChartLayout& layout, std::initializer_list<std::pair<std::uint32_t, std::uint16_t>> panes) {
  int i = 0;
  for (const auto& [kind, flags] : panes) layout.m_oscPanes[i++] = ChartOscPane{kind, flags, {}};
}

// The larger font needs both a width above 700 and a height above 500: 701 x 501 gets 14 pixels,
// while 700 x 600 and 1000 x 500 each miss one limit and get 12.
TEST(ChartLayout, FontFollowsTheViewSize) {
  struct Case {
    RECT area;
    int font;
    int line;
  } cases[] = {{{0, 0, 701, 501}, 14, 18}, {{0, 0, 700, 600}, 12, 16}, {{0, 0, 1000, 500}, 12, 16}};
  // One layout serves all the cases, so the label font has to be replaced when the size changes
  // from 14 to 12.
  CKChartLayout layout;
  for (const Case& c : cases) {
    layout.Compute(c.area, 1);
    EXPECT_EQ(layout.m_fontHeight, c.font) << c.area.right << "x" << c.area.bottom;
    EXPECT_EQ(layout.m_lineHeight, c.line);
    LOGFONT font{};
    layout.m_labelFont.GetLogFont(&font);
    // A negative lfHeight asks GDI for the character height without internal leading. The width of
    // half the height is what the column sums in the later tests count on: 6 pixels a character at
    // 12, 7 at 14.
    EXPECT_EQ(font.lfHeight, -c.font);
    EXPECT_EQ(font.lfWidth, c.font / 2);
    EXPECT_STREQ(font.lfFaceName, "ＭＳ ゴシック");
  }
  EXPECT_EQ(layout.m_cursorPen.color(), 0x00FF00u);
}

// The ratio is in thousandths of the plot height left after the date strip: 370 x 700 / 1000 = 259
// pixels above the strip. Price and volume share those 259 about four to one, 207 and 52, and the
// volume pane ends exactly at the strip.
TEST(ChartLayout, RatioSplitsThePlot) {
  CKChartLayout layout;
  layout.m_ratio = 700;
  layout.Compute(kScreen, 1);
  ASSERT_EQ(Height(layout.m_plot), 398);
  ASSERT_EQ(Height(layout.m_dateStrip), 28);
  EXPECT_EQ(layout.m_dateStrip.top - layout.m_plot.top, 259);
  EXPECT_EQ(Height(layout.m_pricePane), 207);
  EXPECT_EQ(Height(layout.m_volumePane), 52);
  EXPECT_EQ(layout.m_volumePane.bottom, layout.m_dateStrip.top);
  EXPECT_EQ(layout.m_oscArea.top, layout.m_dateStrip.bottom);
  EXPECT_EQ(layout.m_oscArea.bottom, layout.m_plot.bottom);
  EXPECT_EQ(layout.m_pricePane.left, 0);
  EXPECT_EQ(layout.m_pricePane.right, layout.m_plot.right);

  // The second argument selects the split: 0 gives the whole plot to price and volume, 1 uses
  // m_ratio, and a larger value is itself the ratio.
  layout.Compute(kScreen, 0);  // no oscillator area
  EXPECT_EQ(layout.m_dateStrip.bottom, layout.m_plot.bottom);
  EXPECT_TRUE(Empty(layout.m_oscArea));
  layout.Compute(kScreen, 350);  // the ratio given
  // 370 x 350 / 1000 = 129.5, cut to 129. A ratio passed this way serves one call and leaves
  // m_ratio at 700.
  EXPECT_EQ(layout.m_dateStrip.top - layout.m_plot.top, 129);
  EXPECT_EQ(layout.m_ratio, 700);
}

TEST(ChartLayout, DateStripOfMonthlyChartsIsOneLine) {
  CKChartLayout layout;
  for (std::uint16_t kind : {0, 1, 2}) {
    layout.m_barKind = kind;
    layout.Compute(kScreen, 1);
    EXPECT_EQ(Height(layout.m_dateStrip), kind == 2 ? 16 : 28) << kind;
  }
}

// A ratio of 730 puts 270 of the 370 pixels above the strip and leaves 100. Three panes get 100 /
// 3 = 33 each and the last also takes the odd pixel, so the panes fill the area without a gap.
TEST(ChartLayout, OscillatorPanesShareTheArea) {
  CKChartLayout layout;
  layout.m_ratio = 730;
  ShowPanes(layout, {{0x1, 0x10}, {0x1000, 0x10}, {0x10000, 0x10}});
  layout.Compute(kScreen, 1);
  ASSERT_EQ(Height(layout.m_oscArea), 100);
  EXPECT_EQ(Height(layout.m_oscPanes[0].rect), 33);
  EXPECT_EQ(Height(layout.m_oscPanes[1].rect), 33);
  EXPECT_EQ(Height(layout.m_oscPanes[2].rect), 34);
  EXPECT_EQ(layout.m_oscPanes[0].rect.top, layout.m_oscArea.top);
  EXPECT_EQ(layout.m_oscPanes[1].rect.top, layout.m_oscPanes[0].rect.bottom);
  EXPECT_EQ(layout.m_oscPanes[2].rect.bottom, layout.m_oscArea.bottom);
  EXPECT_EQ(layout.m_oscPanes[0].rect.left, layout.m_plot.left);
  EXPECT_TRUE(Empty(layout.m_oscPanes[3].rect));
}

// The plot is 848 less a label strip of 48, eight characters of 6 pixels. The visible count is one
// less than the bars that would fit: 800 / 16 = 50 gives 49, and 800 / 4 = 200 gives 199.
TEST(ChartLayout, BarWidthAndVisibleBars) {
  CKChartLayout layout;
  layout.m_widthSize = 6;
  layout.Compute(kScreen, 1);
  ASSERT_EQ(Width(layout.m_plot), 800);
  EXPECT_EQ(layout.m_barWidth, 16);
  EXPECT_EQ(layout.m_visibleCount, 49);
  layout.m_widthSize = 0;
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.m_barWidth, 4);
  EXPECT_EQ(layout.m_visibleCount, 199);
  layout.m_widthSize = 9;  // outside 0..6: the width stays
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.m_barWidth, 4);
}

// The places to scroll over are the bars plus the future ones, 150 + 2 = 152. While the view shows
// the last place, a resize holds the right end: the first bar goes from 128 with 24 visible to 103
// with 49.
TEST(ChartLayout, WideningKeepsTheNewestBarsRight) {
  CKChartLayout layout;
  layout.m_widthSize = 6;
  layout.m_barCount = 150;
  layout.m_futureBars = 2;
  layout.ScrollToNewest();
  layout.Compute(RECT{0, 0, 448, 447}, 1);  // 25 bars visible
  ASSERT_EQ(layout.m_visibleCount, 24);
  EXPECT_EQ(layout.m_firstVisible, 152 - 24);
  EXPECT_EQ(layout.m_maxFirst, 152 - 24);
  EXPECT_EQ(layout.m_cursorBar, 149);  // no cursor yet: the newest bar
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.m_firstVisible + layout.m_visibleCount, 152);

  // At 1248 wide the plot holds 74 bars, so bars 10 to 83 show. The right end stays short of 152
  // and nothing forces the first bar to move.
  layout.m_firstVisible = 10;  // scrolled back: the first bar stays, more appear on the right
  layout.Compute(RECT{0, 0, 1248, 447}, 1);
  EXPECT_EQ(layout.m_firstVisible, 10);

  // 30 + 2 places are fewer than the 49 that fit, so the scroll range shrinks to nothing and the
  // old first bar 10 must be pulled back to 0.
  layout.m_barCount = 30;  // fewer bars than fit
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.m_firstVisible, 0);
  EXPECT_EQ(layout.m_maxFirst, 0);
}

// Bits 0x10, 0x20 and 0x40 each add a figure to the row: 6 characters for a price average, 9 for a
// volume average, plus 12 once for a group that has any. Each case is tried at the exact width and
// one pixel under it, which pins the comparison as "fits when equal".
TEST(ChartLayout, TopBoxBreaksWhenTheRowIsWiderThanTheView) {
  struct Case {
    std::uint16_t priceOptions, volumeOptions;
    LONG width;  // the narrowest view with one line (font 12: 6 pixels a character)
  } cases[] = {{0, 0, 6 * 66}, {0x10, 0, 6 * (66 + 12 + 6)}, {0x70, 0, 6 * (66 + 12 + 18)},
               {0x70, 0x70, 6 * (66 + 12 + 18 + 12 + 27)}, {0, 0x20, 6 * (66 + 12 + 9)}};
  CKChartLayout layout;
  for (const Case& c : cases) {
    layout.m_priceOptions = c.priceOptions;
    layout.m_volumeOptions = c.volumeOptions;
    layout.Compute(RECT{0, 0, c.width, 400}, 1);
    EXPECT_EQ(layout.m_topBoxLines, 1) << c.width;
    layout.Compute(RECT{0, 0, c.width - 1, 400}, 1);
    EXPECT_EQ(layout.m_topBoxLines, 2) << c.width;
    EXPECT_EQ(Height(layout.m_topBox), 32);
  }
  // The 14-pixel font, 7 pixels a character, with every average shown: 78 + 12 + 18 + 12 + 27.
  layout.m_priceOptions = layout.m_volumeOptions = 0x70;
  layout.Compute(RECT{0, 0, 7 * 147, 600}, 1);
  ASSERT_EQ(layout.m_fontHeight, 14);
  EXPECT_EQ(layout.m_topBoxLines, 1);
  layout.Compute(RECT{0, 0, 7 * 147 - 1, 600}, 1);
  EXPECT_EQ(layout.m_topBoxLines, 2);
}

// Entries are laid out left to right and kOscNewRow marks the one that starts a further row. The
// 16 pixels taken off the width are the size grip's. RCI and margin fill the row exactly, 23 + 22
// = 45, so losing one pixel is enough to break it.
TEST(ChartLayout, BottomBoxRowsFollowTheShownLines) {
  CKChartLayout layout;
  // (286 - 16) ÷ 6 = 45 characters a row: RCI with 3 lines takes 23, margin with 2 lines 22,
  // psychological with 2 lines 18.
  ShowPanes(layout, {{0x10000, 0x70}, {0x10000000, 0x30}, {0x1, 0x30 | kOscNewRow}, {0x100, 0x10}});
  layout.Compute(RECT{0, 0, 286, 400}, 1);
  EXPECT_EQ(layout.m_oscPanes[0].flags & kOscNewRow, 0);
  EXPECT_EQ(layout.m_oscPanes[1].flags & kOscNewRow, 0);
  EXPECT_EQ(layout.m_oscPanes[2].flags & kOscNewRow, kOscNewRow);
  EXPECT_EQ(layout.m_oscPanes[3].flags & kOscNewRow, 0);  // VR 11 after psychological 18
  EXPECT_EQ(layout.m_bottomBoxLines, 2);
  EXPECT_EQ(Height(layout.m_bottomBox), 32);
  layout.Compute(RECT{0, 0, 285, 400}, 1);  // 44 a row: the margin entry moves down
  EXPECT_EQ(layout.m_oscPanes[1].flags & kOscNewRow, kOscNewRow);
  EXPECT_EQ(layout.m_bottomBoxLines, 3);
  // In a tiny view an entry wider than a row still starts on the first row.
  layout.Compute(RECT{0, 0, 40, 400}, 1);
  EXPECT_EQ(layout.m_oscPanes[0].flags & kOscNewRow, 0);
  EXPECT_EQ(layout.m_bottomBoxLines, 4);
}

// Bars are hit-tested half a bar to the right of the plot's edge: first visible + (x - left - 3) /
// 6, rounded down. With first bar 40, left + 8 gives 5 / 6 = 0, bar 40, and left + 9 gives 6 / 6 =
// 1, bar 41. The result is limited to existing places and also becomes the cursor bar.
TEST(ChartLayout, BarAtXAtTheEdges) {
  CKChartLayout layout;
  layout.m_barCount = 190;
  layout.m_futureBars = 2;
  layout.m_firstVisible = 40;
  layout.Compute(kScreen, 1);  // bars of 6, 132 visible
  ASSERT_EQ(layout.m_visibleCount, 132);
  ASSERT_EQ(layout.m_firstVisible, 40);
  const int left = layout.m_plot.left;
  const int right = layout.m_plot.right;
  // The outer cases reach one bar beyond the visible 40 to 171: left + 2 falls on 39, and right -
  // 5 gives 792 / 6 = 132, bar 172.
  struct Case {
    int x, bar;
  } cases[] = {{left + 2, 39}, {left + 3, 40}, {left + 8, 40}, {left + 9, 41}, {right - 6, 40 + (800 - 6 - 3) / 6},
               {right - 5, 40 + 132}};
  for (const Case& c : cases) {
    EXPECT_EQ(layout.BarAtX(c.x), c.bar) << c.x - left;
    EXPECT_EQ(layout.m_cursorBar, c.bar);
  }
  layout.m_firstVisible = 0;
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.BarAtX(left), 0);  // no bar left of bar 0
  layout.ScrollToNewest();
  layout.Compute(kScreen, 1);
  // The first bar is now 192 - 132 = 60, so the formula gives 60 + 797 / 6 = 192, one past the
  // end, and the limit brings it back to 191.
  EXPECT_EQ(layout.BarAtX(right), 191);  // the last future place
  // With no bars at all the answer is still 0, so a caller can't tell an empty chart from a hit on
  // bar 0 and has to check the count itself.
  layout.m_barCount = layout.m_futureBars = 0;
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.BarAtX(left + 100), 0);
}

TEST(ChartLayout, PrintScaleKeepsTheRightEndBar) {
  CKChartLayout layout;
  layout.m_barCount = 190;
  layout.m_futureBars = 2;
  layout.m_firstVisible = 50;
  layout.m_printMode = 1;
  layout.m_printScale = 6;
  layout.m_printFlags = kChartPrintLandscape;
  // A plot 600 wide: 99 bars of 6 at the screen's width, 15 bars of 36 on the page.
  layout.Compute(RECT{0, 0, 288 + 600, 1000}, 1);
  EXPECT_EQ(layout.m_fontHeight, 72);
  EXPECT_EQ(layout.m_lineHeight, 96);
  EXPECT_EQ(layout.m_barWidth, 36);
  EXPECT_EQ(layout.m_visibleCount, 15);
  EXPECT_EQ(layout.m_firstVisible + layout.m_visibleCount, 50 + 99);
  // Paper has no scroll bar or grip, so the gap below the plot goes too and the plot meets the
  // bottom box directly.
  EXPECT_EQ(layout.m_hScrollHeight, 0);
  EXPECT_TRUE(Empty(layout.m_sizeGrip));
  EXPECT_EQ(layout.m_plot.bottom, layout.m_bottomBox.top);
  EXPECT_EQ(layout.IndicatorLineWidth(1), 1);
  layout.m_printFlags |= kChartPrintMonochrome;
  EXPECT_EQ(layout.IndicatorLineWidth(1), 2);
  EXPECT_EQ(layout.IndicatorLineWidth(2), 3);
  EXPECT_EQ(layout.IndicatorLineWidth(3), 1);
}

// On screen the special pane stands at the right and the plot gives up its width. This area
// selects the 14-pixel font, so the strip between the two 18-pixel boxes is 700 - 36 = 664 high.
TEST(ChartLayout, SpecialPanePlaces) {
  CKChartLayout layout;
  layout.m_specialShown = 1;
  layout.Compute(RECT{0, 0, 1000, 700}, 1);  // strip 664 high: 332 - 36 wide
  EXPECT_EQ(Width(layout.m_specialPane), 296);
  EXPECT_EQ(layout.m_specialPane.right, 1000);
  EXPECT_EQ(layout.m_plot.right, layout.m_specialPane.left);
  layout.m_scaleMode = 2;  // room for the vertical scroll bar left of the pane
  layout.Compute(RECT{0, 0, 1000, 700}, 1);
  EXPECT_EQ(layout.m_plot.right, layout.m_specialPane.left - 16);
  EXPECT_EQ(layout.m_vScrollRect.left, layout.m_plot.right);
  EXPECT_EQ(layout.m_vScrollRect.right, layout.m_specialPane.left);
  layout.m_scaleMode = 0;
  // At this width the font is 12 and the labels take 48, leaving 152 pixels. The pane would want
  // more, so it takes all of them and the plot is left with none.
  layout.Compute(RECT{0, 0, 200, 700}, 1);  // not wider than the room right of the labels
  EXPECT_EQ(layout.m_specialPane.left, layout.m_labelStrip.right);
  EXPECT_TRUE(Empty(layout.m_plot));

  // On paper the page's shape decides the place: portrait puts the pane below everything, from 800
  // of 1000, and leaves the plot its full width; landscape puts it at the right, from 1000 of
  // 1200, and narrows both boxes as well.
  layout.m_printMode = 1;
  layout.m_printFlags = kChartPrintPortrait;
  layout.Compute(RECT{0, 0, 600, 1000}, 1);
  EXPECT_EQ(layout.m_specialPane.top, 800);
  EXPECT_EQ(layout.m_bottomBox.bottom, 800);
  EXPECT_EQ(layout.m_plot.right, 600);
  layout.m_printFlags = kChartPrintLandscape;
  layout.Compute(RECT{0, 0, 1200, 600}, 1);
  EXPECT_EQ(layout.m_specialPane.left, 1000);
  EXPECT_EQ(layout.m_topBox.right, 1000);
  EXPECT_EQ(layout.m_bottomBox.right, 1000);
  EXPECT_EQ(layout.m_plot.right, 1000);
}

// From the top: box to 16, plot to 414, one pixel of gap, scroll bar 415 to 431, then the bottom
// box to 447. A maximised window has no grip, so the bottom box runs on to the right edge.
TEST(ChartLayout, SizeGripAndScrollBars) {
  CKChartLayout layout;
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.m_sizeGrip.left, 848 - 16);
  EXPECT_EQ(layout.m_sizeGrip.top, 447 - 15);
  EXPECT_EQ(layout.m_bottomBox.right, layout.m_sizeGrip.left);
  EXPECT_EQ(layout.m_hScrollRect.top, layout.m_plot.bottom + 1);
  EXPECT_EQ(layout.m_hScrollRect.bottom, layout.m_bottomBox.top);
  EXPECT_EQ(Width(layout.m_vScrollRect), 0);
  layout.m_maximised = 1;
  layout.Compute(kScreen, 1);
  EXPECT_TRUE(Empty(layout.m_sizeGrip));
  EXPECT_EQ(layout.m_bottomBox.right, 848);
}

TEST(ChartLayout, AnyRectangleGivesWellFormedPanes) {
  // A tiny view, an empty one, and print margins wider than the page.
  const RECT areas[] = {{0, 0, 30, 20}, {0, 0, 0, 0}, {10, 10, 5, 3}, {472, 472, -100, -100}};
  for (std::uint16_t print : {0, 1}) {
    for (const RECT& area : areas) {
      // A fresh layout for each area, so that no scroll position or ratio from the one before can
      // hide a bad result.
      CKChartLayout layout;
      layout.m_printMode = print;
      layout.m_printScale = print != 0 ? 6 : 1;
      layout.m_specialShown = 1;
      layout.m_barCount = 100;
      ShowPanes(layout, {{0x1, 0x30}, {0x10, 0x70}});
      layout.Compute(area, 1);
      for (const RECT* r : {&layout.m_topBox, &layout.m_bottomBox, &layout.m_labelStrip, &layout.m_plot,
                            &layout.m_dateStrip, &layout.m_pricePane, &layout.m_volumePane, &layout.m_oscArea,
                            &layout.m_specialPane, &layout.m_sizeGrip, &layout.m_hScrollRect,
                            &layout.m_oscPanes[0].rect, &layout.m_oscPanes[1].rect})
        EXPECT_TRUE(WellFormed(*r)) << print << " " << area.right;
      EXPECT_TRUE(Empty(layout.m_pricePane));
      EXPECT_TRUE(Empty(layout.m_oscPanes[0].rect));
      EXPECT_GE(layout.m_visibleCount, 0);
      EXPECT_GE(layout.m_firstVisible, 0);
    }
  }
}

// The inverse of the split in Compute: the distance below the top box over the height to share,
// 259 x 1000 / 370 = 700. Positions outside the plot are limited to 0 and 1000.
TEST(ChartLayout, RatioFromTheDivider) {
  CKChartLayout layout;
  layout.Compute(kScreen, 1);  // top box 16, 370 pixels to share
  layout.SetRatioFromY(16 + 259);
  EXPECT_EQ(layout.m_ratio, 700);
  layout.SetRatioFromY(5000);
  EXPECT_EQ(layout.m_ratio, 1000);
  layout.SetRatioFromY(0);
  EXPECT_EQ(layout.m_ratio, 0);
  layout.m_ratio = 600;
  // Only 11 pixels of plot remain here, less than the strip's 28, so there is no height to divide
  // by and the old ratio has to stay.
  layout.Compute(RECT{0, 0, 848, 60}, 1);  // the plot is no taller than the date strip
  layout.SetRatioFromY(40);
  EXPECT_EQ(layout.m_ratio, 600);
  layout.m_ratio = 5000;  // a damaged "KCWRatio"
  // Compute writes the limited value back to m_ratio, so an out-of-range setting doesn't survive
  // the first layout.
  layout.Compute(kScreen, 1);
  EXPECT_EQ(layout.m_ratio, 1000);
}

// The pairs straddle thresholds: 12 gives 2 and 13 gives 5, 874 gives 100 and 875 gives 200. Zero
// and negative ranges get the smallest step. The last range doesn't fit in 32 bits, so the lookup
// must not narrow it.
TEST(ChartLayout, StepTableLookups) {
  CKChartLayout layout;
  struct Case {
    std::int64_t range;
    std::int32_t step;
  } cases[] = {{-5, 2},           {0, 2},          {12, 2},          {13, 5},
               {874, 100},        {875, 200},      {18750000, 5000000}, {37499999, 5000000},
               {37500000, 5000000}, {40000000000LL, 5000000}};
  for (const Case& c : cases) EXPECT_EQ(layout.StepForRange(c.range), c.step) << c.range;
  EXPECT_EQ(layout.m_stepTable[20].threshold, 37500000);
  EXPECT_EQ(layout.m_stepTable[20].step, 10000000);
}

// Only bits 0x10, 0x20 and 0x40 count, each adding the given width: 0x71 has all three, 3 x 7 =
// 21. The low four bits and 0x80 are ignored, so 0x8F gives 0.
TEST(ChartLayout, LineWidthCountsTheLineBits) {
  EXPECT_EQ(CKChartLayout::LineWidth(0x71, 7), 21);
  EXPECT_EQ(CKChartLayout::LineWidth(0x20, 7), 7);
  EXPECT_EQ(CKChartLayout::LineWidth(0x8F, 7), 0);
}

}  // namespace
