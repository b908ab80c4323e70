// CKChartSpecial: the two summary plots beside the bar panes, over a window of bars that ends at
// the date cursor: the reverse-watch curve (the 25-bar average volume against the 25-bar average
// close) and the volume distribution (the volume traded per price band, rising bars above the
// middle strip and falling ones below). The view sets its data and the two window lengths before
// it draws.
#pragma once

#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "platform/afx/dc.h"

// Results of the two plots.
constexpr std::uint16_t kSpecialDrawn = 0;
constexpr std::uint16_t kSpecialNoData = 0xFFFF;    // shown as "データ不足"
constexpr std::uint16_t kSpecialNoMemory = 0xFFFE;  // shown as "メモリ不足"

class CKChartSpecial {
 public:
  CKChartSpecial() = default;
  virtual ~CKChartSpecial() = default;
  CKChartSpecial(const CKChartSpecial&) = delete;
  CKChartSpecial& operator=(const CKChartSpecial&) = delete;

  // The data the plots read: the view's layout, the settings in use, its series and indicator
  // block (the distribution sets the block's up/down bytes).
  void SetData(CKChartLayout* layout, const ChartSettingsRec* settings, const KChartSeries* series,
               CKChartIndicators* indicators);
  // Lays out the special pane and draws the plots ChartDispEtc shows, each with its title; nothing
  // when it shows neither.
  void Draw(CDC* dc);
  // The two plots in the rectangles of the last Draw, each framed first: kSpecialDrawn, or
  // kSpecialNoData (too few bars, no range) or kSpecialNoMemory, with the frame alone drawn.
  std::uint16_t DrawWatch(CDC* dc);
  std::uint16_t DrawDistribution(CDC* dc);

  RECT m_watchRect{};
  std::int16_t m_RevWatch = 0;  // window length of the reverse watch, from the periods
  RECT m_distRect{};
  std::int16_t m_Weight = 0;    // window length of the distribution, from the periods

  // The reverse watch's window and axes.
  std::int16_t m_watchFirst = 0;
  std::int16_t m_watchLast = 0;
  float m_watchPixelsPerYen = 0.0f;
  float m_watchTopPrice = 0.0f;
  float m_watchPixelsPerShare = 0.0f;
  float m_watchLeftVolume = 0.0f;

  // The distribution's window, price axis, middle strip and bands.
  std::int16_t m_distFirst = 0;
  std::int16_t m_distLast = 0;
  float m_distLow = 0.0f;
  float m_distRange = 0.0f;
  float m_distPixelsPerYen = 0.0f;
  std::int32_t m_stripTop = 0;
  std::int32_t m_stripBottom = 0;
  std::int32_t m_bandWidth = 0;
  float m_distPixelsPerShare = 0.0f;

 private:
  void LayOut(CDC* dc);
  // The last bar of a window: the cursor bar, at most the newest bar; -1 when there is none.
  int WindowLast() const;
  // Adds each window bar's volume to the band of its close; the bars that rose to rising, the
  // others to falling.
  void CollectBands(float* rising, float* falling, int bands) const;
  void DrawPriceLabels(CDC* dc);
  void DrawBands(CDC* dc, const float* rising, const float* falling, int bands);
  void DrawTitle(CDC* dc, const RECT& rect, const char* title, std::uint16_t result, int first, int last);

  CKChartLayout* m_pLayout = nullptr;  // read only; its label font is selected into DCs
  const ChartSettingsRec* m_pSettings = nullptr;
  const KChartSeries* m_pSeries = nullptr;
  CKChartIndicators* m_pIndicators = nullptr;
};
