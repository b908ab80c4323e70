// The indicator block over a whole analysis run, each indicator alone at a short and a long period,
// and the RSI and the close average timed in turns with a plain loop of the same formula.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/paired_ratio.h"
#include "chart/engine/chart_indicators.h"

namespace {

// Deterministic random-walk bars. With splits, every seventh series has a 1:2 rights-off in the
// middle and is left raw, so the in-window adjustment is part of the cost.
std::vector<KChartSeries> MakeSeries(int n, bool withSplits) {
  std::vector<KChartSeries> all(n);
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int k = 0; k < n; ++k) {
    KChartSeries& s = all[k];
    s = KChartSeries{};
    int close = 500 + static_cast<int>(next() % 2000);
    for (int i = 0; i < kChartBars; ++i) {
      const int open = close;
      close = std::max(1, close + static_cast<int>(next() % 41) - 20);
      s.date[i] = 20200101 + i;
      s.open[i] = open;
      s.close[i] = close;
      s.high[i] = std::max(open, close) + static_cast<int>(next() % 10);
      s.low[i] = std::max(1, std::min(open, close) - static_cast<int>(next() % 10));
      s.volume[i] = static_cast<float>(1000 + next() * 10);
      s.splitFactor[i] = 1.0f;
    }
    if (withSplits && k % 7 == 0) s.splitFactor[95] = 0.5f;
    s.count = kChartBars;
  }
  return all;
}

void BM_BlockForAnalysisRun(benchmark::State& state) {
  const std::vector<KChartSeries> series = MakeSeries(4000, true);
  auto block = std::make_unique<CKChartIndicators>();
  CalcPeriodRec periods;
  CCalcPeriodSet().SetDefaults(&periods, 0);
  for (auto _ : state) {
    for (const KChartSeries& s : series) {
      block->SetPeriods(periods);
      block->CalcAll(0, s);
      benchmark::DoNotOptimize(block->kagi.flags[190]);
    }
  }
  state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_BlockForAnalysisRun)->Unit(benchmark::kMillisecond);

// One indicator on 100 series per iteration, at the period of the argument. The series have no
// rights-offs, so what is measured is the running computation itself.
template <typename Run>
void RunIndicator(benchmark::State& state, Run run) {
  static const std::vector<KChartSeries> series = MakeSeries(100, false);
  auto block = std::make_unique<CKChartIndicators>();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const KChartSeries& s : series) run(*block, s, n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_PriceAverage(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.priceAverage[0].period = static_cast<std::int16_t>(n);
    b.CalcPriceAverage(s, b.priceAverage[0]);
  });
}
void BM_VolumeAverage(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.volumeAverage[0].period = static_cast<std::int16_t>(n);
    b.CalcAverageDeviation(s, b.volumeAverage[0]);
  });
}
void BM_VolumeRatio(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.volumeRatio[0].period = static_cast<std::int16_t>(n);
    b.CalcVolumeRatio(0, s, b.CalcUpDownFlags(1, s), b.volumeRatio[0]);
  });
}
void BM_PsychoLine(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.psychoLine.period = static_cast<std::int16_t>(n);
    b.CalcPsychoLine(s, b.CalcUpDownFlags(1, s), b.psychoLine);
  });
}
void BM_Rsi(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.rsi.period = static_cast<std::int16_t>(n);
    b.UpdateRsi(0, s);
  });
}
void BM_Rci(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.rci[0].period = static_cast<std::int16_t>(n);
    b.CalcRci(0, s, b.rci[0]);
  });
}
void BM_Stochastics(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.stochastics.K = static_cast<std::uint16_t>(n);
    b.stochastics.D = 3;
    b.UpdateStochastics(0, s);
  });
}
void BM_Ichimoku(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    const auto p = static_cast<std::uint16_t>(n);
    b.ichimoku.BalBase = b.ichimoku.BalConv = b.ichimoku.BalPrece = p;
    b.UpdateIchimoku(0, s);
  });
}
void BM_NewPriceBars(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.newPrice.lines = static_cast<std::int16_t>(n);
    b.UpdateNewPrice(0, s);
  });
}
void BM_Kagi(benchmark::State& state) {
  RunIndicator(state, [](CKChartIndicators& b, const KChartSeries& s, int n) {
    b.kagi.percent = static_cast<std::int16_t>(n);
    b.UpdateKagi(0, s);
  });
}

BENCHMARK(BM_PriceAverage)->Arg(5)->Arg(75);
BENCHMARK(BM_VolumeAverage)->Arg(5)->Arg(75);
BENCHMARK(BM_VolumeRatio)->Arg(5)->Arg(75);
BENCHMARK(BM_PsychoLine)->Arg(5)->Arg(75);
BENCHMARK(BM_Rsi)->Arg(5)->Arg(75);
BENCHMARK(BM_Rci)->Arg(5)->Arg(75);
BENCHMARK(BM_Stochastics)->Arg(5)->Arg(75);
BENCHMARK(BM_Ichimoku)->Arg(5)->Arg(75);
BENCHMARK(BM_NewPriceBars)->Arg(5)->Arg(75);
BENCHMARK(BM_Kagi)->Arg(5)->Arg(75);

// The RSI of n bars as a plain loop: the rise and fall sums of the window's close changes, each
// change's rise and fall taken as integer maximums with zero, which compile to no jump (a
// conditional on the float often compiles to one, mispredicted on a random walk).
void PlainRsi(const KChartSeries& s, int n, float* value) {
  float rises = 0.0f, falls = 0.0f;
  value[0] = 0.0f;
  for (int i = 1; i < s.count; ++i) {
    const int change = s.close[i] - s.close[i - 1];
    rises += static_cast<float>(std::max(change, 0));
    falls += static_cast<float>(std::max(-change, 0));
    if (i < n) {
      value[i] = 0.0f;
      continue;
    }
    const float both = rises + falls;
    value[i] = both == 0.0f ? 100.0f : rises / both * 100.0f;
    const int leaving = s.close[i - n + 1] - s.close[i - n];
    rises -= static_cast<float>(std::max(leaving, 0));
    falls -= static_cast<float>(std::max(-leaving, 0));
  }
}

