// The analysis controller: the analysis data, the current query and the calculation run that the
// data job executes. The view, its panes and the commands with dialogs build on it.
#pragma once

#include "analysis/engine/bda_data.h"
#include "analysis/engine/bda_query.h"
#include "platform/win/types.h"

class CBDAFrameWnd;

class CBDAMgr {
 public:
  // The query pointers to the global queries and their period records to the program's three;
  // the data object for the coded issues (with the dictionary message when there are none).
  CBDAMgr(HWND owner, SHORT issueCount, SHORT activeKind);
  ~CBDAMgr();
  CBDAMgr(const CBDAMgr&) = delete;
  CBDAMgr& operator=(const CBDAMgr&) = delete;

  // Deletes the data object and clears the pointers.
  void Destroy();

  // Prepares a calculation run of every coded issue for a bar kind and date: the number of
  // issues the run will compute, 0 without data object, for another kind or without issues.
  SHORT mStartBDAnalyze(SHORT kind, DWORD date);
  // The body of the calculation job: the number of entries computed, 0 when refused or stopped.
  SHORT AnalyzeIssues();

  // The caption of the calculation job of a bar kind ("分析データの計算 <日足>").
  static const char* CalcCaption(SHORT kind);

  HWND owner = 0;
  CBDAData* data = nullptr;
  CBDAFrameWnd* pane = nullptr;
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
