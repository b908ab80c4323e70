// The intraday store. Until it is built it keeps no file: the header reads as present, so the
// store counts as usable and records nothing. Its settings ("ZChart") are loaded and saved with
// the profile.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/profile.h"
#include "platform/win/types.h"
#include "realtime/engine/real_tick.h"

class CRealFrm;

constexpr int kRealChartSlots = 10;

// The file operations live here; the chart-window operations (OpenChart, RefreshCharts,
// CloseAllCharts, EditSettings, RefindChartIssues) are defined with the windows, in realtime/.
class CRealDataFile {
 public:
  // 0 when the header file of the folder was read.
  int ReadHeaderFile(const char* folder, int issueCount);
  // 0 when the data file was created.
  int CreateDataFile(const char* folder, int issueCount);
  // Closes the open data file.
  void CloseDataFile();
  // Removes the data file of the folder.
  void DeleteDataFile(const char* folder);
  // Writes the header file; 0 when written.
  int WriteHeaderFile(const char* folder, int issueCount, int flags);
  // Records the issue's latest quote; 99 when nothing was recorded.
  int RecordTick(int issue);
  // Copies the issue's block into `block`: 0, else a file error code and `block` as it was.
  int ReadBlock(int issue, RealBlock& block);

  // Reloads and redraws every open chart of the issue.
  void RefreshCharts(int issue);
  // Finds again, after a dictionary change, the issue of every open intraday chart.
  void RefindChartIssues();
  // Opens the issue's chart or brings it to the front: 0; 1 not usable or nothing recorded; 3 no
  // free slot; 2 the chart cannot be drawn.
  int OpenChart(HWND caller, int issue);
  // Destroys every open chart.
  void CloseAllCharts();
  // Runs the settings dialog; OK stores its values.
  void EditSettings();
  // Frees a chart's slot (its window is going).
  void ReleaseChartSlot(int slot);

  DWORD m_bUsable = 0;         // 1 when the header was read or the data file created
  DWORD m_zarabaSave = 1;      // "ZarabaSave": 1 records intraday ticks
  DWORD m_bDeleteOnClose = 0;  // the data file is removed when the frame closes
  WORD m_frameSize = 1;        // "FrameSize": chart window size 0, 1 or 2
  WORD m_magnif = 0;           // "ZChartMagnif": 1 one day fills the chart, 0 two days
  WORD m_ratio = 0;            // "ZChartRatio": price scale 0 AUTO, 1 10 %, 2 5 %, 3 2.5 %, 4 1 %
  WORD m_color = 0;            // "ZChartColor": colour scheme 0-2
  WORD m_line = 0;             // "ZChartLine": 0 kagi, 1 line
  WORD m_point = 1;            // "ZChartPoint": a point at each record

  LONG m_nextChartX = 20;  // where the next chart window opens
  LONG m_nextChartY = 120;
  struct ChartSlot {
    DWORD inUse;
    CRealFrm* frame;
  };
  ChartSlot m_charts[kRealChartSlots]{};
};

extern CRealDataFile g_realDataFile;

// Reads the store's settings from section "ZChart"; a value out of its range takes its default.
void LoadIntradaySettings(const ApplicationProfile& profile);
// Writes them in the load's order.
void SaveIntradaySettings(ApplicationProfile& profile);
