// CKChartView: the child window that fills a chart frame below its button bar. It owns what one
// chart shows: the issue and its bar kind, the price series and the indicator block, its own
// copies of the screen and print settings and of the three period records, the trend lines of the
// shown issue, the layout and the pane objects. It reads an issue's bars, merges the day's live
// quote, recomputes the indicators, switches issue and bar kind, runs the settings commands and
// asks at closing which changed settings become the program's defaults.
#pragma once

#include <cstdint>

#include "chart/chart_layout.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/kchart_series.h"
#include "libs/pricebase/price_records.h"
#include "libs/slantbook/tline_records.h"
#include "platform/afx/gdi.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd.h"
#include "resources/chart_commands.h"
#include "settings/calc_period.h"

class CKChartPrice;
class CKChartVolume;
class CKChartScale;
class CKChartReadout;
class CKChartSpecial;
class CKListWnd;

// Bits of CKChartView::m_changed: what the user changed in this window.
constexpr WORD kChangedChartDisp = 0x01;
constexpr WORD kChangedChartPrint = 0x02;
constexpr WORD kChangedListDisp = 0x04;
constexpr WORD kChangedListPrint = 0x08;
constexpr WORD kChangedPeriodsDay = 0x10;
constexpr WORD kChangedPeriodsWeek = 0x20;
constexpr WORD kChangedPeriodsMonth = 0x40;

// Flags of ApplySettings.
constexpr std::uint8_t kApplyPanes = 0x1;       // the pane option words and the oscillator pane table
constexpr std::uint8_t kApplyIndicators = 0x2;  // the periods into the block, then the indicators

// The view's timer: every 5 ms, a cursor dragged at the plot's edge scrolls by a bar.
constexpr UINT_PTR kChartAutoScrollTimer = 1;

// Actions of MoveCursor, OnDateKey and OnPriceKey.
enum : WORD {
  kCursorToPointer = 0,
  kCursorPriceUp = 1,
  kCursorPriceDown = 2,
  kCursorBarLeft = 3,
  kCursorBarRight = 4,
  kCursorFirstBar = 5,
  kCursorNewestBar = 6,
};

// The trend-line file of the system folder.
extern const char* const kTLineFileName;  // "TLine.dat"

class CKChartView : public CWnd {
 public:
  // Loads nothing and creates nothing: the frame creates the window as its child.
  CKChartView();
  ~CKChartView() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // Called by the frame and the manager.
  // The new window's own copies of the program's screen and print settings and of the periods of
  // day, week and month.
  void TakeSettings(const ChartSettingsRec& screen, const ChartSettingsRec& print, const CalcPeriodRec& day,
                    const CalcPeriodRec& week, const CalcPeriodRec& month);
  // The bar kind the first load reads: 0 day, 1 week, 2 month.
  void SetBarKind(WORD kind) { m_layout.m_barKind = kind; }
  // The window's own values of "KChart\Disp": the divider ratio, the chart width and the cursors.
  void SetDisplayValues(std::int32_t ratio, std::uint16_t widthSize, bool dateCursor, bool priceCursor);
  // A change of the maximised state moves the size grip: the next size lays the panes out again.
  void SetMaximised(bool maximised);
  // The issue at issueIndex of the table for the next load; false, with nothing changed, when the
  // table has none there.
  bool SetIssue(WORD issueIndex);
  // First load of the issue set: its bars and trend lines and the indicators, then the frame told
  // (1092) once. The panes are laid out once the window has its first place (LayOutOnce). 1 when
  // the chart can be shown, 0 after a read error (said unless the advance runs).
  DWORD LoadIssue();
  // Lays the panes out unless they already are at the client area's size.
  void LayOutOnce();
  // Shows another issue in the same window; always 1. A failed read leaves no bars and says why
  // after the redraw.
  DWORD ChangeIssue(SHORT issueIndex);
  // 1056 day, 1057 week, 1058 month; a failed read keeps the old kind.
  void ChangeBarKind(UINT command);
  // Redraw after a quote batch; reread 1 reads the price file again first.
  void RefreshRealtime(int reread);
  // The bars read again from the price file that an import or an editor wrote; a chart that
  // showed its newest bar shows the new newest one. A failed read keeps the bars and says why.
  void ReloadBars();
  // kApplyIndicators and / or kApplyPanes.
  void ApplySettings(std::uint8_t flags);
  // Recomputes the geometry, places the scroll bars and hands the panes their data.
  void Relayout();
  // How many times the panes were laid out.
  int LayoutCount() const { return m_layoutCount; }
  // The closing questions: the trend lines, then each changed group of settings.
  void ConfirmSaveSettings();

