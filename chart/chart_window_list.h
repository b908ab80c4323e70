// CChartWindowList: the stock-chart windows open at one time. It opens a chart for an issue in the
// first free of ten slots, closes them all, and redraws the charts of the issues a quote batch
// changed. It never deletes a frame: each frame clears its slot's flag when it is destroyed.
#pragma once

#include <cstdint>

#include "chart/engine/chart_settings.h"
#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/types.h"

class CKChartFrm;

inline constexpr int kChartSlots = 10;
inline constexpr int kChartPrintIssues = 20;

// OpenChart's results.
inline constexpr SHORT kChartOpened = 0;
inline constexpr SHORT kChartNoSlot = -15;
inline constexpr SHORT kChartNotShown = -16;

class CChartWindowList {
 public:
  CChartWindowList() = default;
  // Closes every open chart window.
  virtual ~CChartWindowList();
  CChartWindowList(const CChartWindowList&) = delete;
  CChartWindowList& operator=(const CChartWindowList&) = delete;

  // Opens a chart of the issue at issueIndex of IssueEntryTable: 0 when shown, -15 when no slot is
  // free (or no frame could be made), -16 when the issue could not be shown (the window is closed
  // again; the view has said why).
  SHORT OpenChart(WORD issueIndex);
  // Sends WM_CLOSE to every open chart window.
  void CloseAll();
  // Redraws the open charts of the batch's issues, but not those in trend-line edit mode.
  void RefreshByIssues(UpdatedIssueList list);
  // Every open chart reads its bars again (the price files were written under it).
  void ReloadAll();
  // The number of open chart windows, 0 to 10.
  DWORD CountOpen() const;
  // Prints the charts of the first count (at most 20) issues of printIssues, one page each, with
  // the print settings; nothing while a continuous print runs.
  void PrintCharts(SHORT count);

  CKChartFrm* frames[kChartSlots] = {};
  DWORD openFlags[kChartSlots] = {};
  std::int16_t openCounter = 0;
  CKChartFrm* printFrame = nullptr;
  DWORD printBusy = 0;
  std::int16_t printCounter = 0;  // the print frame's counter in place of openCounter
  WORD printIssues[kChartPrintIssues] = {};

 private:
  // A new chart's own copies of the program's settings: screen as given, print, and the periods.
  static void GiveSettings(CKChartFrm* frame, const ChartSettingsRec& screen);
};

extern CChartWindowList g_chartWindowList;
