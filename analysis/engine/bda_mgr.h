// The one analysis controller (g_pBDAMgr): the analysis data, the current query and the
// calculation run that the data job executes (op 112), used by the main frame and the job worker.
// Its pane is a window of the analysis view, which the frame gives it; the controller only drives
// it through BDAPane, so this half stays free of window code. The commands with their dialogs and
// the list window come with the analysis view.
#pragma once

#include "analysis/engine/bda_data.h"
#include "analysis/engine/bda_query.h"
#include "platform/win/types.h"

class CWnd;

// The analysis view's pane as the controller drives it.
class BDAPane {
 public:
  virtual ~BDAPane() = default;
  // Moves the pane to the rectangle of its parent (an empty one hides it).
  virtual void Move(const RECT& rect, BOOL repaint) = 0;
  // The list window, which the frame's mouse wheel scrolls.
  virtual CWnd* ListWindow() = 0;
};

class CBDAMgr {
 public:
  // The query pointers to the global queries and their period records to the program's three;
  // the data object for the coded issues (with the dictionary message when there are none). The
  // job worker's analysis calculation runs AnalyzeIssues of this controller while it exists.
  CBDAMgr(HWND owner, SHORT issueCount, SHORT activeKind);
  ~CBDAMgr();
  CBDAMgr(const CBDAMgr&) = delete;
  CBDAMgr& operator=(const CBDAMgr&) = delete;

  // Deletes the data object and the pane, and clears the pointers.
  void Destroy();

  // The frame's services. Refresh and OnDictionaryChanged forget the ranking and the hits (the
  // list's rows follow with the list window); ScrollToIssue and OnClose come with the list window
  // and the query commands.
  void Refresh();
  void MoveWindow(const RECT& view, BOOL repaint);
  void OnClose() {}
  // After dictionary maintenance: one entry per coded issue again, with the data of activeKind.
  void OnDictionaryChanged(SHORT activeKind);
  void ScrollToIssue(int) {}
  // After the program's period records changed (the period sheet, or a chart window's periods
  // kept as the defaults); comes with the query commands.
  void OnCalcPeriodChanged() {}
  // The pane's list window, null without pane.
  CWnd* ListWindow() { return pane != nullptr ? pane->ListWindow() : nullptr; }

  // Prepares a calculation run of every coded issue for a bar kind and date: the number of
  // issues the run will compute, 0 without data object, for another kind or without issues.
  SHORT mStartBDAnalyze(SHORT kind, DWORD date);
  // The body of the calculation job: the number of entries computed, 0 when refused or stopped.
  SHORT AnalyzeIssues();

  // The caption of the calculation job of a bar kind ("分析データの計算 <日足>").
  static const char* CalcCaption(SHORT kind);

  HWND owner = 0;
  CBDAData* data = nullptr;
  BDAPane* pane = nullptr;  // owned
  CBDAQuery* query = nullptr;
  CBDAQuery* newQuery = nullptr;
  DWORD searchApplied = 0;
  DWORD sortItem = 0;
  SHORT sortOrder = 0;
  DWORD runStarted = 0;
  SHORT runCount = 0;
  SHORT runFirst = 0;

 private:
  // The box shown when the issue dictionary could not be read.
  void ShowDictionaryMessage() const;
  // A box captioned "分析", through the running job when there is one.
  int ShowBox(const char* text, UINT type) const;
};

// The one controller while the analysis view exists.
extern CBDAMgr* g_pBDAMgr;
