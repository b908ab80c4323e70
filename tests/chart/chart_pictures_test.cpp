// Whole charts drawn part by part in the view's order into a memory bitmap and saved for looking
// at: a daily chart with every price item, a weekly one with margin balances, and a monochrome
// page at print scale 6. Each must keep the pixels its digest was recorded from; a deliberate
// change of how charts are drawn records the new digest, after a look at the pictures.
#include <gtest/gtest.h>

#include <memory>

#include "chart/chart_layout.h"
#include "chart/osc_pane_table.h"
#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/special_pane.h"
#include "chart/chart_volume.h"
#include "chart/oscillator_lines.h"
#include "settings/calc_period.h"
#include "tests/chart/chart_canvas.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

// A random walk of count bars with a two-for-one split at bar 120, from start on.
KChartSeries WalkSeries(int count, std::uint32_t start, int daysPerBar) {
  KChartSeries s = RisingSeries(count, start, 1500, 0);
  std::uint32_t seed = 7;
  auto next = [&seed] { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF); };
  std::uint32_t y = start / 10000, m = start / 100 % 100, d = start % 100;
  int close = 1500;
  for (int i = 0; i < count; ++i) {
    const int open = close;
    close = std::max(100, close + next() % 81 - 40);
    s.date[i] = y * 10000 + m * 100 + d;
    for (int k = 0; k < daysPerBar; ++k)
      if (++d > 28) d = 1, m = m % 12 + 1, y += m == 1 ? 1 : 0;
    s.open[i] = open;
    s.close[i] = close;
    s.high[i] = std::max(open, close) + next() % 20;
    s.low[i] = std::min(open, close) - next() % 20;
    s.volume[i] = i % 37 == 5 ? 0.0f : static_cast<float>(20000 + next() * 8);
  }
  s.splitFactor[120] = 0.5f;
  return s;
}

class ChartPictures : public testing::Test {
 protected:
  // Lays out and draws the whole chart into canvas in the view's paint order.
  void DrawChart(ChartCanvas& canvas, RECT area, ChartSettingsRec& settings, int barKind) {
    CCalcPeriodSet().SetDefaults(&periods, static_cast<std::uint16_t>(barKind));
    block->SetPeriods(periods);
    block->CalcAll(barKind, series);
    layout.m_barKind = static_cast<std::uint16_t>(barKind);
    layout.m_barCount = series.count;
    const bool spans = (settings.ChartDispPrice & 0x10000) != 0 && (settings.ChartDispPrice & 0x300000) != 0;
    layout.m_futureBars = static_cast<std::int16_t>(spans ? block->ichimoku.BalPrece : 2);
    layout.m_specialShown = (settings.ChartDispEtc & 0x11) != 0;
    layout.m_priceOptions = static_cast<std::uint16_t>((settings.ChartDispPrice & 0xE0) >> 1);
    layout.m_volumeOptions = static_cast<std::uint16_t>((settings.ChartDispVolume & 0xE0) >> 1);
    FillOscPaneTable(layout, settings.ChartDispAnalys, barKind);
    layout.ScrollToNewest();
    layout.Compute(area, 1);

    price.SetData(&layout, &settings, &series, block.get(), 0xFFFF);
    price.SetMode(7);
    volume.SetData(&layout, &settings, &series, block.get(), 0xFFFF);
    volume.SetMode(7);
    special.SetData(&layout, &settings, &series, block.get());
    special.m_RevWatch = periods.RevWatch;
    special.m_Weight = periods.Weight;
    scale.SetData(&layout, &settings, &series, block.get());
    readout.SetData(&layout, &settings, &series, block.get());

    canvas.dc.FillSolidRect(0, 0, canvas.width(), canvas.height(), settings.colors[kCcBase]);
    price.Draw(&canvas.dc);
    volume.Draw(&canvas.dc);
    scale.Draw(&canvas.dc);
    readout.Paint(&canvas.dc);
    special.Draw(&canvas.dc);
  }

  CalcPeriodRec periods{};
  KChartSeries series{};
  std::unique_ptr<CKChartIndicators> block = std::make_unique<CKChartIndicators>();
  CKChartLayout layout;
  CKChartPrice price;
  CKChartVolume volume;
  CKChartScale scale;
  CKChartReadout readout;
  CKChartSpecial special;
  PictureFolder pictures;
};

