// The one analysis controller (g_pBDAMgr): the analysis data, the current query and the passes
// the analysis commands run, used by the main frame, the job worker (op 112) and the automatic
// import. Its pane is the analysis view's window, driven through BDAPane, so the passes here stay
// free of window code; the commands that show dialogs, sheets and the job dialog are the window
// half of the class (analysis/bda_mgr_*.cpp).
#pragma once

#include <string>

#include "analysis/engine/bda_data.h"
#include "analysis/engine/bda_pane.h"
#include "analysis/engine/bda_query.h"
#include "platform/win/types.h"

class CWnd;

class CBDAMgr {
 public:
  // The query pointers to the global queries and their period records to the program's three;
  // the data object for the coded issues with the data of activeKind (with the dictionary
  // message when there are none). The job worker's analysis calculation runs AnalyzeIssues of
  // this controller while it exists.
  CBDAMgr(HWND owner, SHORT issueCount, SHORT activeKind);
  // The frame's controller: as above for the current bar kind, then its pane in the frame, the
  // query of "Common"/"ActiveQueryName" (else the basic query) and its columns.
  CBDAMgr(CWnd* frame, SHORT issueCount);
  ~CBDAMgr();
  CBDAMgr(const CBDAMgr&) = delete;
  CBDAMgr& operator=(const CBDAMgr&) = delete;

  // Deletes the data object and the pane, and clears the pointers.
  void Destroy();

  // The calculation run. mStartBDAnalyze prepares a run of every coded issue for a bar kind and
  // date: the number of issues, 0 without data object, for another kind or without issues.
  SHORT mStartBDAnalyze(SHORT kind, DWORD date);
  // The body of the calculation job: the number of entries computed, 0 when refused or stopped.
  SHORT AnalyzeIssues();
  // Runs the calculation job and writes the kind's analysis data file: 1 done, 0 stopped,
  // refused (no reference date) or the file not written (each with its message).
  DWORD CalcAnalysisData(SHORT kind, DWORD date);
  // The caption of the calculation job of a bar kind ("分析データの計算 <日足>").
  static const char* CalcCaption(SHORT kind);
  // 1 when the folder (ending in '/') holds a query file of that name, in any letter case, that
  // may be written over: read-only, hidden and other special files and folders are passed over.
  static DWORD QueryFileExists(const char* folder, const char* name);

  // Commands of the analysis menu (each shows its dialog or sheet on the owner).
  void OnCalculate();
  DWORD OnSearch();  // 1 when the search sheet ended with OK
  void OnRanking();
  void OnHighLow();
  void OnListItems();
  void OnCsvExport();
  void OnOptions();
  void Print();
  void ToggleHighLowColor();
  void TogglePaintView();
  BOOL ToggleInfoWindow(BOOL toggle, BOOL apply);
  BOOL ToggleConditionWindow(BOOL toggle, BOOL apply);
  // The flags the frame's update handlers read: the paint view and the high-and-low colouring.
  BOOL PaintViewOn() const { return pane != nullptr && pane->NarrowColumns(); }
  BOOL HighLowColorOn() const { return pane != nullptr && pane->highLowColor; }

  // The query commands and the close question. OnRunQuery returns the steps run (1 calculate,
  // 2 search, 4 high and low, 8 ranking), 0 when its dialog was cancelled.
  void OnNewQuery();
  void OnOpenQuery();
  DWORD OnRunQuery();
  void OnEditQuery();
  void SaveQuery();
  void OnClose();
  // Saves the basic query at once, and asks before another changed query is saved; a file this
  // version could not read whole is written only once the query was changed.
  void AskSaveQuery();
  // The query of "Common"/"ActiveQueryName", else the basic query; a file there that this version
  // cannot read as its own is told and kept.
  void LoadActiveQuery();
  // After the program's period records changed (the period sheet, or a chart window's periods
  // kept as the defaults).
  void OnCalcPeriodChanged();

  // A query run (also the automatic import's, with steps 31): step 1 calculates, 2 searches,
  // 4 colours the high and low areas, 8 ranks; the calculation's result, 1 when it did not run.
  DWORD RunQuery(DWORD steps, SHORT kind, DWORD date, DWORD showZeroHits);
  // The search pass on the display list, and the high-and-low pass with its colours.
  void RunSearch(const BDACondition* condition, const BDAListItems* table);
  void PaintHighLow(const BDAItemRow* rows, const BDACondition* condition, const BDAListItems* table);

  // The frame's services.
  void SetQueryInfo(const BDAListItems* table);
  void Refresh();
  void UndoSort();
  void ScrollToIssue(LONG row);
  void MoveWindow(const RECT& view, BOOL repaint);
  void ForwardNavKey(UINT id);
  void PostToggleMark();
  // The frame switched "Common"/"ActiveDat": the query takes it, with the kind's data file.
  void SetBarKind(SHORT activeKind);
  // After dictionary maintenance: one entry per coded issue again, with the data of activeKind.
  void OnDictionaryChanged(SHORT activeKind);
  // The pane's list window, null without pane.
  CWnd* ListWindow() { return pane != nullptr ? pane->ListWindow() : nullptr; }

  HWND owner = 0;
  CBDAData* data = nullptr;
  BDAPane* pane = nullptr;  // owned
  CBDAQuery* query = nullptr;
  CBDAQuery* newQuery = nullptr;
  DWORD searchApplied = 0;  // the display list holds a search result, not a group
  DWORD sortItem = 0;
  SHORT sortOrder = 0;
  DWORD runStarted = 0;
  SHORT runCount = 0;
  SHORT runFirst = 0;

 private:
  DWORD runStopped = 0;  // the last run was stopped from the job dialog

  // The box shown when the issue dictionary could not be read.
  void ShowDictionaryMessage() const;
  // A box captioned "分析", through the running job when there is one.
  int ShowBox(const char* text, UINT type) const;
  void RepaintPane();
  // Resets the data object and loads the analysis data file of a kind.
  void LoadKind(SHORT kind);
  // The box "検索銘柄数%d" with the display count.
  void ShowSearchCount() const;
  // The query commands' boxes: on the owner, without a caption.
  int OwnerBox(const char* text, UINT type) const;
  CWnd* OwnerWindow() const;
  // True, after the box, while a stock chart window is open (the query cannot change then).
  bool ChartsOpen() const;
  void ShowSaveError(const CBDAQuery& saved, SHORT result) const;
  // After a Load of path with that result: a file of another version (16), or one with blocks
  // this version passes over, is told in a box and a copy kept beside it; the file itself is
  // then not written over unasked. True when it was told.
  bool TellUnreadQuery(const std::string& path, SHORT loaded);

  std::string keptQueryPath_;  // the file told of, as the disk spells it
};

// The one controller while the analysis view exists.
extern CBDAMgr* g_pBDAMgr;
