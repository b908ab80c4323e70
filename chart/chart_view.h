// CKChartView: the child window that fills a chart frame below its button bar. It owns what one
// chart shows: the issue and its bar kind, the price series and the indicator block, its own
// copies of the screen and print settings and of the three period records, the trend lines of the
// shown issue, the layout and the pane objects. It reads an issue's bars, merges the day's live
// quote, recomputes the indicators, switches issue and bar kind, runs the settings commands and
// asks at closing which changed settings become the program's defaults.
#pragma once

#include <cstdint>

#include "app/engine/calc_period.h"
#include "chart/chart_layout.h"
#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "chart/engine/kchart_series.h"
#include "libs/pricebase/price_records.h"
#include "libs/slantbook/tline_records.h"
#include "platform/afx/gdi.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/wnd.h"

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

// Commands the view sends its frame (WM_COMMAND).
constexpr UINT kChartNotifyTLines = 1092;    // after a price read and after trend-line edits
constexpr UINT kChartNotifyBarKind = 1120;   // after a bar-kind change
constexpr UINT kChartNotifyScale = 1121;     // after a scale-mode change
constexpr UINT kChartStopAdvance = 1267;     // any click or scroll while the advance runs

// Commands the view takes (from its popup menu or forwarded by the frame).
constexpr UINT kChartCmdDay = 1056;
constexpr UINT kChartCmdWeek = 1057;
constexpr UINT kChartCmdMonth = 1058;
constexpr UINT kChartCmdDispSettings = 1069;
constexpr UINT kChartCmdPeriods = 1070;

// The trend-line file of the system folder.
extern const char* const kTLineFileName;  // "TLine.dat"

class CKChartView : public CWnd {
 public:
  // Loads nothing and creates nothing: the frame creates the window as its child.
  CKChartView();
  ~CKChartView() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // Called by the frame and the manager.
  // First load of the issue the frame has set (m_issueIndex, m_brand): 1 when the chart can be
  // shown, 0 after a read error (said unless the advance runs).
  DWORD LoadIssue();
  // Shows another issue in the same window; always 1. A failed read leaves no bars and says why
  // after the redraw.
  DWORD ChangeIssue(SHORT issueIndex);
  // 1056 day, 1057 week, 1058 month; a failed read keeps the old kind.
  void ChangeBarKind(UINT command);
  // Redraw after a quote batch; reread 1 reads the price file again first.
  void RefreshRealtime(int reread);
  // kApplyIndicators and / or kApplyPanes.
  void ApplySettings(std::uint8_t flags);
  // Recomputes the geometry, places the scroll bars and hands the panes their data.
  void Relayout();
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
  // The data message of a failed read; nothing while the advance runs.
  void ShowDataError(int code);

  // The settings commands (1069, 1070) and the frame's print colours (1250 in chart mode).
  void OnDispSettings();
  void OnCalcPeriods();
  void OnPrintColors();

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

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnBarKindCommand(UINT id);
  void OnChartWidthCommand(UINT id);
  void OnScaleCommand(UINT id);
  void OnToggleCommand(UINT id);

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
};
