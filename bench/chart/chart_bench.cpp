// A whole chart of 190 daily bars with every item shown, laid out and drawn offscreen at
// 1000 x 750 in the view's paint order, against what opening it costs before anything is drawn
// (reading the issue's price file and computing its indicator block) and against the same
// drawing's lines, rectangles and texts drawn by a plain program with one painter into one image.
// All run in the same process on the same bars.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "bench/chart/full_chart.h"
#include "bench/support/paired_ratio.h"
#include "bench/support/price_folder.h"
#include "platform/afx/app_init.h"

namespace {

constexpr BrandId kIssue{7203, 0, 0};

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

// The chart drawn through the layer on a memory DC of the client's size, as the view's paint DC
// draws on its window's image.
struct LayerDraw {
  LayerDraw() : data(std::make_unique<ChartData>(Folder().root(), kIssue)), chart(std::make_unique<FullChart>(*data)) {
    image.CreateBitmap(kFullChartClient.right, kFullChartClient.bottom, 1, 32, nullptr);
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&image);
  }
  COLORREF Draw() {
    chart->Draw(&dc);
    return dc.GetPixel(500, 100);
  }
  std::unique_ptr<ChartData> data;
  std::unique_ptr<FullChart> chart;
  CBitmap image;
  CDC dc;
};

void BM_ReadPriceFileAndComputeBlock(benchmark::State& state) {
  auto data = std::make_unique<ChartData>(Folder().root(), kIssue);
  for (auto _ : state) {
    data->Read(Folder().root(), kIssue);
    benchmark::DoNotOptimize(data->indicators.kagi.flags[189]);
  }
}
BENCHMARK(BM_ReadPriceFileAndComputeBlock)->Unit(benchmark::kMicrosecond);

void BM_LayOutAndDrawFullChart(benchmark::State& state) {
  StartLayer();
  LayerDraw layer;
  for (auto _ : state) benchmark::DoNotOptimize(layer.Draw());
}
BENCHMARK(BM_LayOutAndDrawFullChart)->Unit(benchmark::kMicrosecond);

// The floor: the chart's drawing recorded once through the layer and drawn again plainly.
PlainDrawing& PlainFullChart() {
  static PlainDrawing* plain = [] {
    StartLayer();
    return RecordFullChart(Folder().root(), kIssue).release();
  }();
  return *plain;
}

void BM_PlainDrawOfTheSameChart(benchmark::State& state) {
  PlainDrawing& plain = PlainFullChart();
  for (auto _ : state) benchmark::DoNotOptimize(plain.Replay());
  state.counters["calls"] = static_cast<double>(plain.Size());
}
BENCHMARK(BM_PlainDrawOfTheSameChart)->Unit(benchmark::kMicrosecond);

// The aim: the layer's full draw over the plain one, 40 pairs of 20 draws a side. The two must
// leave the same picture: a plain side that draws less fails the bench.
void BM_FullDrawOverPlainDraw(benchmark::State& state) {
  PlainDrawing& plain = PlainFullChart();
  LayerDraw layer;
  layer.Draw();
  plain.Replay();
  if (const std::size_t differing = plain.PixelsDifferentFrom(layer.dc); differing != 0) {
    state.SkipWithError(("the plain drawing differs from the layer's in " + std::to_string(differing) + " pixels").c_str());
    return;
  }
  for (auto _ : state) {
    const PairedRatio r = MeasurePairs(
        40,
        [&] {
          for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(layer.Draw());
        },
        [&] {
          for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(plain.Replay());
        });
    ReportPairs(state, r);
  }
}
BENCHMARK(BM_FullDrawOverPlainDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
