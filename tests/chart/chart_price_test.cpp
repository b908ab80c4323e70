#include "chart/chart_price.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/chart/chart_pane_fixture.h"

namespace {

class ChartPriceTest : public ChartPaneTest {
 protected:
  void Attach() { price.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF); }
  // The row of a price by the pane's formula.
  int Row(double p) const {
    return static_cast<int>(std::trunc((price.m_top - p) * price.m_pixelsPerYen)) + layout.m_pricePane.top;
  }
  int X(int bar) const { return layout.VisibleBarX(bar - layout.m_firstVisible); }
  // Draws only the items of disp.
  void DrawWith(DWORD disp) {
    settings.ChartDispPrice = disp;
    price.Draw(dc.get());
  }
  // A column of the pane holds the colour somewhere.
  bool ColumnShows(int x, COLORREF color) const {
    const RECT& p = layout.m_pricePane;
    return Shows(RECT{x, p.top, x + 1, p.bottom}, color);
  }

  CKChartPrice price;
};

// A rising, a falling and a doji candle, then a flat stretch.
void CandleBars(ChartPaneTest& t) {
  t.SetBars({{20240129, 100, 115, 95, 110, 1000},
             {20240130, 110, 112, 98, 100, 1000},
             {20240131, 105, 108, 102, 105, 1000},
             {20240201, 105, 105, 105, 105, 1000},
             {20240202, 105, 105, 105, 105, 1000}});
}

