// CRealView: the chart inside an intraday chart frame. It plots the block as last read
// into an off-screen bitmap (up to three days), shows the visible part with the price labels,
// the cursor's inverted line and its read-out, and scrolls across the days.
#pragma once

#include "platform/afx/gdi.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd.h"
#include "realtime/engine/real_chart_look.h"
#include "realtime/engine/real_chart_plot.h"

// The frame's tool bar above the view.
inline constexpr int kRealToolBarHeight = 30;
// The view's client height at a size: the read-out strip, the bitmap and the scroll bar.
int RealViewHeight(const RealChartGeometry& g);

class CRealView : public CWnd {
 public:
  // The visible child of the frame with its scroll bar; nothing plotted yet.
  BOOL Create(CWnd* frame);

  // Rebuilds the plot, the scale and the bitmap from the block and the settings: 0 done, 1 nothing
  // to plot (nothing drawn), 2 the bitmap cannot be made.
  int Layout();
  // The cursor commands: 1751 show or hide, 1752 and 1756 one record left and right, 1753 and
  // 1757 the first and the last record.
  void CursorCommand(UINT id);
  // Prints the whole chart on one page through the print dialog.
  void PrintChart();

  // The plot rectangle in the view's client area.
  CRect PlotRect() const;
  // The read-out of the cursor record at this size, empty when nothing is plotted.
  CString ReadOut() const;

  RealBlock m_block{};
  // The frame's look, copied before every layout.
  RealChartLook m_look;
  CString m_title;

  RealChartPlot m_plot;
  int m_cursor = 0;
  int m_prevCursor = 0;
  bool m_cursorShown = false;
  int m_scrollPos = 0;
  int m_scrollMax = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint();
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnLButtonDown(UINT flags, CPoint point);

 private:
  void MakeFonts();
  bool DrawBitmap();
  void SetScrollPosition(int position);
  // The cursor's line is XOR-drawn on the window; drawing it again erases it.
  void InvertCursorLine(CDC& dc);
  void PaintReadOut(CDC& dc);
  void PaintMargins(CDC& dc);
  void MoveCursorTo(int record);

  CScrollBar m_scrollBar;
  CBitmap m_bitmap;
  CFont m_font;       // the read-out
  CFont m_smallFont;  // the scale and time labels
  bool m_laidOut = false;
  WORD m_laidSize = 0;
  WORD m_laidOneDay = 0;
  int m_cursorLineX = -1;  // where the inverted line stands now, -1 for none
};
