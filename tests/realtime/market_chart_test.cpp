// The overview's chart renderer on a memory DC: what it refuses, its font sizes, when it leaves
// out title and labels, and where the slices and bars land.
#include "realtime/market_chart_wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws charts into a 32-bit memory bitmap and judges them by the pixels read back. DrawOn gives a
// chart its target, style and slices in that order and returns what Draw reports: 1 for a drawn
// chart, 0 for a refused one. The tests then sample points or count pixels of one exact colour on
// the Canvas. Colours are in COLORREF order, 0x00BBGGRR, so red is 0x0000FF.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h) {
    bitmap_.CreateBitmap(w, h, 1, 32, nullptr);
    dc.CreateCompatibleDC(nullptr);
    // A new memory DC holds a one-pixel monochrome bitmap, so without this selection there would
    // be no coloured pixels to read back.
    dc.SelectObject(&bitmap_);
  }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  // Pixels of the colour in rows [top, bottom).
  int CountIn(COLORREF color, int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < w_; ++x) n += At(x, y) == color ? 1 : 0;
    }
    return n;
  }
  // The rows of column x that have the colour.
  int RunAt(int x, COLORREF color) {
    int n = 0;
    for (int y = 0; y < h_; ++y) n += At(x, y) == color ? 1 : 0;
    return n;
  }
  CDC dc;

 private:
  int w_, h_;
  CBitmap bitmap_;
};

// A chart of the given slices over the whole canvas, white, black text, labels as asked.
int DrawOn(Canvas& c, CMarketChartWnd& chart, int w, int h, const std::vector<SHORT>& counts, int pie,
           const char* title = "", int labels = 0) {
  chart.SetTarget(0, 0, w, h, &c.dc);
  chart.SetStyle(kWhite, kBlack, 2, title, labels, "", 0, 1, 0);
  std::vector<COLORREF> colors;
  // Colours alternate by index, so {4, 2} gives a red first bar and a blue second one.
  for (std::size_t i = 0; i < counts.size(); ++i) colors.push_back(i % 2 == 0 ? kRed : kBlue);
  chart.SetSlices(static_cast<int>(counts.size()), counts.data(), colors.data());
  return chart.Draw(pie);
}

TEST(MarketChartTest, FitPointSizeTakesTheKindsBoundsAndTheDefaultBetween) {
  // With 77 as the default, kind 0 gives 150 above 300, 80 below 160 and 77 from 160 to 300
  // inclusive. Kinds 1 and 2 do the same around 8 to 15 and 240 to 450.
  const struct {
    int kind, size, expected;
  } cases[] = {
      {0, 301, 150}, {0, 300, 77}, {0, 160, 77}, {0, 159, 80}, {1, 16, 150}, {1, 15, 77}, {1, 8, 77},
      {1, 7, 80},    {2, 451, 150}, {2, 450, 77}, {2, 240, 77}, {2, 239, 80}, {3, 999, 77},
  };
  for (const auto& c : cases) EXPECT_EQ(CMarketChartWnd::FitPointSize(c.kind, c.size, 77), c.expected) << c.kind << " " << c.size;
}

TEST(MarketChartTest, NothingIsDrawnWithoutTargetOrStyleOrWithMoreThanTwentySlices) {
  Canvas c(100, 100);
  CMarketChartWnd chart;
  EXPECT_EQ(chart.SetStyle(kWhite, kBlack, 2, "", 0, "", 0, 1, 0), 0);
  EXPECT_EQ(chart.Draw(1), 0);
  // The style given before there was a target was refused and not kept, so a target alone is still
  // not enough.
  chart.SetTarget(0, 0, 100, 100, &c.dc);
  EXPECT_EQ(chart.Draw(1), 0) << "no style yet";

  CMarketChartWnd twenty;
  EXPECT_EQ(DrawOn(c, twenty, 100, 100, std::vector<SHORT>(20, 1), 1), 1);
  EXPECT_FLOAT_EQ(twenty.Percentage(19), 5.0f);
  CMarketChartWnd more;
  EXPECT_EQ(DrawOn(c, more, 100, 100, std::vector<SHORT>(21, 1), 1), 0);
  EXPECT_EQ(DrawOn(c, more, 100, 100, std::vector<SHORT>(40, 1), 0), 0) << "more than the places kept";
}

TEST(MarketChartTest, SharesArePercentOfTheTotalAndZeroForEmptySlices) {
  Canvas c(100, 100);
  CMarketChartWnd chart;
  DrawOn(c, chart, 100, 100, {1, 0, 3, 0}, 1);
  EXPECT_FLOAT_EQ(chart.Percentage(0), 25.0f);
  EXPECT_FLOAT_EQ(chart.Percentage(1), 0.0f);
  EXPECT_FLOAT_EQ(chart.Percentage(2), 75.0f);
  // The chart is reused: a total of 0 must give 0 percent, neither a division by zero nor the 25
  // percent of the first drawing.
  DrawOn(c, chart, 100, 100, {0, 0}, 1);
  EXPECT_FLOAT_EQ(chart.Percentage(0), 0.0f);
}