TEST_F(ChartPriceTest, TheScaleCoversTheBarsWithATenthEachWay) {
  struct Case {
    const char* what;
    std::initializer_list<TestBar> bars;
    int high, low, top, step;
  };
  const Case cases[] = {
      // A range of 100 widens by 10; the low would go below 0 and starts at 0.
      {"low margin below zero", {{20240104, 50, 105, 5, 50, 1}, {20240105, 50, 60, 40, 50, 1}}, 115, 0, 114, 20},
      // A flat stretch, one bar and no bars widen to a range the scale can divide by.
      {"flat", {{20240104, 100, 100, 100, 100, 1}, {20240105, 100, 100, 100, 100, 1}}, 110, 90, 110, 5},
      {"one bar", {{20240104, 7, 7, 7, 7, 1}}, 8, 6, 8, 2},
      {"no bars", {}, 1, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SetBars(c.bars);
    Lay();
    Attach();
    price.SetMode(7);
    EXPECT_EQ(price.m_high, c.high) << c.what;
    EXPECT_EQ(price.m_low, c.low) << c.what;
    EXPECT_EQ(price.m_top, c.top) << c.what;
    EXPECT_EQ(price.m_gridStep, c.step) << c.what;
    EXPECT_GT(price.m_pixelsPerYen, 0.0f) << c.what;
  }
  // Grid steps by the visible range: 12 yen gives 2, 13 gives 5.
  price.m_low = 100;
  price.m_high = 112;
  price.CalcScale();
  EXPECT_EQ(price.m_gridStep, 2);
  EXPECT_EQ(price.m_top, 112);
  price.m_high = 113;
  price.CalcScale();
  EXPECT_EQ(price.m_gridStep, 5);
  EXPECT_EQ(price.m_top, 112);  // an odd range is rounded down to an even one
}

TEST_F(ChartPriceTest, TheVariableScaleLooksAtTheVisibleBarsOnly) {
  SetWave(150, 500);
  series->high[0] = 2000;
  Lay(RECT{0, 0, 400, 400});
  layout.ScrollToNewest();
  layout.Compute(RECT{0, 0, 400, 400}, 1);
  ASSERT_GT(layout.m_firstVisible, 0);
  Attach();
  price.SetMode(7);
  EXPECT_LT(price.m_high, 600);
  EXPECT_EQ(price.RecalcHighLow(), 0);
  layout.m_scaleMode = 1;
  EXPECT_EQ(price.RecalcHighLow(), 1);
  EXPECT_GT(price.m_high, 2000);
}

TEST_F(ChartPriceTest, TheFixedScaleScrollsInPixelsAndStopsAtItsEnds) {
  SetWave(10, 500);
  Lay();
  Attach();
  // No scale yet: scrolling and reading rows do nothing.
  std::int16_t row = static_cast<std::int16_t>(layout.m_pricePane.top + 10);
  EXPECT_EQ(price.VScroll(3, 0), 0);
  EXPECT_EQ(price.ValueAtY(row, 1), 0);

  price.m_high = 1000;
  price.m_low = 0;
  price.m_visibleRange = 100;
  price.m_top = 600;
  price.m_pixelsPerYen = 2.0f;
  price.CalcScrollRange();
  EXPECT_EQ(price.m_scrollMax, 1800);
  EXPECT_EQ(price.m_scrollPos, 800);
  EXPECT_EQ(price.VScroll(3, 0), -20);  // page down
  EXPECT_EQ(price.m_scrollPos, 820);
  EXPECT_EQ(price.m_top, 590);
  EXPECT_EQ(price.VScroll(5, 5000), 820 - 1800);  // a thumb beyond the end stops there
  EXPECT_EQ(price.VScroll(1, 0), 0);
  EXPECT_EQ(price.m_top, 100);
  EXPECT_EQ(price.VScroll(4, 3), 1797);
  EXPECT_EQ(price.VScroll(2, 0), 3);  // a page up from 3 stops at 0
  EXPECT_EQ(price.m_top, 1000);
  EXPECT_EQ(price.VScroll(6, 100), 0);
  EXPECT_EQ(price.m_scrollPos, 0);

  // 11 rows below the top at 2 pixels a yen: 5 yen (truncated) below it; the row snaps onto 995.
  row = static_cast<std::int16_t>(layout.m_pricePane.top + 11);
  EXPECT_EQ(price.ValueAtY(row, 0), 995);
  EXPECT_EQ(row, layout.m_pricePane.top + 11);
  EXPECT_EQ(price.ValueAtY(row, 1), 995);
  EXPECT_EQ(row, layout.m_pricePane.top + 10);
}

TEST_F(ChartPriceTest, RisingCandlesAreHollowFallingOnesFilledDojisACross) {
  CandleBars(*this);
  Lay();
  Attach();
  price.SetMode(7);
  ASSERT_EQ(price.m_top, 117);  // 95..115 widened by 2 each way
  DrawWith(0x1);
  const COLORREF base = Color(kCcBase);
  const COLORREF posi = Color(kCcPricePosi);
  const COLORREF nega = Color(kCcPriceNega);
  const int w = layout.m_barWidth;
  // Bar 0 rises from 100 to 110: outlined body, wicks to 115 and 95.
  const int x0 = X(0);
  const int mid0 = Row(107);  // inside both bodies, off the grid rows (every 5 yen)
  EXPECT_EQ(At(x0, mid0), base);
  EXPECT_EQ(At(x0 - (w - 1) / 2, mid0), posi);
  EXPECT_EQ(At(x0 + w / 2 - 1, mid0), posi);
  EXPECT_EQ(At(x0 + w / 2, mid0), base);
  EXPECT_EQ(At(x0, Row(110)), posi);
  EXPECT_EQ(At(x0, Row(115)), posi);
  EXPECT_EQ(At(x0, Row(115) - 1), base);
  EXPECT_EQ(At(x0, Row(95)), posi);
  EXPECT_EQ(At(x0, Row(95) + 1), base);
  // Bar 1 falls from 110 to 100: a filled body.
  const int x1 = X(1);
  EXPECT_EQ(At(x1, mid0), nega);
  EXPECT_EQ(At(x1 - (w - 1) / 2, mid0), nega);
  EXPECT_EQ(At(x1, Row(112)), nega);
  EXPECT_EQ(At(x1, Row(98)), nega);
  // Bar 2 opens and closes at 105: a line across at 105 and one from 108 to 102.
  const int x2 = X(2);
  const COLORREF same = Color(kCcPriceSame);
  EXPECT_EQ(At(x2 - (w - 1) / 2, Row(105)), same);
  EXPECT_EQ(At(x2, Row(108)), same);
  EXPECT_EQ(At(x2, Row(102)), same);
  EXPECT_EQ(At(x2 + 1, Row(108)), base);
  EXPECT_TRUE(OnlyInside(layout.m_pricePane));

  // With the scale moved below the bars, every candle lies above it and none is drawn.
  price.m_top = 94;
  DrawWith(0x1);
  EXPECT_FALSE(Shows(layout.m_pricePane, posi));
  EXPECT_FALSE(Shows(layout.m_pricePane, nega));
}

TEST_F(ChartPriceTest, GridRowsAreDottedAcrossTheBarsAndLabelledOverACleanStrip) {
  CandleBars(*this);
  Lay();
  Attach();
  price.SetMode(7);
  DrawWith(0);
  const COLORREF line = Color(kCcLine);
  const COLORREF base = Color(kCcBase);
  // Step 5 below a top of 117: the rows of 115, 110, ... 95.
  const int row = Row(115);
  bool sawLine = false, sawBase = false;
  for (int x = layout.m_plot.left; x < layout.m_plot.left + 12; ++x) {
    sawLine |= At(x, row) == line;
    sawBase |= At(x, row) == base;
    EXPECT_TRUE(At(x, row) == line || At(x, row) == base) << x;
  }
  EXPECT_TRUE(sawLine);
  EXPECT_TRUE(sawBase);
  for (int x = layout.m_pricePane.left; x < layout.m_plot.left - 1; ++x) EXPECT_NE(At(x, row), line) << x;
  // The bar area's left border and the month's line half a bar left of February's first bar.
  EXPECT_EQ(At(layout.m_plot.left - 1, row + 2), line);
  EXPECT_EQ(At(X(3) - layout.m_barWidth / 2, row + 2), line);
  EXPECT_EQ(At(X(2) - layout.m_barWidth / 2, row + 2), base);
  // The labels are white text in the strip.
  EXPECT_TRUE(Shows(RECT{layout.m_pricePane.left, row - 6, layout.m_plot.left - 1, row + 6}, Color(kCcText)));
}

TEST_F(ChartPriceTest, CloseLinesBreakAtRightsOffsOfRawBarsAndStayInsideThePane) {
  settings.colors[kCcPriceEnd] = 0x00AA00;
  const COLORREF end = 0x00AA00;
  SetBars({});
  for (int i = 0; i < 10; ++i) {
    const int c = i < 5 ? 200 : 100;  // a 1:2 rights-off on bar 5, not adjusted
    Append(TestBar{static_cast<std::uint32_t>(20240104 + i), c, c, c, c, 1000});
  }
  series->splitFactor[5] = 0.5f;
  Lay();
  Attach();
  price.SetMode(7);
  DrawWith(0x2);
  EXPECT_FALSE(ColumnShows(X(4) + 2, end));
  EXPECT_TRUE(ColumnShows(X(5) + 2, end));
  EXPECT_TRUE(ColumnShows(X(3) + 2, end));
  EXPECT_EQ(At(X(6), Row(100)), end);

  // Adjusted once when read, the same bars join up.
  series->rightsAdjusted = 1;
  DrawWith(0x2);
  EXPECT_TRUE(ColumnShows(X(4) + 2, end));

  // A line running from above the pane into it is cut at the pane's edge; one wholly above it
  // is not drawn at all.
  price.m_top = 150;
  DrawWith(0x2);
  EXPECT_TRUE(ColumnShows(X(5) - 1, end));
  EXPECT_TRUE(OnlyInside(layout.m_pricePane));
  price.m_top = 50;
  DrawWith(0x2);
  EXPECT_FALSE(Shows(layout.m_pricePane, end));
}

TEST_F(ChartPriceTest, IchimokuSpansRunIntoTheEmptyPlacesRightOfTheNewestBar) {
  SetWave(30, 500);
  periods.BalBase = 3;
  periods.BalConv = 3;
  periods.BalPrece = 3;
  periods.BalLate = 3;
  layout.m_futureBars = 3;
  Lay();
  Attach();
  price.SetMode(7);
  settings.colors[kCcPBalPrece1] = 0x00AA00;
  DrawWith(0x10000 | 0x100000);
  // senkouA of bar 29 is drawn 2 bars on, at bar place 31.
  EXPECT_TRUE(ColumnShows(X(31) - 1, 0x00AA00));
  EXPECT_FALSE(ColumnShows(X(31) + 1, 0x00AA00));
  // Its first value (bar 2) is drawn at bar place 4, nothing before.
  EXPECT_FALSE(ColumnShows(X(4) - 1, 0x00AA00));
  EXPECT_TRUE(ColumnShows(X(4) + 1, 0x00AA00));
}

// The rows of the pane holding green text (smoothed into the blue background): first and last,
// -1 when none.
std::pair<int, int> GreenRows(const ChartPaneTest& t, const RECT& r) {
  int first = -1, last = -1;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG px = r.left; px < r.right; ++px)
      if (GetRValue(t.At(px, y)) == 0 && GetGValue(t.At(px, y)) > 0 && GetBValue(t.At(px, y)) < 0x80) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

TEST_F(ChartPriceTest, SwingLabelsNameTheTurningPointsWholeInsideThePane) {
  settings.ChartDateCalcu = 5;
  settings.colors[kCcMaxMinText] = 0x00AA00;
  struct Case {
    const char* what;
    std::initializer_list<TestBar> bars;
    int bar;      // the labelled bar
    int price;    // its extreme
    bool below;   // the rule places the label under the price's row
  };
  const Case cases[] = {
      // Mid prices 100, 90 (a fall of more than 5 %), 80, then 95 (a rise over 80): the trough,
      // the series' lowest low, labelled 30 rows under it, which is beyond the pane's bottom.
      {"trough at the bottom",
       {{20240104, 100, 101, 99, 100, 1}, {20240105, 90, 91, 89, 90, 1}, {20240108, 80, 81, 79, 80, 1},
        {20240109, 95, 96, 94, 95, 1}, {20240110, 96, 97, 94, 96, 1}},
       2, 79, true},
      // Mid prices 100, 110 (a rise), 120, then 105 (a fall): the peak, labelled 30 rows over it,
      // which is under the read-out strip above the pane.
      {"peak at the top",
       {{20240104, 100, 101, 99, 100, 1}, {20240105, 110, 111, 109, 110, 1}, {20240108, 120, 121, 119, 120, 1},
        {20240109, 105, 106, 104, 105, 1}, {20240110, 104, 105, 103, 104, 1}},
       2, 121, false},
  };
  for (const Case& c : cases) {
    SetBars(c.bars);
    Lay();
    Attach();
    price.SetMode(7);
    DrawWith(0x800000);
    const RECT& pane = layout.m_pricePane;
    ASSERT_TRUE(c.below ? Row(c.price) + 30 > pane.bottom : Row(c.price) - 30 < pane.top) << c.what;
    // Both lines of the label, the date and the price, lie in the pane near the bar.
    const auto [first, last] = GreenRows(*this, RECT{X(c.bar) - 30, 0, X(c.bar) + 30, 500});
    ASSERT_GE(first, 0) << c.what;
    EXPECT_GE(first, pane.top) << c.what;
    EXPECT_LT(last, pane.bottom) << c.what;
    EXPECT_GE(last - first, -settings.dateFont.lfHeight) << c.what << ": two lines of text";
    EXPECT_TRUE(c.below ? last > Row(c.price) : first < Row(c.price)) << c.what << ": on its side of the price";
  }
}

}  // namespace
