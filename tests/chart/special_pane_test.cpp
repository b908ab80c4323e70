/*
 * Draws the reverse watch and the price distribution into a test picture and checks their return
 * codes, the range of bars each covers and the colours of single pixels. Prepare lays out the
 * pane, sets the cursor and draws once; a test that moves the cursor must call the draw method
 * again, because the pane's fields describe its last drawing. Expected pixel places are worked out
 * from those fields, not from fixed coordinates.
 */
#include "chart/special_pane.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/chart/chart_pane_fixture.h"

namespace {

class ChartSpecialTest : public ChartPaneTest {
 protected:
  // The series must be filled before this. Both windows are set to 20 bars, which end at the
  // cursor.
  void Prepare(int cursorBar) {
    settings.ChartDispEtc = 0x13;
    layout.m_specialShown = 1;
    Lay(RECT{0, 0, 900, 600});
    layout.m_cursorBar = static_cast<std::int16_t>(cursorBar);
    special.SetData(&layout, &settings, series.get(), block.get());
    special.m_RevWatch = 20;
    special.m_Weight = 20;
    special.Draw(dc.get());
  }
  // Where the reverse watch puts a bar, by its axes.
  POINT WatchPoint(int bar) const {
    // The deviation field supplies the volume for the x axis and the average field the price for
    // the y axis. Prices grow upwards while pixels grow downwards, hence top price minus average.
    const MovingAverageRec& a = block->average25;
    const float dx = (a.deviation[bar] - special.m_watchLeftVolume) * special.m_watchPixelsPerShare;
    const float dy = (special.m_watchTopPrice - a.average[bar]) * special.m_watchPixelsPerYen;
    return POINT{special.m_watchRect.left + static_cast<LONG>(std::trunc(dx)),
                 special.m_watchRect.top + static_cast<LONG>(std::trunc(dy))};
  }
  // How many corners of the point's square have the points' colour.
  int SquareCorners(int bar) const {
    // Gives 0 to 4. The tests ask for 3, which leaves room for one corner painted over by
    // something else.
    const POINT p = WatchPoint(bar);
    const COLORREF c = Color(kCcEWatchPoint);
    return (At(p.x - 2, p.y - 2) == c) + (At(p.x + 2, p.y - 2) == c) + (At(p.x - 2, p.y + 2) == c) +
           (At(p.x + 2, p.y + 2) == c);
  }

  CKChartSpecial special;
};

TEST_F(ChartSpecialTest, TheReverseWatchNeedsTwentyFiveBarsOfAveragesBeforeTheCursor) {
  SetWave(60, 500);
  Prepare(20);
  EXPECT_EQ(special.DrawWatch(dc.get()), kSpecialNoData);
  EXPECT_EQ(special.DrawDistribution(dc.get()), kSpecialDrawn);
  EXPECT_EQ(special.m_distFirst, 1);
  EXPECT_EQ(special.m_distLast, 20);

  // Twenty bars back from bar 30 would begin at bar 11, but the watch cannot begin before the
  // averages do.
  layout.m_cursorBar = 30;
  EXPECT_EQ(special.DrawWatch(dc.get()), kSpecialDrawn);
  EXPECT_EQ(special.m_watchFirst, 24);  // the first bar with 25-bar averages
  EXPECT_EQ(special.m_watchLast, 30);

  // A cursor in the empty places right of the newest bar ends both windows at the newest bar.
  layout.m_cursorBar = 61;
  EXPECT_EQ(special.DrawWatch(dc.get()), kSpecialDrawn);
  EXPECT_EQ(special.DrawDistribution(dc.get()), kSpecialDrawn);
  EXPECT_EQ(special.m_watchLast, 59);
  EXPECT_EQ(special.m_watchFirst, 40);
  EXPECT_EQ(special.m_distLast, 59);
}

TEST_F(ChartSpecialTest, AWindowOfEqualClosesHasNoDistribution) {
  SetBars({});
  // Highs and lows differ here, so the refusal shows that the closes alone set the price range.
  for (int i = 0; i < 30; ++i) Append(TestBar{static_cast<std::uint32_t>(20240104 + i), 100, 101, 99, 100, 1000});
  Prepare(29);
  EXPECT_EQ(special.DrawDistribution(dc.get()), kSpecialNoData);
  EXPECT_EQ(special.DrawWatch(dc.get()), kSpecialNoData);  // no range of average closes either
}

TEST_F(ChartSpecialTest, ReverseWatchPointsMarkEachNewMonthAndTheCursorBar) {
  SetWave(60, 500);
  Prepare(40);
  ASSERT_EQ(special.DrawWatch(dc.get()), kSpecialDrawn);
  ASSERT_EQ(special.m_watchFirst, 24);
  // Bar 28 opens February; bar 40 is the cursor's; the bars between are not marked.
  EXPECT_GE(SquareCorners(28), 3);
  EXPECT_GE(SquareCorners(40), 3);
  // Being first in the window does not earn a bar a mark.
  EXPECT_EQ(SquareCorners(24), 0);
  EXPECT_EQ(SquareCorners(33), 0);
}

TEST_F(ChartSpecialTest, TheDistributionPutsRisingVolumeAboveTheStripAndFallingBelow) {
  SetWave(60, 500);
  Prepare(59);
  ASSERT_EQ(special.DrawDistribution(dc.get()), kSpecialDrawn);
  const RECT& r = special.m_distRect;
  // Both areas leave out the strip itself, so its own colours cannot decide the result.
  EXPECT_TRUE(Shows(RECT{r.left, r.top, r.right, special.m_stripTop}, Color(kCcEEWeight_U)));
  EXPECT_FALSE(Shows(RECT{r.left, r.top, r.right, special.m_stripTop}, Color(kCcEEWeight_D)));
  EXPECT_TRUE(Shows(RECT{r.left, special.m_stripBottom + 1, r.right, r.bottom}, Color(kCcEEWeight_D)));
  EXPECT_FALSE(Shows(RECT{r.left, special.m_stripBottom + 1, r.right, r.bottom}, Color(kCcEEWeight_U)));
  // The latest close's line.
  const int x = r.left + static_cast<int>(std::trunc((series->close[59] - special.m_distLow) * special.m_distPixelsPerYen));
  // Looked at just inside the top and the bottom, as the line crosses the whole height.
  EXPECT_EQ(At(x, r.top + 1), Color(kCcEEWeight_N));
  EXPECT_EQ(At(x, r.bottom - 2), Color(kCcEEWeight_N));
}

}  // namespace