TEST(MarketChartTest, SmallCellsAreCompact) {
  // Bars of n slices divide the width into n + 2 slots: 90 / 6 = 15 is still roomy, 89 / 6 falls
  // below 15. In the last case the slots are 33 pixels wide, so the height of 79 alone makes it
  // compact.
  const struct {
    int w, h, pie, slices;
    bool compact;
  } cases[] = {
      {100, 80, 1, 4, false}, {100, 79, 1, 4, true}, {79, 100, 1, 4, true},  // pie: either side below 80
      {90, 100, 0, 4, false}, {89, 100, 0, 4, true},                         // bars: slots of 15 pixels
      {200, 79, 0, 4, true},
  };
  for (const auto& k : cases) {
    Canvas c(k.w, k.h);
    CMarketChartWnd chart;
    ASSERT_EQ(DrawOn(c, chart, k.w, k.h, std::vector<SHORT>(static_cast<std::size_t>(k.slices), 1), k.pie), 1);
    EXPECT_EQ(chart.Compact(), k.compact) << k.w << " x " << k.h << (k.pie ? " pie" : " bars");
  }
}

TEST(MarketChartTest, WithoutCountsOnlyTheTitleIsDrawnAndOnlyWhenItFits) {
  Canvas c(200, 200);
  CMarketChartWnd chart;
  DrawOn(c, chart, 200, 200, {0, 0, 0, 0}, 1, "ABC");
  EXPECT_GT(c.CountIn(kBlack, 150, 200), 0) << "the title near the bottom";
  EXPECT_EQ(c.CountIn(kBlack, 0, 150), 0);
  EXPECT_EQ(c.CountIn(kRed, 0, 200) + c.CountIn(kBlue, 0, 200), 0) << "no slices";

  DrawOn(c, chart, 200, 200, {0, 0, 0, 0}, 0, "A TITLE FAR, FAR WIDER THAN ITS CELL IS");
  // The canvas still held the first title, so a count of 0 also shows that Draw repaints the
  // background.
  EXPECT_EQ(c.CountIn(kBlack, 0, 200), 0) << "a title that does not fit is left out, not cut";
}

TEST(MarketChartTest, PieSlicesRunClockwiseFromTwelveInTheirOrder) {
  Canvas c(240, 240);
  CMarketChartWnd chart;
  DrawOn(c, chart, 240, 240, {1, 1}, 1);
  // Centre (120, 120), radii 100 and 80, wall 20: the top face is centred at (120, 100).
  EXPECT_EQ(c.At(170, 100), kRed) << "the first slice from 12 to 6 o'clock, on the right";
  EXPECT_EQ(c.At(70, 100), kBlue);
  // At 50 pixels off centre the rim lies at 100 + 80 * sqrt(1 - 0.25), about 169, and the wall
  // ends near 189, so row 185 is on the wall.
  EXPECT_EQ(c.At(170, 185), HalfBright(kRed)) << "its wall in front";
  EXPECT_EQ(c.At(70, 185), HalfBright(kBlue));
}

TEST(MarketChartTest, ASingleNonZeroSliceFillsTheWholeTopAndFrontWall) {
  Canvas c(240, 240);
  CMarketChartWnd chart;
  DrawOn(c, chart, 240, 240, {5, 0, 0, 0}, 1);
  for (int x : {40, 80, 120, 160, 200}) EXPECT_EQ(c.At(x, 100), kRed) << x;
  // The wall lies 20 pixels deep under the rim's front half.
  for (const POINT p : {POINT{60, 175}, POINT{120, 190}, POINT{180, 175}}) EXPECT_EQ(c.At(p.x, p.y), HalfBright(kRed)) << p.x;
  EXPECT_EQ(c.CountIn(kBlue, 0, 240), 0) << "the empty slices get no wedge and no wall";
}

TEST(MarketChartTest, TheLargestBarTakesFourFifthsAndTheOthersInProportion) {
  Canvas c(400, 300);
  CMarketChartWnd chart;
  DrawOn(c, chart, 400, 300, {4, 2}, 0);
  // Slots of 100 pixels: the bars' fronts start at 100 and 200, the base at 250, depth 20.
  const int first = c.RunAt(130, kRed);
  const int second = c.RunAt(230, kBlue);
  EXPECT_GT(first, 0);
  EXPECT_NEAR(first, 2 * second, 2);
  // The room above the base is 250 - 20 = 230 and four fifths of it are 184, with one pixel of
  // tolerance. The second bar has 2 against 4, so about 92.
  EXPECT_LE(first, (250 - 20) * 4 / 5 + 1);
  EXPECT_EQ(c.At(130, 249), kRed) << "standing on the base line";
  EXPECT_EQ(c.At(60, 200), kWhite) << "the empty half-slot before the first bar";
}

}  // namespace
