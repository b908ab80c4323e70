// What the read-out and the oscillator panes read, set by the view at every relayout.
#pragma once

#include "chart/chart_layout.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/kchart_series.h"

struct ChartPartData {
  void SetData(CKChartLayout* layout, const ChartSettingsRec* settings, const KChartSeries* series,
               const CKChartIndicators* indicators) {
    m_layout = layout;
    m_settings = settings;
    m_series = series;
    m_indicators = indicators;
  }
  // False until the view has handed over its data (a window painted before its first layout).
  bool HasData() const {
    return m_layout != nullptr && m_settings != nullptr && m_series != nullptr && m_indicators != nullptr;
  }

  CKChartLayout* m_layout = nullptr;
  const ChartSettingsRec* m_settings = nullptr;  // the settings in use: screen or print copy
  const KChartSeries* m_series = nullptr;
  const CKChartIndicators* m_indicators = nullptr;
};
