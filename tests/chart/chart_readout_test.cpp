/*
 * Checks the chart's text rows, date labels, frame lines and cursors by painting them on a test
 * canvas and comparing pixels. Expected rows are drawn as one string in the layout's label font on
 * a second canvas, so a failure means a wrong character, position or colour. A test fills the
 * shared series, settings, indicator block and pane choices first, then computes the layout, then
 * paints, because the layout takes the bar count and the panes from what is set by then.
 */
#include "chart/chart_readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "chart/oscillator_lines.h"
#include "tests/chart/chart_canvas.h"

namespace {

// The width of the result depends on the value. Wrapped 123456, 1500.5 and 12.25 take 8
// characters, 700 and 0 take 5, and larger numbers grow past 8 instead of being cut. A value that
// is not finite gives 8 blanks, wrapped or not.
TEST(ChartReadout, MagnitudeValues) {
  struct Case {
    double value;
    bool wrapped;
    const char* text;
  } cases[] = {{123456, true, "  123456"}, {1500.5, true, " 1500.5 "}, {12.25, true, "  12.25 "},
               {700, true, " 700 "},       {1500.5, false, "1500.5"},   {99999.9, true, " 99999.9 "},
               {0, true, "   0 "},         {12345678, true, " 12345678"}, {4e10, true, " 40000000000"},
               {NAN, true, "        "},      {INFINITY, false, "        "}};
  char text[64];
  for (const Case& c : cases) {
    FormatMagnitudeValue(c.value, c.wrapped, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

// In the substituted face every half-width byte is half the font height wide, so the read-out's
// row breaks hold.
TEST(ChartReadout, HalfWidthBytesAreHalfTheFontHeight) {
  ChartCanvas canvas(100, 40);
  CKChartLayout layout;
  for (RECT area : {RECT{0, 0, 600, 400}, RECT{0, 0, 800, 600}}) {
    layout.Compute(area, 1);
    canvas.dc.SelectObject(&layout.m_labelFont);
    // The expected width counts bytes, so a character of two bytes must be as wide as the full
    // font height. At a height of 12, "VR" has to measure 2 × 6 = 12 pixels.
    const int half = layout.m_fontHeight / 2;
    for (const char* text : {"VR", " ｻｲｺﾛ ", "信残", "  1500.5 ", "    年  月  日  "})
      EXPECT_EQ(canvas.dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx,
                half * static_cast<int>(std::strlen(text)))
          << text << " " << layout.m_fontHeight;
  }
}

// The read-out gets pointers to the members once, in SetUp; a test then changes those members in
// place, so they must not be moved or replaced by other objects afterwards.
class ReadoutTest : public testing::Test {
 protected:
  void SetUp() override {
    settings = CanvasSettings();
    block = std::make_unique<CKChartIndicators>();
    readout.SetData(&layout, &settings, &series, block.get());
  }

  // Call this after the series is filled: the bar count is copied here, and bars added later would
  // not be counted in the layout.
  void LayOut(RECT area) {
    layout.m_barCount = series.count;
    layout.Compute(area, 1);
  }

  // The text drawn in the label font, black on white, as one piece at (x, y) of a white canvas.
  std::unique_ptr<ChartCanvas> Reference(const char* text, int x, int y) {
    // The same size as the tested canvas, so equal coordinates can be compared directly.
    auto ref = std::make_unique<ChartCanvas>(canvas.width(), canvas.height());
    ref->dc.FillSolidRect(0, 0, canvas.width(), canvas.height(), 0xFFFFFF);
    ref->dc.SelectObject(&layout.m_labelFont);
    // Black on white is fixed here, which is why tests set the colours of averages and oscillators
    // to 0 before comparing a row.
    ref->dc.SetTextColor(0);
    ref->dc.SetBkColor(0xFFFFFF);
    ref->dc.TextOut(x, y, text, static_cast<int>(std::strlen(text)));
    return ref;
  }

  // True when the row of text at (x, y) on the canvas is the reference's, as wide as the text.
  bool RowReads(const char* text, int x, int y) {
    // The compared width is half the font height per byte, 60 pixels for 10 bytes at height 12.
    // Blanks at the end of the text therefore count: they require clean background there, while
    // anything further right is not looked at.
    auto ref = Reference(text, x, y);
    const RECT row{x, y, x + layout.m_fontHeight / 2 * static_cast<LONG>(std::strlen(text)), y + layout.m_fontHeight};
    return canvas.SameAs(*ref, row);
  }

  // Larger than the biggest area laid out here, 848 × 600.
  ChartCanvas canvas{900, 620};
  CKChartLayout layout;
  ChartSettingsRec settings{};
  KChartSeries series{};
  std::unique_ptr<CKChartIndicators> block;
  CKChartReadout readout;
};

TEST_F(ReadoutTest, PriceRowInTheSmallFont) {
  // The R field is the close less the close of the bar before: 95 - 110 = -15 for the second bar.
  series = HandSeries({{20240105, 100, 120, 90, 110, 1500.5f}, {20240109, 110, 130, 100, 95, 123456}});
  LayOut(RECT{0, 0, 848, 447});
  ASSERT_EQ(layout.m_fontHeight, 12);
  readout.Paint(&canvas.dc);  // the cursor bar is the newest
  const int y = layout.m_topBox.top + layout.m_textOffset;
  EXPECT_TRUE(RowReads("2024/ 1/ 9   S   110 H   130 L   100 E    95 R   -15 D  123456    ", 0, y));
  readout.ShowBar(&canvas.dc, 0);  // the first bar changes by 0
  EXPECT_TRUE(RowReads("2024/ 1/ 5   S   100 H   120 L    90 E   110 R     0 D  1500.5    ", 0, y));
  readout.ShowBar(&canvas.dc, 50);  // beyond the last: the last
  EXPECT_TRUE(RowReads("2024/ 1/ 9   S   110 H   130 L   100 E    95 R   -15 D  123456    ", 0, y));
}

// At the same width, a height of 600 instead of 447 gives the 14-pixel font, and the date and
// labels take their longer Japanese form. With a single bar there is no earlier close, so the
// change reads 0.
TEST_F(ReadoutTest, PriceRowInTheLargeFont) {
  series = HandSeries({{20240105, 100, 120, 90, 110, 1500.5f}});
  LayOut(RECT{0, 0, 848, 600});
  ASSERT_EQ(layout.m_fontHeight, 14);
  readout.Paint(&canvas.dc);
  EXPECT_TRUE(RowReads("2024年 1月 5日    始   100 高   120 安    90 終   110 比     0 出  1500.5     ", 0,
                       layout.m_topBox.top + layout.m_textOffset));
}

TEST_F(ReadoutTest, DateFrameStaysForABarWithoutDate) {
  series = HandSeries({{0, 100, 120, 90, 110, 0}});
  LayOut(RECT{0, 0, 848, 447});
  readout.Paint(&canvas.dc);
  EXPECT_TRUE(RowReads("    /  /     S   100", 0, layout.m_topBox.top + layout.m_textOffset));
}

TEST_F(ReadoutTest, AverageRowsOnTheSecondLine) {
  series = HandSeries({{20240105, 100, 120, 90, 110, 1500}});
  settings.ChartDispPrice = 0x10 | 0x20 | 0x80;
  // Shown as 104, without decimals; the 14 blanks expected after it must hold no digits.
  block->priceAverage[0].average[0] = 104.4f;
  block->priceAverage[2].average[0] = NAN;  // no value: blanks
  for (int color : {kCcPHeikin1, kCcPHeikin2, kCcPHeikin3}) settings.colors[color] = 0;
  layout.m_priceOptions = 0x70;
  LayOut(RECT{0, 0, 500, 447});  // 85 characters do not fit 500 pixels: two lines
  // At 6 pixels a character, 85 characters need 510 pixels. The row checked below lies one line
  // height down, so it makes sense only with two lines.
  ASSERT_EQ(layout.m_topBoxLines, 2);
  readout.Paint(&canvas.dc);
  EXPECT_TRUE(RowReads((std::string("株平   104") + std::string(14, ' ')).c_str(), 0, layout.m_topBox.top + layout.m_textOffset + layout.m_lineHeight));
}

TEST_F(ReadoutTest, MarginRowWithoutARecordIsBlank) {
  series = HandSeries({{20240105, 100, 120, 90, 110, 1500}, {20240112, 100, 120, 90, 110, 1500}});
  layout.m_barKind = 1;
  layout.m_oscPanes[0] = ChartOscPane{kOscMargin, 0x30, {}};
  layout.m_oscPanes[1] = ChartOscPane{kOscRsi, 0x10 | kOscMaximised, {}};
  for (int color : {kCcASinyo_URI, kCcASinyo_KAI, kCcARSI}) settings.colors[color] = 0;
  // A negative margin value means no record. Bar 0 has a sell value but no buy value, so one
  // number and one blank field are expected; bar 1 has neither.
  block->marginSell[0] = 123456;
  block->marginBuy[0] = -1.0f;
  block->marginSell[1] = block->marginBuy[1] = -1.0f;
  block->rsi.value[0] = block->rsi.value[1] = 55.25f;
  LayOut(RECT{0, 0, 848, 447});
  const int y = layout.m_bottomBox.top + layout.m_textOffset;
  readout.Paint(&canvas.dc);  // the newest week: no record
  EXPECT_TRUE(RowReads((std::string(" 信残 ") + std::string(16, ' ')).c_str(), 0, y));
  readout.ShowBar(&canvas.dc, 0);
  EXPECT_TRUE(RowReads((std::string(" 信残   123456") + std::string(8, ' ')).c_str(), 0, y));
  // The maximised RSI pane follows, inverted: its label on the Text colour.
  const int rsiX = 22 * layout.m_fontHeight / 2;
  // The margin part is 22 characters: 6 for the label and 8 for each of two values. At 6 pixels
  // each, the RSI label starts at 132, so pixel 133 is already inverted and 131 still white.
  EXPECT_EQ(canvas.At(rsiX + 1, y + 1), 0x000000u);
  EXPECT_EQ(canvas.At(rsiX - 1, y + 1), 0xFFFFFFu);
}

// A daily VR at its cap of 99999 fills "%7.1f" and an RCI of -100 fills "%6.1f": each stays one
// blank apart from the value before it, and the next bar's shorter row leaves nothing behind.
TEST_F(ReadoutTest, OscillatorValuesThatFillTheirFieldStayApart) {
  series = HandSeries({{20240105, 100, 120, 90, 110, 1500}, {20240109, 100, 120, 90, 110, 1500}});
  layout.m_oscPanes[0] = ChartOscPane{kOscVRatio, 0x30, {}};
  layout.m_oscPanes[1] = ChartOscPane{kOscRci, 0x30, {}};
  for (int color : {kCcAVRatio1, kCcAVRatio2, kCcARCI1, kCcARCI2}) settings.colors[color] = 0;
  block->volumeRatio[0].value[0] = block->volumeRatio[0].value[1] = 900;
  block->volumeRatio[1].value[0] = 99999;
  block->volumeRatio[1].value[1] = 632.6f;
  block->rci[0].value[0] = block->rci[0].value[1] = 50;
  block->rci[1].value[0] = -100;
  block->rci[1].value[1] = -99.5f;
  LayOut(RECT{0, 0, 848, 447});
  // Paints the newest bar first, so the row is then rewritten from short to long and back to short
  // without clearing the canvas in between.
  readout.Paint(&canvas.dc);
  readout.ShowBar(&canvas.dc, 0);
  const int y = layout.m_bottomBox.top + layout.m_textOffset;
  EXPECT_TRUE(RowReads(" VR   900.0 99999.0 RCI   50.0 -100.0", 0, y));
  readout.ShowBar(&canvas.dc, 1);
  // Here 632.6 and -99.5 leave a blank within their fields and need no extra one, so the row is 35
  // characters against 37 for bar 0. The three blanks at the end prove that the tail of -100.0 is
  // gone.
  EXPECT_TRUE(RowReads(" VR   900.0  632.6 RCI   50.0 -99.5   ", 0, y));
}

TEST_F(ReadoutTest, MonthlyDateLabelsAreYears) {
  series = HandSeries({});
  const std::uint32_t months[] = {20191031, 20191130, 20191231, 20200131, 20200228, 20200331, 20200430, 20200529,
                                  20200630, 20200731, 20200831, 20200930, 20201030, 20201130, 20201230, 20210129,
                                  20210226};
  for (std::uint32_t date : months) {
    // The bar's index is the count before it grows, so date and prices go to the new last place.
    const int i = series.count++;
    series.date[i] = date;
    series.close[i] = series.open[i] = series.high[i] = series.low[i] = 100;
  }
  layout.m_barKind = 2;
  LayOut(RECT{0, 0, 848, 447});
  canvas.dc.FillSolidRect(0, 0, canvas.width(), canvas.height(), 0xFFFFFF);
  readout.DrawDateLabels(&canvas.dc);
  // Bar b sits at plot left - 3 + (b + 1) × 6; years change at bars 3 and 15.
  const int left = layout.m_plot.left;
  const int y = layout.m_dateStrip.top + layout.m_textOffset;
  auto ref = Reference("20", left - 3 + 4 * 6, y);
  ref->dc.TextOut(left - 3 + 16 * 6, y, "21", 2);
  // The whole strip is compared, so a label for 2019 at the first bar, or one for a month, would
  // fail too.
  EXPECT_TRUE(canvas.SameAs(*ref, layout.m_dateStrip));
}

TEST_F(ReadoutTest, DailyDateLabelsAreMonthsWithTheYearAtItsTurn) {
  series = RisingSeries(60, 20231201, 100, 1);  // 28 bars a month: January 2024 from bar 28
  LayOut(RECT{0, 0, 848, 447});
  canvas.dc.FillSolidRect(0, 0, canvas.width(), canvas.height(), 0xFFFFFF);
  readout.DrawDateLabels(&canvas.dc);
  // Bar 28 is the 29th place, 6 pixels a bar. February begins at bar 56, hence 28 × 6 = 168 pixels
  // further right; December, where the series starts, gets no label.
  const int x = layout.m_plot.left - 3 + 29 * 6;
  auto ref = Reference("1", x, layout.m_dateStrip.top + layout.m_textOffset);
  ref->dc.TextOut(x, layout.m_dateStrip.bottom - layout.m_lineHeight, "24", 2);
  ref->dc.TextOut(x + 28 * 6, layout.m_dateStrip.top + layout.m_textOffset, "2", 1);
  EXPECT_TRUE(canvas.SameAs(*ref, layout.m_dateStrip));
}

TEST_F(ReadoutTest, FrameLinesBetweenTheAreas) {
  series = RisingSeries(60, 20240105, 100, 5);
  LayOut(RECT{0, 0, 848, 447});
  canvas.dc.FillSolidRect(0, 0, canvas.width(), canvas.height(), 0xFFFFFF);
  readout.DrawFrameLines(&canvas.dc);
  const CKChartLayout& l = layout;
  // Right and bottom edges of a rectangle lie just outside it, so a line on such an edge is looked
  // for one pixel inside.
  const POINT on[] = {{10, l.m_topBox.bottom - 1},          {l.m_labelStrip.right - 1, 200},
                      {10, l.m_bottomBox.top},               {l.m_plot.left + 50, l.m_dateStrip.top},
                      {l.m_plot.left + 50, l.m_dateStrip.bottom - 1}, {l.m_plot.left + 50, l.m_pricePane.bottom - 1}};
  for (const POINT& p : on) EXPECT_EQ(canvas.At(p.x, p.y), 0x0000FFu) << p.x << "," << p.y;
  EXPECT_EQ(canvas.At(10, l.m_pricePane.bottom - 1), 0xFFFFFFu);  // the price divider crosses the plot only
  EXPECT_EQ(canvas.At(l.m_plot.left + 50, l.m_dateStrip.top + 5), 0xFFFFFFu);
}

TEST_F(ReadoutTest, CursorLinesEraseThemselves) {
  series = RisingSeries(60, 20240105, 100, 5);
  LayOut(RECT{0, 0, 848, 447});
  canvas.dc.FillSolidRect(0, 0, canvas.width(), canvas.height(), 0xFFFFFF);
  // The cursor takes an index into the series, while the x position counts from the first visible
  // bar.
  const int x = layout.VisibleBarX(10 - layout.m_firstVisible);
  readout.DrawDateCursor(&canvas.dc, 10);
  readout.DrawPriceCursor(&canvas.dc, 100);
  EXPECT_EQ(canvas.At(x, layout.m_pricePane.top + 5), 0xFF00FFu);  // white XOR green
  EXPECT_EQ(canvas.At(x, layout.m_dateStrip.top + 2), 0xFFFFFFu);   // not over the date strip
  EXPECT_EQ(canvas.At(layout.m_plot.left + 3, 100), 0xFF00FFu);
  // The lines are drawn by XOR, so the same call at the same place restores the pixels: FF00FF XOR
  // 00FF00 is FFFFFF again. Moving a cursor therefore needs its old position.
  readout.DrawDateCursor(&canvas.dc, 10);
  readout.DrawPriceCursor(&canvas.dc, 100);
  EXPECT_EQ(canvas.At(x, layout.m_pricePane.top + 5), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(layout.m_plot.left + 3, 100), 0xFFFFFFu);

  layout.m_priceCursorValue = 1234;
  readout.DrawPriceLabel(&canvas.dc, 100);
  const RECT& label = layout.m_priceLabelRect;
  EXPECT_EQ(label.left, layout.m_plot.left - 6 * 5 + 2);
  // Four digits of 6 pixels make 24. The top of 94 centres the 12-pixel text on the cursor's row
  // 100.
  EXPECT_EQ(label.right - label.left, 24);
  EXPECT_EQ(label.top, 94);
  // Cleared so that a right edge still at 0 shows that the next call placed no label.
  layout.m_priceLabelRect = RECT{};
  readout.DrawPriceLabel(&canvas.dc, static_cast<std::int16_t>(layout.m_dateStrip.top + 1));  // on the strip
  EXPECT_EQ(layout.m_priceLabelRect.right, 0);
}

}  // namespace