  // The trend-line file. SaveTLines with quiet 0 asks first and writes only on Yes (nothing when
  // the lines are unchanged); both return 0 or the library's error, which they have said.
  int SaveTLines(WORD barKind, int quiet);
  int LoadTLines(WORD barKind);
  // 1 when the lines differ from the lines as loaded or saved.
  DWORD TLinesModified() const;

  // The price file of the bar kind into the series: 0, or the library's code (-32 for unusual
  // bars). A failed read empties the series.
  WORD ReadPriceData(WORD barKind);
  // Multiplies the prices (and divides the volumes) from the newest bar back by the running
  // rights-off factor.
  void AdjustForRights(float factor = 1.0f);
  // Merges the day's live quote into a daily series: 1 when the series changed.
  DWORD MergeRealtimeBar();
  // The frame's title: market short name, code, name.
  void SetTitle();
  // The automatic advance through the group: while it runs, read errors are not said.
  bool Advancing() const { return m_autoAdvance != 0; }
  void SetAdvancing(bool on) { m_autoAdvance = on ? 1 : 0; }
  // The day's live quote in daily charts (1314), a switch of the window's own screen settings;
  // turning it reads the bars again.
  bool UsesRealtimeData() const { return m_dispSettings.ChartUseRTDatFlg == 1; }
  void ToggleRealtimeData();
  // The data message of a failed read; nothing while the advance runs.
  void ShowDataError(int code);

  // Prints after the print dialog: one page of the shown issue, or with the layout's continuous
  // mark one page for each of count issues. 1 when the dialog was confirmed (a print that could
  // not be made is said), 0 when it was cancelled.
  DWORD Print(const WORD* issueIndexes, SHORT count);
  // Print with the continuous mark: one page for each of count issues.
  DWORD PrintContinuous(const WORD* issueIndexes, SHORT count);
  // One page, and the issue's line and the print time above its frame.
  void DrawPrintPage(CDC* dc, int pageWidth, int pageHeight);
  void DrawPrintHeader(CDC* dc, const RECT& frame);

  // The settings commands (1069, 1070) and the frame's print colours (1250); in list mode the
  // first and the last run the list's sheet.
  void OnDispSettings();
  void OnCalcPeriods();
  void OnPrintColors();

  // The list mode (chart_view_list.cpp). The hidden price list on the view's series, block and bar
  // kind, false when it cannot be made; its rebuild on the chart's print items with the cursor
  // bar's row; the switch between chart and list (the frame then sets its bar's states); the list
  // placed over the client area while it is shown.
  bool CreateList();
  void RefreshList();
  void ShowList(bool list);
  void PlaceList();

  // The cursors, keys and chart width (chart_view_keys.cpp). Each toggle flips the layout's flag,
  // repaints and returns the new state.
  DWORD ToggleDateCursor();
  DWORD TogglePriceCursor();
  // kCursorBarLeft, kCursorBarRight, kCursorFirstBar, kCursorNewestBar; shift: steps of 10.
  void OnDateKey(WORD action, int shift);
  // kCursorPriceUp, kCursorPriceDown; shift: steps of 10.
  void OnPriceKey(WORD action, int shift);
  // Chart width one size wider (up to 6) or narrower (down to 0).
  void StepChartSize(DWORD wider);
  // Moves the shown cursors: to the pointer (x, y) or by an action; scrolls when the date cursor
  // leaves the visible bars and shows its bar in the read-out.
  void MoveCursor(int x, int y, WORD action);
  // The value at the price cursor's position into the layout.
  void UpdatePriceCursor();

  // The trend-line commands (chart_view_tline_commands.cpp): drawing or selecting turns the editing
  // mode on; delete, paste and undo repaint the price pane when the table changed; a key (an arrow
  // or Delete) goes to the price pane. Each tells the frame (1092) to refresh its buttons.
  void OnTLineDraw();
  void OnTLineSelect();
  void OnTLineCopy();
  void OnTLinePaste();
  void OnTLineDelete();
  void OnTLineUndo();
  void OnTLineKey(UINT virtualKey);
  // 1 when the frame enables the trend-line command id (1380-1385).
  DWORD CanTLineCommand(UINT id) const;

  // The index of the period record of the shown bar kind.
  WORD BarKind() const { return m_layout.m_barKind; }
  CWnd* Frame() const { return GetParent(); }
  // Sends a WM_COMMAND notification to the frame.
  void NotifyFrame(UINT id);

