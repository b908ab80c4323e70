// The intraday store. Until it is built it keeps no file: the header reads as present, so the
// store counts as usable and records nothing. Its settings ("ZChart") are loaded and saved with
// the profile.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/profile.h"
#include "platform/win/types.h"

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
  // Repaints the open intraday charts of the issue.
  void RefreshCharts(int issue);
  // Finds again, after a dictionary change, the issue of every open intraday chart.
  void RefindChartIssues();

  DWORD m_bUsable = 0;         // 1 when the header was read or the data file created
  DWORD m_zarabaSave = 1;      // "ZarabaSave": 1 records intraday ticks
  DWORD m_bDeleteOnClose = 0;  // the data file is removed when the frame closes
  WORD m_frameSize = 1;        // "FrameSize": chart window size 0, 1 or 2
  WORD m_magnif = 0;           // "ZChartMagnif": 1 one day fills the chart, 0 two days
  WORD m_ratio = 0;            // "ZChartRatio": price scale 0 AUTO, 1 10 %, 2 5 %, 3 2.5 %, 4 1 %
  WORD m_color = 0;            // "ZChartColor": colour scheme 0-2
  WORD m_line = 0;             // "ZChartLine": 0 kagi, 1 line
  WORD m_point = 1;            // "ZChartPoint": a point at each record
};

extern CRealDataFile g_realDataFile;

// Reads the store's settings from section "ZChart"; a value out of its range takes its default.
void LoadIntradaySettings(const ApplicationProfile& profile);
// Writes them in the load's order.
void SaveIntradaySettings(ApplicationProfile& profile);
