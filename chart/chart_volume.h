// CKChartVolume: the volume pane under the price pane. Each bar's volume stands as a bar on the
// pane's bottom, the three volume averages run as lines on a scale of their own, and one dotted
// grid row carries its volume and the unit. The view sets its data before any call.
#pragma once

#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "platform/afx/dc.h"

class CKChartVolume {
 public:
  CKChartVolume() = default;
  virtual ~CKChartVolume() = default;
  CKChartVolume(const CKChartVolume&) = delete;
  CKChartVolume& operator=(const CKChartVolume&) = delete;

  // The data the pane reads: the view's layout, the settings in use, its series and indicator
  // block and the index of the chart's issue in IssueEntryTable.
  void SetData(CKChartLayout* layout, const ChartSettingsRec* settings, const KChartSeries* series,
               const CKChartIndicators* indicators, WORD issueIndex);

  // Stores flags; 0x2 recomputes the extremes, 0x4 both scales.
  void SetMode(std::uint16_t flags);
  // Recomputes the extremes; 1 when any of them changed.
  int RecalcExtremes();
  // Largest and smallest volume and largest average of all bars (scale mode 1) or of the visible
  // bars; a volume or average that is not a finite number counts as none.
  void CalcExtremes();
  // Pixels per share of the bars (95 % of the pane for the largest volume) and the grid step.
  void CalcScale();
  // Pixels per share of the averages, whose largest value fills 95 % of the pane.
  void CalcAverageScale();
  // The volume at row, not below 0 (0 while there is no scale); with adjust 1 the row moves onto
  // the top row of a bar of that volume.
  std::int32_t ValueAtY(std::int16_t& row, std::uint16_t adjust) const;
  // Paints the pane; nothing when it is empty.
  void Draw(CDC* dc);

  std::uint16_t m_mode = 7;
  std::uint16_t m_stepTable[9] = {10, 15, 20, 30, 40, 50, 60, 80, 100};
  float m_maxVolume = 0.0f;
  float m_minVolume = 0.0f;
  float m_maxAverage = 0.0f;
  double m_pixelsPerShare = 0.0;
  // The volume of the one grid row; 0 until a scale gives one (no row is drawn then). 64 bits: a
  // busy issue's monthly volume in shares passes the 32-bit range.
  std::int64_t m_gridStep = 0;
  float m_averagePixelsPerShare = 0.0f;

 private:
  int UsableHeight() const;
  int BarCount() const;
  void DrawGridRow(CDC* dc);
  void DrawBars(CDC* dc);
  void DrawAverages(CDC* dc);

  CKChartLayout* m_pLayout = nullptr;  // read only; its label font is selected into DCs
  const ChartSettingsRec* m_pSettings = nullptr;
  const KChartSeries* m_pSeries = nullptr;
  const CKChartIndicators* m_pIndicators = nullptr;
  WORD m_issueIndex = 0xFFFF;
};
