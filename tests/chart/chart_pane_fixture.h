// A chart's data for the pane tests: a layout, the screen settings, a hand-made series with its
// indicator block, and a memory DC of the layout's size filled with a colour no pane uses, so
// anything drawn outside a pane shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "chart/chart_layout.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "platform/afx/dc.h"
#include "settings/calc_period.h"

inline constexpr COLORREF kUntouched = 0x123456;

// One bar: date, open, high, low, close, volume.
struct TestBar {
  std::uint32_t date;
  int open, high, low, close;
  float volume;
};

class ChartPaneTest : public testing::Test {
 public:
  ChartPaneTest() : series(std::make_unique<KChartSeries>()), block(std::make_unique<CKChartIndicators>()) {
    *series = KChartSeries{};
    *block = CKChartIndicators{};
    CCalcPeriodSet().SetDefaults(&periods, 0);
  }

  // Bars 0..n-1 of the series; raw unless told otherwise, no rights-offs.
  void SetBars(std::initializer_list<TestBar> bars) {
    *series = KChartSeries{};
    for (const TestBar& b : bars) Append(b);
  }
  void Append(const TestBar& b) {
    const int i = series->count++;
    series->date[i] = b.date;
    series->open[i] = b.open;
    series->high[i] = b.high;
    series->low[i] = b.low;
    series->close[i] = b.close;
    series->volume[i] = b.volume;
    series->splitFactor[i] = 1.0f;
  }
  // n bars from 2024-01-04 on, a day apart (over the turn of the month), closing at base + wave.
  void SetWave(int n, int base) {
    *series = KChartSeries{};
    for (int i = 0; i < n; ++i) {
      const int c = base + (i % 7) * 3 - 9;
      const std::uint32_t date = i < 28 ? 20240104 + i : 20240201 + (i - 28);
      Append(TestBar{date, c - 1, c + 4, c - 4, c + 1, 1000.0f + 10.0f * (i % 6)});
    }
  }

  // n bars of a random walk, about 20 a month from January 2023 on, with a 1:2 rights-off at bar
  // n - 70 (adjusted as the chart reads it), so every indicator has something to draw.
  void SetRandomWalk(int n) {
    *series = KChartSeries{};
    std::uint32_t seed = 2024;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) & 0x7FFF);
    };
    int close = 1500;
    for (int i = 0; i < n; ++i) {
      const int open = close;
      close = std::max(100, close + next() % 81 - 38);
      const auto date = static_cast<std::uint32_t>((2023 + i / 240) * 10000 + (1 + i / 20 % 12) * 100 + 1 + i % 20);
      Append(TestBar{date, open, std::max(open, close) + next() % 20, std::min(open, close) - next() % 20, close,
                     static_cast<float>(20000 + next() * 8 + (i % 37 == 0 ? 900000 : 0))});
    }
    // The raw bars before the rights-off stand at twice the price and half the volume.
    const int split = n - 70;
    if (split > 0) series->splitFactor[split] = 0.5f;
    for (int i = 0; i < split; ++i) {
      series->open[i] *= 2, series->high[i] *= 2, series->low[i] *= 2, series->close[i] *= 2;
      series->volume[i] /= 2;
    }
    AdjustSeriesForRights(*series, 1.0f);
  }

  // Computes the block and lays the chart out in area with every bar counted.
  void Lay(RECT area = RECT{0, 0, 700, 500}) {
    block->SetPeriods(periods);
    block->CalcAll(layout.m_barKind, *series);
    layout.m_barCount = series->count;
    layout.Compute(area, 1);
    bitmap = std::make_unique<CBitmap>();
    bitmap->CreateBitmap(area.right - area.left, area.bottom - area.top, 1, 32, nullptr);
    dc = std::make_unique<CDC>();
    dc->CreateCompatibleDC(nullptr);
    dc->SelectObject(bitmap.get());
    RECT all{0, 0, area.right - area.left, area.bottom - area.top};
    dc->FillSolidRect(&all, kUntouched);
  }

  COLORREF At(int x, int y) const { return dc->GetPixel(x, y); }
  COLORREF Color(int index) const { return settings.colors[index]; }
  // True when some pixel of the rectangle has the colour.
  bool Shows(const RECT& r, COLORREF color) const {
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x)
        if (At(x, y) == color) return true;
    return false;
  }
  // True when every pixel outside inside is still untouched.
  bool OnlyInside(const RECT& inside) const {
    BITMAP info{};
    bitmap->GetBitmap(&info);
    for (LONG y = 0; y < info.bmHeight; ++y)
      for (LONG x = 0; x < info.bmWidth; ++x) {
        const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
        if (!in && At(x, y) != kUntouched) return false;
      }
    return true;
  }

  CKChartLayout layout;
  ChartSettingsRec settings = DefaultChartSettings(false);
  CalcPeriodRec periods{};
  std::unique_ptr<KChartSeries> series;
  std::unique_ptr<CKChartIndicators> block;
  std::unique_ptr<CBitmap> bitmap;
  std::unique_ptr<CDC> dc;
};
