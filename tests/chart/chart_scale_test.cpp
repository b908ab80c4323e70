#include "chart/chart_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tests/chart/chart_canvas.h"

namespace {

constexpr COLORREF kRsi = 0x00AA00, kKairi = 0xAA0000, kVRatio = 0x0000AA, kBase = 0xFFFFFF, kLine = 0x0000FF;

class ScaleTest : public testing::Test {
 protected:
  void SetUp() override {
    settings = CanvasSettings();
    settings.colors[kCcARSI] = kRsi;
    settings.colors[kCcAKairi1] = kKairi;
    settings.colors[kCcAVRatio1] = kVRatio;
    block = std::make_unique<CKChartIndicators>();
    series = RisingSeries(60, 20240105, 100, 5);
    scale.SetData(&layout, &settings, &series, block.get());
  }

  // With up to three entries: panes sharing 200 pixels under a price-and-volume area of 170 (the plot holds 370 and a strip).
  void LayOut(std::initializer_list<ChartOscPane> panes) {
    int i = 0;
    for (const ChartOscPane& pane : panes) layout.m_oscPanes[i++] = pane;
    layout.m_barCount = series.count;
    layout.m_ratio = 460;
    layout.Compute(RECT{0, 0, 848, 447}, 1);
  }

  void Fill(float* values, float value) { std::fill(values, values + kChartBars, value); }
  // x halfway between visible bars k and k + 1.
  int Between(int k) const { return layout.VisibleBarX(k) + layout.m_barWidth / 2; }

  ChartCanvas canvas{900, 460};
  CKChartLayout layout;
  ChartSettingsRec settings{};
  KChartSeries series{};
  std::unique_ptr<CKChartIndicators> block;
  CKChartScale scale;
};

TEST_F(ScaleTest, ValuesBeyondTheClipsAreDrawnAtThem) {
  block->rsi.period = 14;
  Fill(block->rsi.value, 60);
  block->priceAverage[0].period = 5;
  Fill(block->priceAverage[0].deviation, 75);
  LayOut({{kOscRsi, kOscLine1, {}}, {kOscKairi, kOscLine1, {}}});
  scale.Draw(&canvas.dc);
  const int rsiTop = layout.m_oscPanes[0].rect.top;
  const int kairiTop = layout.m_oscPanes[1].rect.top;
  ASSERT_EQ(layout.m_oscPanes[1].rect.bottom - kairiTop, 100);
  // The deviation pane runs 40..-40 at 1.25 pixels a unit; 75 is held at the clip 50, 12 rows above
  // the pane, not at its top.
  EXPECT_EQ(canvas.At(Between(10), kairiTop + 50 - 62), kKairi);
  EXPECT_NE(canvas.At(Between(10), kairiTop), kKairi);
  // RSI from bar 14 on, 60 at 40 rows below the top (one row up from 100 − 60).
  EXPECT_EQ(canvas.At(Between(20), rsiTop + 100 - 60 - 1), kRsi);
  EXPECT_NE(canvas.At(Between(12), rsiTop + 39), kRsi);
}

TEST_F(ScaleTest, VolumeRatioClipsByBarKind) {
  block->volumeRatio[0].period = 5;
  Fill(block->volumeRatio[0].value, 99999);
  LayOut({{kOscVRatio, kOscLine1, {}}, {kOscRsi, kOscLine1, {}}});
  scale.Draw(&canvas.dc);
  const RECT pane = layout.m_oscPanes[0].rect;
  EXPECT_EQ(canvas.At(Between(10), pane.top), kVRatio);  // daily: 99999 at 600, the top

  layout.m_barKind = 1;
  Fill(block->volumeRatio[0].value, -100);
  scale.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(Between(10), pane.bottom - 1), kVRatio);  // weekly: -100 on the bottom edge
  EXPECT_NE(canvas.At(Between(10), pane.bottom - 2), kVRatio);
}

