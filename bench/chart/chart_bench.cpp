// A whole chart of 190 daily bars with every item shown (every pane, the read-out boxes and the
// date labels), laid out and drawn offscreen at 1000 x 750 in the view's paint order, against
// what opening it costs before anything is drawn: reading the issue's price file and computing
// its indicator block. Both run in the same process on the same bars.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/price_folder.h"
#include "chart/chart_layout.h"
#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/special_pane.h"
#include "chart/chart_volume.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/price_series_fill.h"
#include "libs/paintkit/paintkit.h"
#include "libs/pricebase/pricebase.h"
#include "platform/afx/app_init.h"

namespace {

constexpr BrandId kIssue{7203, 0, 0};
constexpr RECT kClient{0, 0, 1000, 750};

// What a chart view holds after reading its issue: the series and the block of the day periods.
struct ChartData {
  explicit ChartData(const char* folder) {
    CCalcPeriodSet().SetDefaults(&periods, 0);
    Read(folder);
  }
  void Read(const char* folder) {
    PBS_ReadBrandDataSel(folder, kIssue, &block, kDailyRingFirst);
    FillSeriesFromBlock(series, block, 1, 1.0f);
    AdjustSeriesForRights(series, 1.0f);
    indicators.SetPeriods(periods);
    indicators.CalcAll(0, series);
  }
  CalcPeriodRec periods{};
  PriceBlock block{};
  KChartSeries series{};
  CKChartIndicators indicators{};
};

BrandId TheIssue(int) { return kIssue; }

BenchPriceFolder& Folder() {
  static BenchPriceFolder folder(1, TheIssue, BenchRandomWalk());
  return folder;
}

void StartLayer() {
  static bool started = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_chart";
    static char* argv[] = {name, nullptr};
    return AfxInitLayer(argc, argv);
  }();
  benchmark::DoNotOptimize(started);
}

void BM_ReadPriceFileAndComputeBlock(benchmark::State& state) {
  auto data = std::make_unique<ChartData>(Folder().root());
  for (auto _ : state) {
    data->Read(Folder().root());
    benchmark::DoNotOptimize(data->indicators.kagi.flags[189]);
  }
}
BENCHMARK(BM_ReadPriceFileAndComputeBlock)->Unit(benchmark::kMicrosecond);

void BM_LayOutAndDrawFullChart(benchmark::State& state) {
  StartLayer();
  auto data = std::make_unique<ChartData>(Folder().root());
  ChartSettingsRec settings = DefaultChartSettings(false);
  settings.ChartDispPrice = 0xFF07F3;  // every price item
  settings.ChartDispVolume = 0x1F1;    // bars, the three averages, marks
  settings.ChartDispAnalys = 0x0FFFFFFF;  // every oscillator pane of a daily chart, every line
  settings.ChartDispEtc = 0x13;        // reverse watch with points, volume distribution
  auto layout = std::make_unique<CKChartLayout>();
  layout->m_barCount = data->series.count;
  layout->m_futureBars = static_cast<std::int16_t>(data->indicators.ichimoku.BalPrece);
  layout->m_specialShown = 1;
  layout->ScrollToNewest();
  const std::uint32_t kinds[] = {0x1, 0x10, 0x100, 0x1000, 0x10000, 0x100000, 0x1000000};
  for (int i = 0; i < 7; ++i) layout->m_oscPanes[i] = ChartOscPane{kinds[i], 0x70, {}};
  layout->m_priceOptions = layout->m_volumeOptions = 0x70;
  CKChartPrice price;
  CKChartVolume volume;
  CKChartSpecial special;
  CKChartScale scale;
  CKChartReadout readout;
  scale.m_layout = readout.m_layout = layout.get();
  scale.m_settings = readout.m_settings = &settings;
  scale.m_series = readout.m_series = &data->series;
  scale.m_indicators = readout.m_indicators = &data->indicators;
  price.SetData(layout.get(), &settings, &data->series, &data->indicators, 0xFFFF);
  volume.SetData(layout.get(), &settings, &data->series, &data->indicators, 0xFFFF);
  special.SetData(layout.get(), &settings, &data->series, &data->indicators);
  special.m_RevWatch = data->periods.RevWatch;
  special.m_Weight = data->periods.Weight;
  CBitmap image;
  image.CreateBitmap(kClient.right, kClient.bottom, 1, 32, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&image);
  for (auto _ : state) {
    layout->Compute(kClient, 1);
    price.SetMode(7);
    volume.SetMode(7);
    GD_DrawRect(&dc, kClient, settings.colors[kCcBase]);
    price.Draw(&dc);
    volume.Draw(&dc);
    scale.Draw(&dc);
    readout.Paint(&dc);
    special.Draw(&dc);
    benchmark::DoNotOptimize(dc.GetPixel(500, 100));
  }
}
BENCHMARK(BM_LayOutAndDrawFullChart)->Unit(benchmark::kMicrosecond);

}  // namespace