  CKChartPrice* m_pPrice = nullptr;
  CKChartVolume* m_pVolume = nullptr;
  CKChartScale* m_pScale = nullptr;
  CKChartReadout* m_pReadout = nullptr;
  CKChartSpecial* m_pSpecial = nullptr;
  CKListWnd* m_pList = nullptr;
  WORD m_issueIndex = 0xFFFF;
  BrandId m_brand{};  // code, market and the zero byte, as the price library takes them
  KChartSeries m_series{};
  CKChartIndicators m_indicators{};
  CKChartLayout m_layout;
  CScrollBar m_hScroll;
  CScrollBar m_vScroll;
  WORD m_ratioMode = 1;
  ChartSettingsRec* m_pSettings = nullptr;  // the screen copy, or the print copy while printing
  ChartSettingsRec m_dispSettings{};
  ChartSettingsRec m_printSettings{};
  CalcPeriodRec* m_pPeriods = nullptr;  // the record of the shown bar kind
  CalcPeriodRec m_periods[3]{};         // day, week, month
  WORD m_changed = 0;
  DWORD m_autoAdvance = 0;
  char m_title[128] = {};
  char m_marketName[8] = {};
  CBitmap m_gripBitmap;
  DWORD m_listMode = 0;
  DWORD m_tlineEditMode = 0;
  KChartTLine m_tlines[kChartTLineCapacity]{};
  WORD m_tlineCount = 0;
  KChartTLine m_tlinesLoaded[kChartTLineCapacity]{};
  WORD m_tlineLoadedCount = 0;
  WORD m_lastReadResult = 0;
  std::int32_t m_resolution[4] = {};  // screen and printer pixels per inch while printing
  // The mouse (chart_view_mouse.cpp).
  DWORD m_dividerDrag = 0;          // 1 while the divider above the oscillators is dragged
  HCURSOR m_arrowCursor = nullptr;
  HCURSOR m_dividerCursor = nullptr;
  HCURSOR m_gripCursor = nullptr;
  std::int32_t m_dividerY = 0;      // the dragged divider's top
  std::int32_t m_dividerOffset = 0; // the pointer's y below the divider's top at the press
  DWORD m_cursorDrag = 0;           // 1 while the left button drags the date cursor
  std::int32_t m_lastX = 0;         // the pointer as last seen
  std::int32_t m_lastY = 0;
  DWORD m_priceLabelPending = 0;    // 1: a move computed the price cursor's value for the next paint
  std::int16_t m_prevCursorBar = -1;
  DWORD m_fastMove = 0;             // 1: the key move is the Shift one, in steps of 10
  DWORD m_gripPressed = 0;          // 1 while the size grip is pressed
  CSize m_laidOutSize{-1, -1};      // the client size of the last layout; -1: none since the load
  int m_layoutCount = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnBarKindCommand(UINT id);
  void OnChartWidthCommand(UINT id);
  void OnScaleCommand(UINT id);
  void OnToggleCommand(UINT id);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);

 private:
  // Divisor and volume factor of the shown issue's units; liveBar: the rule of the merged bar.
  void UnitsOf(LONG& divisor, float& volumeFactor, bool liveBar) const;
  // The date of today's live bar when one would be merged (daily bars, live data on, the issue
  // quoted), else 0.
  DWORD LiveBarDate() const;
  // True when date is a bar date of the series or the date of today's live bar.
  bool IsBarDate(DWORD date) const;
  // No lines, none as loaded.
  void ClearTLines();
  // Asks one closing question; Yes copies the window's values of that group into the program's.
  void AskToKeep(WORD bits, const char* item, const char* caption);
  // The list's sheets on its screen and print settings, and the list's part of a Yes.
  void OnListDispSettings();
  void OnListPrintColors();
  void KeepListSettings(WORD bits);

  // Input and painting helpers (chart_view_mouse.cpp, chart_view_menu.cpp, chart_view_paint.cpp).
  // 1267 to the frame while the advance runs.
  void StopAdvance();
  // The popup menu of a right-click at point (client coordinates).
  void ShowChartMenu(CPoint point);
  // Scrolls so the first visible bar becomes first; repaints what comes in.
  void ScrollToFirst(int first);
  // Scrolls, if need be, so the cursor bar is visible.
  void KeepCursorVisible();
  // The dragged divider's two XOR marker lines (a second call erases them).
  void DrawDividerMarks(CDC* dc) const;
  void DrawSizeGrip(CDC* dc);
};
