// CMarketOverviewWnd: the market overview (view F4). For fifteen universes of issues (all, five
// markets, nine code ranges) it shows how many issues are up, down, unchanged and not yet traded
// today, as small pies or bars in a four-by-four grid whose last cell is the legend (the list
// view), or one universe enlarged against both change bases. It recounts from the live issue
// entries on a timer of its own ("MktUpdateTime" seconds), takes its view choices from a popup
// menu (3901-3905) and prints on one page.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/afx/dc.h"
#include "platform/afx/wnd.h"
#include "realtime/engine/market_universe.h"
#include "realtime/market_chart_wnd.h"

// One universe and the cell it is drawn in.
struct MarketUniverse {
  MarketUniverseKey key;
  RECT cell;
};

// Drawing modes: 1 the screen (button-face backgrounds), 2 the printer (white charts, legends not
// filled, each universe against both change bases).
constexpr int kMarketScreen = 1;
constexpr int kMarketPrint = 2;

constexpr UINT kMarketTimer = 3468;

class CMarketOverviewWnd : public CWnd {
 public:
  static constexpr int kScreenCells = 16;
  static constexpr int kPrintCells = 32;

  // Creates the view as a visible child of the frame (the frame's layout places it) and starts it
  // in the list view.
  explicit CMarketOverviewWnd(CWnd* frame);
  ~CMarketOverviewWnd() override;

  // Counts one universe from the live quotes: 1 when any count is non-zero.
  int CountUniverse(MarketUniverseKey key, MarketCounts* counts, BYTE viewFlags) const;
  // One chart of one universe in its cell; label gets the issue count appended.
  void DrawUniverseChart(CDC* dc, CString label, const RECT& cell, MarketUniverseKey key, BYTE viewFlags, int mode,
                         int fontScale);
  void DrawAllUniverses(CDC* dc, const MarketUniverse* table, int count, BYTE viewFlags, int mode, int fontScale);
  // One universe against the previous close and today's open, side by side or stacked, with the
  // legend strip under them.
  void DrawEnlarged(CDC* dc, const RECT& rect, MarketUniverseKey key, int mode, bool stacked, int fontScale);
  void DrawLegend(CDC* dc, const RECT& cell, int mode);
  void DrawLegendStrip(CDC* dc, const RECT& strip, int mode);
  static void DrawSwatch(CDC* dc, const RECT& rect, COLORREF color);
  // Cells of equal size row by row over rect; nothing for a rect whose right and bottom are 0.
  static void LayoutCells(const RECT& rect, MarketUniverse* table, int cells, int columns);

  // Command 3905 and the frame's 1109: prints the current view.
  void OnPrint();
  // Prints one page of that view: 1 when printed; 0 when the dialog was cancelled or gave no
  // printer, and when the document could not be made (said in a box, nothing is printed).
  int Print(BYTE viewFlags, MarketUniverseKey key);
  // The font scale of the printed charts at a printer's and the screen's resolution: two thirds of
  // their ratio for the list's small cells, the ratio for the enlarged view.
  static int PrintFontScale(int printerDpi, int screenDpi, bool list);

  MarketUniverseKey EnlargedKey() const { return m_enlargedKey; }
  const MarketUniverse& Universe(int i) const { return m_universes[i]; }

 protected:
  DECLARE_MESSAGE_MAP()

  void OnPaint();
  void OnTimer(UINT_PTR id);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnDestroy();
  void OnToggleView();
  void OnToggleBase();
  void OnToggleChartKind();
  void OnToggleValueKind();

 private:
  void CopyColors();
  void StartTimer();
  // The list's charts (and the legend), or the enlarged universe over the client area.
  void DrawView(CDC* dc, bool legend);
  // From the list, the universe cell at the point enlarged (a point in no cell does nothing); from
  // the enlarged view, back to the list.
  void ToggleViewAt(CPoint point);
  // The screen's pixels per inch as the last paint measured them, or the screen's own before it.
  int ScreenDpi(CDC* screen) const;
  void PrintBody(CDC* printer, int screenDpi, bool portrait, BYTE viewFlags, MarketUniverseKey key);

  COLORREF m_colors[4] = {};  // up, down, unchanged, no trade
  MarketUniverseKey m_enlargedKey = 0;
  CMarketChartWnd m_chart;
  MarketUniverse m_universes[kScreenCells] = {};
  WORD m_universeCount = kMarketUniverseCount;
  CPoint m_rightClick;
  int m_logPixelsX = 0;
  int m_logPixelsY = 0;
};

extern CMarketOverviewWnd* g_pMarketView;