TEST_F(ScaleTest, TickRowsAreDottedAndLabelled) {
  LayOut({{kOscRsi, 0, {}}, {kOscKairi, 0, {}}});
  scale.Draw(&canvas.dc);
  const RECT pane = layout.m_oscPanes[0].rect;
  const int row = pane.top + 100 - 50 - 1;  // the tick 50
  int line = 0, base = 0;
  for (int x = layout.m_plot.left + 1; x < layout.m_plot.left + 101; ++x) (canvas.At(x, row) == kLine ? line : base)++;
  EXPECT_GT(line, 20);
  EXPECT_GT(base, 20);
  EXPECT_EQ(line + base, 100);
  EXPECT_EQ(canvas.At(layout.m_plot.left - 2, row), kBase);  // the label strip stays clear
  // The label "%7d" ends 4 × 12 − 2 − 42 = 4 pixels left of the bar area, centred on the row.
  bool ink = false;
  for (int x = layout.m_plot.left - 16; x < layout.m_plot.left - 4; ++x)
    for (int y = row - 6; y < row + 6; ++y) ink |= canvas.At(x, y) != kBase;
  EXPECT_TRUE(ink);
  // The deviation pane's zero line at its middle, its bottom border in the Line colour.
  const RECT kairi = layout.m_oscPanes[1].rect;
  int zero = 0;
  for (int x = layout.m_plot.left + 1; x < layout.m_plot.left + 101; ++x) zero += canvas.At(x, kairi.top + 50) == kLine;
  EXPECT_GT(zero, 20);
  EXPECT_LT(zero, 100);
  EXPECT_EQ(canvas.At(layout.m_plot.left + 7, pane.bottom - 1), kLine);
}

TEST_F(ScaleTest, GapsAndNonNumbersBreakTheLine) {
  block->rsi.period = 1;
  Fill(block->rsi.value, 60);
  block->rsi.value[20] = NAN;
  block->rsi.value[30] = INFINITY;  // a number beyond the clip: held at 100
  LayOut({{kOscRsi, kOscLine1, {}}});
  scale.Draw(&canvas.dc);
  const int row = layout.m_oscPanes[0].rect.top + 2 * (100 - 60) - 1;  // one pane over 200 rows
  EXPECT_EQ(canvas.At(Between(15), row), kRsi);
  EXPECT_NE(canvas.At(Between(19), row), kRsi);
  EXPECT_NE(canvas.At(Between(20), row), kRsi);
  EXPECT_EQ(canvas.At(Between(22), row), kRsi);
  EXPECT_EQ(canvas.At(layout.VisibleBarX(30), layout.m_oscPanes[0].rect.top), kRsi);
}

TEST_F(ScaleTest, MarginScaleAndTicks) {
  struct Case {
    float sellLow, sellHigh, buy;
    std::uint16_t present;
    LONG height;
    std::int32_t max, min;
    std::vector<std::int32_t> ticks;
  } cases[] = {
      {0, 50000000, 25000000, 1, 100, 55000000, 0, {55000000, 44000000, 33000000, 22000000, 11000000}},
      {0, 50000000, 25000000, 1, 30, 55000000, 0, {55000000, 27500000}},
      {0, 50000000, 25000000, 1, 19, 55000000, 0, {}},
      {0, 0, 0, 0, 100, 110, 0, {100, 75, 50, 25}},  // no records
      {0, 0, 0, 1, 100, 100, 0, {100, 75, 50, 25}},  // all balances 0: widened by 100
      {-1, -1, -1, 1, 100, 110, 0, {100, 75, 50, 25}},  // present but no week has a record
      {3e38f, 3e38f, NAN, 1, 100, 2147483647, 100000000, {2047483645, 1637986916, 1228490187, 818993458, 409496729}},
  };
  layout.m_barCount = series.count;
  for (const Case& c : cases) {
    block->marginPresent = c.present;
    Fill(block->marginSell, -1.0f);
    Fill(block->marginBuy, -1.0f);
    block->marginSell[3] = c.sellLow;
    block->marginSell[4] = c.sellHigh;
    block->marginBuy[4] = c.buy;
    OscScale s{};
    scale.FillScale(kOscMargin, RECT{0, 0, 100, c.height}, s);
    EXPECT_EQ(s.max, c.max) << c.sellHigh << " " << c.height;
    EXPECT_EQ(s.min, c.min);
    EXPECT_EQ(s.clipHigh, s.max);
    EXPECT_EQ(s.gapMode, 1u);
    EXPECT_EQ(s.zeroLine, 0u);
    EXPECT_GT(s.pixelsPerUnit, 0.0f);
    EXPECT_EQ(std::vector<std::int32_t>(s.tick, s.tick + s.tickCount), c.ticks) << c.sellHigh << " " << c.height;
  }
}

