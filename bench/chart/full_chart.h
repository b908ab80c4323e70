// One issue's whole chart of 190 daily bars with every item shown (every pane, the read-out boxes
// and the date labels), as a chart view holds it after reading the issue: the series, the block of
// the day periods, the layout at 1000 x 750 and the parts that draw it in the view's paint order.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/chart_layout.h"
#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/chart_volume.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/price_series_fill.h"
#include "bench/chart/plain_draw.h"
#include "chart/special_pane.h"
#include "libs/paintkit/paintkit.h"
#include "libs/pricebase/pricebase.h"

inline constexpr RECT kFullChartClient{0, 0, 1000, 750};

// What a chart view holds after reading its issue: the series and the block of the day periods.
struct ChartData {
  ChartData(const char* folder, BrandId issue) {
    CCalcPeriodSet().SetDefaults(&periods, 0);
    Read(folder, issue);
  }
  void Read(const char* folder, BrandId issue) {
    PBS_ReadBrandDataSel(folder, issue, &block, kDailyRingFirst);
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

class FullChart {
 public:
  explicit FullChart(ChartData& data) : settings_(DefaultChartSettings(false)) {
    settings_.ChartDispPrice = 0xFF07F3;     // every price item
    settings_.ChartDispVolume = 0x1F1;       // bars, the three averages, marks
    settings_.ChartDispAnalys = 0x0FFFFFFF;  // every oscillator pane of a daily chart, every line
    settings_.ChartDispEtc = 0x13;           // reverse watch with points, volume distribution
    layout_->m_barCount = data.series.count;
    layout_->m_futureBars = static_cast<std::int16_t>(data.indicators.ichimoku.BalPrece);
    layout_->m_specialShown = 1;
    layout_->ScrollToNewest();
    const std::uint32_t kinds[] = {0x1, 0x10, 0x100, 0x1000, 0x10000, 0x100000, 0x1000000};
    for (int i = 0; i < 7; ++i) layout_->m_oscPanes[i] = ChartOscPane{kinds[i], 0x70, {}};
    layout_->m_priceOptions = layout_->m_volumeOptions = 0x70;
    scale_.m_layout = readout_.m_layout = layout_.get();
    scale_.m_settings = readout_.m_settings = &settings_;
    scale_.m_series = readout_.m_series = &data.series;
    scale_.m_indicators = readout_.m_indicators = &data.indicators;
    price_.SetData(layout_.get(), &settings_, &data.series, &data.indicators, 0xFFFF);
    volume_.SetData(layout_.get(), &settings_, &data.series, &data.indicators, 0xFFFF);
    special_.SetData(layout_.get(), &settings_, &data.series, &data.indicators);
    special_.m_RevWatch = data.periods.RevWatch;
    special_.m_Weight = data.periods.Weight;
  }

  // Lays the chart out and draws it whole on dc, as the view paints it.
  void Draw(CDC* dc) {
    layout_->Compute(kFullChartClient, 1);
    price_.SetMode(7);
    volume_.SetMode(7);
    GD_DrawRect(dc, kFullChartClient, settings_.colors[kCcBase]);
    price_.Draw(dc);
    volume_.Draw(dc);
    scale_.Draw(dc);
    readout_.Paint(dc);
    special_.Draw(dc);
  }

 private:
  ChartSettingsRec settings_;
  std::unique_ptr<CKChartLayout> layout_ = std::make_unique<CKChartLayout>();
  CKChartPrice price_;
  CKChartVolume volume_;
  CKChartSpecial special_;
  CKChartScale scale_;
  CKChartReadout readout_;
};

// The chart recorded through the layer for a plain program to draw again (the layer must be up).
inline std::unique_ptr<PlainDrawing> RecordFullChart(const char* folder, BrandId issue) {
  auto drawing = std::make_unique<PlainDrawing>(kFullChartClient.right, kFullChartClient.bottom);
  ChartData data(folder, issue);
  FullChart chart(data);
  chart.Draw(drawing->BeginRecording());
  drawing->EndRecording();
  return drawing;
}
