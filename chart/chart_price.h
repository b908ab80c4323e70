// CKChartPrice: the price pane of a chart. It keeps the pane's vertical scale and scroll state,
// converts between rows and prices and paints the price scale, its grid and the price charts the
// settings choose (Ichimoku, close averages, new-price bars, kagi, candles with change marks, the
// close line, the trend lines and the swing labels), in that order over each other. It also edits
// the view's trend lines: drawing a new one, picking, dragging an end or the whole line, copy,
// paste, delete, undo and moves by keys (chart_price_tline_edit.cpp).
//
// The view sets its data before any call; horizontal geometry (bars, plot, label strip, font,
// print scale) is the layout's. On screen the pane is painted through a memory bitmap and copied
// at once; on a printed page it is drawn directly, clipped to the pane.
#pragma once

#include <cstdint>
#include <optional>

#include "chart/chart_layout.h"
#include "chart/tline_edits.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "platform/afx/dc.h"

// Mode flags of SetMode.
constexpr std::uint16_t kPaneRecalcExtremes = 0x2;
constexpr std::uint16_t kPaneRecalcScale = 0x4;

// What the mouse does to the trend lines.
enum : std::uint16_t {
  kTLineNoDrag = 0,
  kTLineDrawing = 1,  // a new line from the anchor
  kTLineDragEnd = 2,  // one end of the selected line; the anchor is the fixed end
  kTLineMoving = 3,   // the whole selected line, by the pointer's way from the anchor
};

// HitTestTLine's answer when no line is under the point.
constexpr std::uint16_t kNoTLine = 0xFFFF;

class CWnd;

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
  // The trend lines, clipped to the bar places of the pane, and the selected line's end boxes.
  void DrawTLines(CDC* dc);

  // Trend-line editing. The view hands the pane its table (nullptr: no lines) and forwards the
  // mouse while its trend-line mode is on; window is the view, whose mouse the pane captures and
  // on which it draws the rubber band.
  void SetTLines(KChartTLine* lines, WORD* count) { m_tlTable = lines != nullptr && count != nullptr ? TLineTable{lines, count} : TLineTable{}; }
  // Forgets selection, drag, clipboard and undo (the view's lines were read anew).
  void ResetTLineEditing();
  // Starts drawing a new line: the next press in the pane is its first end.
  void BeginNewLine(CWnd* window);
  // A press: 1 when a drag started, 0 when the press ended the editing (outside the pane while
  // drawing, or on no line).
  int OnTLineButtonDown(CWnd* window, int x, int y);
  void OnTLineMouseMove(CWnd* window, int x, int y);
  // The release that ends a drag: 1 when the pane must be redrawn.
  int OnTLineButtonUp(CWnd* window, int x, int y);
  void CopyTLine();
  // Each 1 when the table changed.
  int PasteTLine();
  int DeleteTLine();
  int UndoTLine();
  // Arrow keys move the selected line by a bar or a few yen, Delete deletes it; 1 when the key was
  // the editor's (a move refused at an end of the series included).
  int MoveTLineByKey(UINT virtualKey);
  // The line under a point, or kNoTLine; part 1 or 2 when the point is on that end, else 0.
  std::uint16_t HitTestTLine(int x, int y, int& part) const;

  std::int16_t SelectedTLine() const { return m_tlSelected; }
  bool HasCopiedTLine() const { return m_tlClipboard.has_value(); }
  bool CanUndoTLine() const { return m_tlUndo.kind != kTLineUndoNone; }
  std::uint16_t TLineDragMode() const { return m_tlDragMode; }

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

  // Trend-line geometry (chart_price_tlines.cpp). A point of a line: the bar of its date and the
  // row of its price, in the view's pixels, unrounded rows kept so far-off ends keep the slope.
  struct TLinePoint {
    double x;
    double y;
  };
  // The first shown bar dated on or after date, -1 when none.
  int TLineBarOf(DWORD date) const;
  double TLineBarX(int bar) const;
  double TLineRow(LONG price) const;
  LONG TLinePriceAt(double row) const;
  // Where an end is drawn; false when its date has no bar.
  bool TLineEndPoint(DWORD date, LONG price, TLinePoint& p) const;
  bool TLineEnds(const KChartTLine& line, TLinePoint& p1, TLinePoint& p2) const;
  // The bar and price under a pixel, the bar held to the series; x and y move onto them.
  bool SnapTLinePoint(POINT& p, DWORD& date, LONG& price) const;
  // An end moved by dx bars and dy pixels, the bar held to the series.
  bool OffsetTLineEnd(DWORD& date, LONG& price, int dBars, int dy) const;
  // The pane right of the label strip, where lines are drawn and edited.
  RECT TLineArea() const;
  RECT TLineHandleBox(const TLinePoint& p) const;
  void InvalidateTLineHandles(CWnd* window, int index) const;
  // The rubber band of a drag, drawn and erased by XOR on the window.
  void DrawTLineBand(CWnd* window) const;

  TLineTable m_tlTable{};  // the view's lines; none while lines is null
  bool HasTLines() const { return m_tlTable.lines != nullptr; }
  std::int16_t m_tlSelected = -1;
  std::uint16_t m_tlDragMode = kTLineNoDrag;
  int m_tlDragPart = 0;          // the end dragged in kTLineDragEnd
  POINT m_tlAnchor{-1, -1};      // the press, or the fixed end while an end is dragged
  POINT m_tlLastEnd{-1, -1};     // the pointer of the rubber band drawn last
  std::optional<KChartTLine> m_tlClipboard;
  TLineUndo m_tlUndo;

  CKChartLayout* m_pLayout = nullptr;  // read only; its label font is selected into DCs
  const ChartSettingsRec* m_pSettings = nullptr;
  const KChartSeries* m_pSeries = nullptr;
  CKChartIndicators* m_pIndicators = nullptr;
  WORD m_issueIndex = 0xFFFF;
};
