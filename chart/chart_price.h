// CKChartPrice: the price pane of a chart. It keeps the pane's vertical scale and scroll state,
// converts between rows and prices and paints the price scale, its grid and the price charts the
// settings choose (Ichimoku, close averages, new-price bars, kagi, candles with change marks, the
// close line, the trend lines and the swing labels), in that order over each other.
//
// The view sets its data before any call; horizontal geometry (bars, plot, label strip, font,
// print scale) is the layout's. On screen the pane is painted through a memory bitmap and copied
// at once; on a printed page it is drawn directly, clipped to the pane.
#pragma once

#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "platform/afx/dc.h"

// Mode flags of SetMode.
constexpr std::uint16_t kPaneRecalcExtremes = 0x2;
constexpr std::uint16_t kPaneRecalcScale = 0x4;

class CKChartPrice {
 public:
  CKChartPrice() = default;
  virtual ~CKChartPrice() = default;
  CKChartPrice(const CKChartPrice&) = delete;
  CKChartPrice& operator=(const CKChartPrice&) = delete;

  // The data the pane reads: the view's layout, the settings in use (screen or print copy), its
  // series and indicator block (whose work array the close lines use) and the index of the chart's
  // issue in IssueEntryTable.
  void SetData(CKChartLayout* layout, const ChartSettingsRec* settings, const KChartSeries* series,
               CKChartIndicators* indicators, WORD issueIndex);

  // Stores flags; kPaneRecalcExtremes recomputes high and low, kPaneRecalcScale the scale.
  void SetMode(std::uint16_t flags);
  // Recomputes high and low; 1 when either changed.
  int RecalcHighLow();
  // Highest high and lowest low of all bars (scale modes 1 and 2) or of the visible bars (mode 0),
  // widened by a tenth of the range each way, the low not below 0; a range of less than a yen (a
  // flat stretch, one bar, no bars) is widened to at least one.
  void CalcHighLow();
  // The scale of the range (nothing in the fixed scale mode 2): top, pixels per yen, grid step.
  void CalcScale();
  // The vertical scroll range and position of the fixed scale, in pixels.
  void CalcScrollRange();
  // Scrolls the fixed scale: code 0/1 a line up/down (5 pixels), 2/3 a page (20), 4/5 to position;
  // returns the old position minus the new. Other codes, or no scale yet, change nothing.
  int VScroll(std::uint32_t code, std::uint32_t position);
  // The price at row; with adjust 1 the row moves onto that price's row. 0 while there is no scale.
  std::int32_t ValueAtY(std::int16_t& row, std::uint16_t adjust) const;
  // Paints the pane; nothing when it is empty or has no scale.
  void Draw(CDC* dc);
  // The trend-line layer, drawn by the trend-line editor of the chart windows; empty until then.
  void DrawTLines(CDC* dc);

  std::uint16_t m_mode = 7;
  std::int32_t m_high = 0;
  std::int32_t m_low = 0;
  std::int32_t m_top = 0;           // the price at the pane's top row
  std::int32_t m_visibleRange = 0;  // high - low when the scale was computed
  float m_pixelsPerYen = 0.0f;
  std::int32_t m_gridStep = 0;
  std::int16_t m_scrollMax = 0;
  std::int16_t m_scrollPos = 0;

 private:
  // The row of a price, held well outside the pane for prices far beyond it.
  int RowOf(double price) const;
  int BarCount() const;
  void DrawPane(CDC* dc);
  void DrawGridLines(CDC* dc);
  void DrawPriceScale(CDC* dc);
  void DrawUnit(CDC* dc, int lastLabelTop);
  void DrawCandles(CDC* dc);
  void DrawChangeMark(CDC* dc, int x);
  // One indicator line: values of bars from firstBar on, drawn shift bars to the right of their
  // bar (left for a negative shift), broken at split bars of raw series and at non-numbers.
  void DrawLine(CDC* dc, const float* values, int firstBar, int shift, COLORREF color, int line);
  void DrawCloseAverages(CDC* dc);
  void DrawCloseLine(CDC* dc);
  void DrawIchimoku(CDC* dc);
  void DrawCloud(CDC* dc);
  void DrawNewPriceBars(CDC* dc);
  void DrawKagi(CDC* dc);
  void DrawSwingLabels(CDC* dc);
  // Labels the first extreme bar of from..to: the highest high of a peak, the lowest low of a trough.
  void DrawSwingLabel(CDC* dc, CFont* font, bool peak, int from, int to);
  // The closes as floats in the block's second work array, for the lines drawn from closes.
  const float* ClosesInWork();

  CKChartLayout* m_pLayout = nullptr;  // read only; its label font is selected into DCs
  const ChartSettingsRec* m_pSettings = nullptr;
  const KChartSeries* m_pSeries = nullptr;
  CKChartIndicators* m_pIndicators = nullptr;
  WORD m_issueIndex = 0xFFFF;
};
