// CKChartScale: paints the oscillator area (background, month or year grid lines, and for every
// shown pane its value scale, labels and indicator lines) and converts a row inside a pane into
// the value shown there, for the cursor read-out. The geometry and the pane table come from the
// layout; the view sets the pointers before painting.
#pragma once

#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/chart_part_data.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/kchart_series.h"
#include "chart/oscillator_lines.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi.h"

inline constexpr int kOscTickCount = 20;

// The vertical scale of the pane being painted.
struct OscScale {
  std::int32_t max;       // the value at the pane's top edge
  std::int32_t min;       // the value at its bottom edge
  std::int32_t clipHigh;  // values above are drawn at clipHigh
  std::int32_t clipLow;   // values below are drawn at clipLow
  std::uint32_t zeroLine; // 1: draw and label the zero line
  std::int32_t tick[kOscTickCount];
  std::uint16_t tickCount;
  float pixelsPerUnit;    // pane height ÷ (max − min)
  std::int32_t zeroRow;   // top + trunc(max × pixelsPerUnit)
  std::int32_t tickRow[kOscTickCount];
  std::uint32_t gapMode;  // 1: a value equal to gapValue is no value
  float gapValue;
  char title[8];
};

class CKChartScale : public ChartPartData {
 public:
  virtual ~CKChartScale() = default;

  OscScale m_scale{};
  // The last painting of each of the eight kinds (by OscKindIndex), read back by ValueAtY.
  float m_pixelsPerUnit[8] = {};
  std::int32_t m_zeroRow[8] = {};
  CPen m_framePen;  // solid, Line: frames and grid lines
  CPen m_tickPen;   // dotted, Line: tick rows
  CPen m_zeroPen;   // dash-dot-dot, Line: the zero line
  CPen m_basePen;   // solid, Base: over the label strip
  std::int32_t m_bar0X = 0;

  // Paints the oscillator area; nothing when it is empty.
  void Draw(CDC* dc);
  // The value at row in the pane that holds it (the maximised pane when there is one), truncated;
  // 0 when no pane holds the row or the pane's scale is not known. With adjust 1 the row moves
  // onto the value.
  std::int32_t ValueAtY(std::int16_t& row, std::uint16_t adjust) const;
  // The automatic ticks of the margin pane.
  void CalcTicks(RECT pane, OscScale& scale) const;
  // Fills scale for a pane of that kind: the fixed scales, or the margin pane's from the balances.
  void FillScale(std::uint32_t kind, RECT pane, OscScale& scale) const;

 private:
  COLORREF Color(int index) const { return m_settings->colors[index]; }
  void DrawPane(CDC* dc, const RECT& pane, const ChartOscPane& entry);
  void DrawScale(CDC* dc, const RECT& pane);
  void DrawRow(CDC* dc, CPen* pen, int row, int fromX, int toX);
  void DrawIndicatorLine(CDC* dc, const OscLineSource& line, int number);
  // The row of a value under the clips; false for a value that is not a number.
  bool RowOf(float value, int& row) const;
  void FillMarginScale(OscScale& scale) const;
};