// The saved picture shows rising and falling candles in the price pane and bars in the volume
// pane, each in its colour of the settings.
void ExpectCandlesAndVolume(const std::string& path, const CKChartLayout& layout, const ChartSettingsRec& settings) {
  const SavedPicture picture(path);
  ASSERT_TRUE(picture.Read()) << path;
  EXPECT_GT(picture.CountColour(layout.m_pricePane, settings.colors[kCcPricePosi]), 100u) << "rising candles";
  EXPECT_GT(picture.CountColour(layout.m_pricePane, settings.colors[kCcPriceNega]), 100u) << "falling candles";
  EXPECT_GT(picture.CountColour(layout.m_volumePane, settings.colors[kCcVolume]), 100u) << "volume bars";
}

TEST_F(ChartPictures, DailyWithEveryPriceItem) {
  series = WalkSeries(190, 20230104, 1);
  ChartSettingsRec settings = DefaultChartSettings(false);
  settings.ChartDispPrice = 0xFF07F3;
  settings.ChartDispVolume = 0x1F1;
  settings.ChartDispAnalys = 0xFF010F0;  // close deviation, RSI, stochastics, volume deviation
  settings.ChartDispEtc = 0x13;
  ChartCanvas canvas(1000, 750);
  layout.m_dateCursorOn = 1;
  DrawChart(canvas, RECT{0, 0, 1000, 750}, settings, 0);
  readout.DrawDateCursor(&canvas.dc, layout.m_cursorBar);
  EXPECT_EQ(layout.m_firstVisible + layout.m_visibleCount, layout.m_totalBars);
  ASSERT_TRUE(canvas.Save(pictures + "chart-daily.bmp"));
  ExpectCandlesAndVolume(pictures + "chart-daily.bmp", layout, settings);
  EXPECT_EQ(canvas.PixelDigest(), "8c1f4c34d8cfcd736d68a9434dd3a99cb2fae0d87e0a897c9ff0ccbc24241bc0");
}

TEST_F(ChartPictures, WeeklyWithMargins) {
  series = WalkSeries(150, 20220107, 7);
  for (int i = 0; i < series.count; ++i) {
    block->marginSell[i] = i % 9 == 4 ? -1.0f : 300000.0f + 2000.0f * i;
    block->marginBuy[i] = i % 9 == 4 ? -1.0f : 900000.0f - 1500.0f * i;
  }
  ChartSettingsRec settings = DefaultChartSettings(false);
  settings.ChartDispAnalys = 0x70000000 | 0x70000 | 0x700;  // margins, RCI, VR
  ChartCanvas canvas(900, 650);
  block->marginPresent = 1;  // the balances come from the margin file, not from the block's steps
  DrawChart(canvas, RECT{0, 0, 900, 650}, settings, 1);
  ASSERT_TRUE(canvas.Save(pictures + "chart-weekly-margins.bmp"));
  ExpectCandlesAndVolume(pictures + "chart-weekly-margins.bmp", layout, settings);
  EXPECT_EQ(canvas.PixelDigest(), "07e7e16b51ef46fa9019f50fa869c9e5c432fce06f1d0491afb4fe62bcf531c8");
}

TEST_F(ChartPictures, MonochromePageAtPrintScale6) {
  series = WalkSeries(190, 20230104, 1);
  ChartSettingsRec settings = DefaultChartSettings(true);
  settings.ChartDispPrice = 0xFE0171;
  settings.ChartDispAnalys = 0x1111;
  settings.ChartDispEtc = 0x11;
  SetChartMonochromeColors(&settings);
  settings.colors[kCcBase] = 0xFFFFFF;
  layout.m_printMode = 1;
  layout.m_printScale = 6;
  layout.m_printFlags = kChartPrintLandscape | kChartPrintMonochrome;
  ChartCanvas canvas(3200, 2200);
  DrawChart(canvas, RECT{100, 100, 3100, 2100}, settings, 0);
  EXPECT_EQ(layout.m_barWidth, 36);
  EXPECT_EQ(layout.m_fontHeight, 72);
  ASSERT_TRUE(canvas.Save(pictures + "chart-print-mono.bmp"));
  // Black on white, with the distribution's grey: nothing in colour.
  const SavedPicture picture(pictures + "chart-print-mono.bmp");
  ASSERT_TRUE(picture.Read());
  EXPECT_GT(picture.CountColour(picture.Whole(), 0x000000), 10000u);
  EXPECT_EQ(picture.CountColoured(picture.Whole()), 0u);
  EXPECT_EQ(canvas.PixelDigest(), "0ebadc6f64951353688d286165a9cf35e92495d3e3e0f34d5b28db781e19a2f0");
}

}  // namespace
