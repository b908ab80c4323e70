// The intraday store. Until it is built it keeps no file: the header reads as present, so the
// store counts as usable and records nothing.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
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

  DWORD m_bUsable = 0;        // 1 when the header was read or the data file created
  DWORD m_bDeleteOnClose = 0; // the data file is removed when the frame closes
  DWORD m_zarabaSave = 1;     // "ZChart"/"ZarabaSave": 1 records intraday ticks
};

extern CRealDataFile g_realDataFile;