TEST_F(ScaleTest, ValueAtYReadsThePaneUnderTheRow) {
  LayOut({{kOscRsi, 0, {}}, {kOscKairi, 0, {}}});
  const int rsiTop = layout.m_oscPanes[0].rect.top;
  const int kairiTop = layout.m_oscPanes[1].rect.top;
  std::int16_t row = static_cast<std::int16_t>(rsiTop + 30);
  EXPECT_EQ(scale.ValueAtY(row, 1), 0);  // nothing painted yet
  scale.Draw(&canvas.dc);
  struct Case {
    int row;
    std::int32_t value;
    int adjusted;
  } cases[] = {{rsiTop + 30, 70, rsiTop + 30},
               {kairiTop + 25, 20, kairiTop + 25},
               {kairiTop + 75, -20, kairiTop + 74},
               {kairiTop + 55, -4, kairiTop + 54},
               {layout.m_plot.top, 0, layout.m_plot.top}};
  for (const Case& c : cases) {
    row = static_cast<std::int16_t>(c.row);
    EXPECT_EQ(scale.ValueAtY(row, 1), c.value) << c.row;
    EXPECT_EQ(row, c.adjusted) << c.row;
  }
  // A maximised pane takes the whole area and is the only one painted.
  layout.m_oscPanes[0].flags = kOscMaximised;
  block->priceAverage[0].period = 1;
  Fill(block->priceAverage[0].deviation, 10);
  layout.m_oscPanes[1].flags = kOscLine1;
  scale.Draw(&canvas.dc);
  row = static_cast<std::int16_t>(layout.m_oscArea.top + 100);
  EXPECT_EQ(scale.ValueAtY(row, 0), 50);
  for (int y = layout.m_oscArea.top; y < layout.m_oscArea.bottom; ++y) ASSERT_NE(canvas.At(Between(10), y), kKairi);
}

TEST_F(ScaleTest, OddSeriesDrawSafely) {
  // No bars, one bar, a series whose count is damaged, every line and a margin pane without
  // balances: nothing is read outside the bars (the sanitizer sees any read), nothing is drawn where
  // there is no value: right of the last bar the panes hold only their ground and rules.
  for (int count : {0, 1, 191, 500}) {
    SCOPED_TRACE(count);
    series = RisingSeries(std::min(count, 191), 20240105, 100, 0);
    series.count = static_cast<std::int16_t>(count);
    for (int k = 0; k < 3; ++k) block->rci[k].period = static_cast<std::int16_t>(k * 200 - 100);
    block->stochastics.K = 60000;
    block->stochastics.D = 60000;
    LayOut({{kOscPsycho, 0x30, {}}, {kOscKairi, 0x70, {}}, {kOscVRatio, 0x70, {}}, {kOscRsi, 0x10, {}},
            {kOscRci, 0x70, {}}, {kOscStochastics, 0x70, {}}, {kOscVolumeDev, 0x70, {}}, {kOscMargin, 0x30, {}}});
    layout.m_firstVisible = 150;
    ChartCanvas fresh{900, 460};
    scale.Draw(&fresh.dc);
    // The last bar with a value is bar 190 at most, visible as bar 40 from the first visible 150.
    const int lastBar = std::min(count, 191) - 1 - layout.m_firstVisible;
    const int valuesEnd = lastBar < 0 ? layout.m_plot.left + 1 : layout.VisibleBarX(lastBar) + layout.m_barWidth;
    for (const ChartOscPane& pane : layout.m_oscPanes) {
      for (int y = pane.rect.top + 1; y < pane.rect.bottom - 1; ++y) {
        for (int x = valuesEnd + 1; x < layout.m_plot.right - 1; ++x) {
          const COLORREF c = fresh.At(x, y);
          ASSERT_TRUE(c == kBase || c == kLine) << std::hex << c << " at " << std::dec << x << "," << y;
        }
      }
    }
  }
  layout.Compute(RECT{0, 0, 20, 10}, 1);  // no oscillator area at all
  scale.Draw(&canvas.dc);
}

}  // namespace