// The close average of n bars and the close's deviation from it as a plain loop.
void PlainAverage(const KChartSeries& s, int n, float* average, float* deviation) {
  const double scale = 1.0 / n;
  double sum = 0.0;
  for (int i = 0; i < s.count; ++i) {
    sum += s.close[i];
    if (i < n - 1) {
      average[i] = deviation[i] = 0.0f;
      continue;
    }
    const float a = static_cast<float>(sum * scale);
    average[i] = a;
    deviation[i] = a == 0.0f ? 0.0f : (static_cast<float>(s.close[i]) - a) * 100.0f / a;
    sum -= s.close[i - n + 1];
  }
}

// Both sides over the same 4,000 series, adjusted for their rights-offs when read as the analysis
// reads them, so that neither adjusts inside its windows; every pass checks that they agree.
std::vector<KChartSeries> AdjustedSeries() {
  std::vector<KChartSeries> all = MakeSeries(4000, false);
  for (KChartSeries& s : all) s.rightsAdjusted = 1;
  return all;
}

template <typename Measured, typename Plain>
void AgainstPlainLoop(benchmark::State& state, Measured measured, Plain plain) {
  static const std::vector<KChartSeries> series = AdjustedSeries();
  auto block = std::make_unique<CKChartIndicators>();
  float mine[kChartBars], theirs[kChartBars];
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           31,
                           [&] {
                             for (const KChartSeries& s : series) benchmark::DoNotOptimize(measured(*block, s));
                           },
                           [&] {
                             for (const KChartSeries& s : series) plain(s, theirs), benchmark::DoNotOptimize(theirs);
                           }));
    for (const KChartSeries& s : series) {
      std::copy_n(measured(*block, s), kChartBars, mine);
      plain(s, theirs);
      if (std::memcmp(mine, theirs, sizeof(float) * s.count) != 0) state.SkipWithError("the two sides differ");
    }
  }
}

void BM_RsiAgainstPlainLoop(benchmark::State& state) {
  AgainstPlainLoop(
      state,
      [](CKChartIndicators& b, const KChartSeries& s) {
        b.rsi.period = 14;
        b.UpdateRsi(0, s);
        return b.rsi.value;
      },
      [](const KChartSeries& s, float* value) { PlainRsi(s, 14, value); });
}
BENCHMARK(BM_RsiAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AverageAgainstPlainLoop(benchmark::State& state) {
  float deviation[kChartBars];
  AgainstPlainLoop(
      state,
      [](CKChartIndicators& b, const KChartSeries& s) {
        b.priceAverage[0].period = 25;
        b.CalcPriceAverage(s, b.priceAverage[0]);
        return b.priceAverage[0].average;
      },
      [&deviation](const KChartSeries& s, float* average) { PlainAverage(s, 25, average, deviation); });
}
BENCHMARK(BM_AverageAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

// The close average of 25 bars and the deviations over the same 4,000 series against a plain loop
// over contiguous values, as a library of indicators takes them: every series' closes as doubles
// one after the other, the averages and deviations into arrays as long.
void BM_AverageAgainstPlainLoopOverContiguousValues(benchmark::State& state) {
  constexpr int n = 25;
  static const std::vector<KChartSeries> series = AdjustedSeries();
  const std::size_t bars = series.size() * kChartBars;
  std::vector<double> closes(bars);
  std::vector<float> averages(bars), deviations(bars);
  for (std::size_t k = 0; k < series.size(); ++k) std::copy_n(series[k].close, kChartBars, &closes[k * kChartBars]);
  auto plain = [&](std::size_t k) {
    const double* close = &closes[k * kChartBars];
    float* average = &averages[k * kChartBars];
    float* deviation = &deviations[k * kChartBars];
    const double scale = 1.0 / n;
    double sum = 0.0;
    for (int i = 0; i < kChartBars; ++i) {
      sum += close[i];
      if (i < n - 1) {
        average[i] = deviation[i] = 0.0f;
        continue;
      }
      const float a = static_cast<float>(sum * scale);
      average[i] = a;
      deviation[i] = a == 0.0f ? 0.0f : (static_cast<float>(close[i]) - a) * 100.0f / a;
      sum -= close[i - n + 1];
    }
  };
  auto block = std::make_unique<CKChartIndicators>();
  MovingAverageRec& rec = block->priceAverage[0];
  rec.period = n;
  for (auto _ : state) {
    ReportPairs(state, MeasurePairs(
                           31,
                           [&] {
                             for (const KChartSeries& s : series) {
                               block->CalcPriceAverage(s, rec);
                               benchmark::DoNotOptimize(rec.average);
                             }
                           },
                           [&] {
                             for (std::size_t k = 0; k < series.size(); ++k) plain(k);
                             benchmark::DoNotOptimize(averages.data());
                           }));
    for (std::size_t k = 0; k < series.size(); ++k) {
      block->CalcPriceAverage(series[k], rec);
      if (std::memcmp(rec.average, &averages[k * kChartBars], sizeof rec.average) != 0 ||
          std::memcmp(rec.deviation, &deviations[k * kChartBars], sizeof rec.deviation) != 0) {
        state.SkipWithError("the two sides differ");
      }
    }
  }
}
BENCHMARK(BM_AverageAgainstPlainLoopOverContiguousValues)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
