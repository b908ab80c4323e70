// The entries of other parts of the program that the main frame's commands call: the views, the
// analysis controller, the journal, the intraday store, the status panel, the data menu, the
// dictionary maintenance, the issue call and the reception. The frame resolves the issue and the
// view and calls one of these; the live set calls the owners, a test installs a set that records
// the calls.
#pragma once

#include "app/engine/frame_command_rules.h"
#include "platform/win/types.h"

class CVtr_Frame;

class FrameCommandOwners {
 public:
  virtual ~FrameCommandOwners() = default;

  // The owners' states that the enable and check rules read: journal records and list mode, the
  // analysis view's panes and colouring.
  virtual void ReadStates(FrameCommandInputs* in) = 0;

  // Stock board.
  virtual void BoardSetCellSize(int size) = 0;  // 0, 1, 2, or -1 from the board's font
  virtual void BoardToggleVolumeTime() = 0;
  virtual void BoardToggleChangeBase() = 0;
  virtual void BoardToggleSelect() = 0;
  virtual void BoardNavKey(UINT id) = 0;
  // Issue list.
  virtual void ListEnsureVisible(UINT id) = 0;
  virtual void ListToggleSelect() = 0;
  // The finance portal's page of the current issue: 1063 company, 1064 non-consolidated, 1065
  // consolidated, 1066 interim results.
  virtual void ListOpenPortalPage(UINT id) = 0;
  // Market overview.
  virtual void MarketPrint() = 0;

  // Analysis controller. AnalysisCommand runs the controller's command of a menu id (1107 print,
  // 1166-1169 the view's toggles, the query and list commands, 1183 CSV export).
  virtual void AnalysisCommand(UINT id) = 0;
  // The search (1173): non-zero when a search result is shown.
  virtual int AnalysisSearch() = 0;
  virtual void AnalysisSetBarKind(int kind) = 0;
  virtual void AnalysisPostToggleMark() = 0;
  virtual void AnalysisUndoSort() = 0;
  virtual void AnalysisForwardNavKey(UINT id) = 0;
  // The lists' issue-information action (ｱﾗｰﾑ設定) on the display list's current row.
  virtual void AnalysisListIssueInfo() = 0;
  // Loads a query file into the controller's query and hands its item table on: 0 when loaded.
  virtual int AnalysisLoadQuery(const char* path) = 0;

  // Journal (asset management).
  virtual int JournalSelectedIssue() = 0;  // the selected record's issue, -1 for none
  virtual bool JournalKeyAction() = 0;     // the "KeyAction" option: Enter books a record
  // The journal's command of a menu id 5201-5212, 5215, 5216.
  virtual void JournalCommand(UINT id) = 0;
  virtual void JournalSetListMode(int mode) = 0;
  virtual void JournalKeyCommand(UINT id) = 0;

  // Intraday store: OpenChart 0 opened, 1 no data, 3 no free chart, other failed.
  virtual int IntradayOpenChart(CVtr_Frame& frame, int issue) = 0;
  virtual void IntradayEditSettings() = 0;
  virtual void IntradayCloseAllCharts() = 0;

  // Status panel and import manager.
  virtual void ImportCreateDailyData() = 0;
  virtual void ImportStart() = 0;
  virtual void ImportRequestSave() = 0;
  // The analysis calculation of the newest daily bar's date, then the query: 1 when done.
  virtual int ImportCalcAnalysisData(DWORD date) = 0;

  // The real-time market's past-data and download commands 1117-1119 and 1130-1134.
  virtual void PastDataCommand(CVtr_Frame& frame, UINT id) = 0;
  // The data menu's routine of a command id (daily bulk, price, margin and dictionary data); issue
  // is the current issue for the editors.
  virtual void DataMenuCommand(CVtr_Frame& frame, UINT id, int issue) = 0;
  // The dictionary maintenance run (create, run, clean up, delete).
  virtual void RunBrandMaintenance(CVtr_Frame& frame) = 0;
  // The issue call on the current group: mode 0 by code, 1 by reading; the chosen position or -1.
  virtual int CallIssue(CVtr_Frame& frame, int mode) = 0;

  // Reception, the settings sheet and the support pages.
  virtual void StartReceive(CVtr_Frame& frame) = 0;
  virtual void StopReceive(CVtr_Frame& frame) = 0;
  virtual void ToggleReceive(CVtr_Frame& frame) = 0;
  virtual void OpenSettingsSheet(CVtr_Frame& frame, int page) = 0;
  virtual void OpenSupportPage(UINT id) = 0;  // 1243 the product's, 1244 the data service's
};

// The set the commands call: the installed one, else the live one.
FrameCommandOwners& CommandOwners();
// Installs a set (a test's); nullptr brings the live one back.
void SetCommandOwners(FrameCommandOwners* owners);
