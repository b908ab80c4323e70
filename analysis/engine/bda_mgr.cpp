/*
 * Runs the analysis passes over one data object and hands their results to the view's pane. A
 * calculation takes two calls: mStartBDAnalyze fixes the kind, date, periods and issue range, then
 * AnalyzeIssues, installed as the job's body, computes the entries. The search and the
 * high-and-low pass work on entries already loaded and leave the data alone when none are. The
 * data object and the pane can each be null, so they are tested before use.
 */
#include "analysis/engine/bda_mgr.h"

#include <cstdio>

#include "analysis/engine/bda_options.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "resources/frame_commands.h"

CBDAMgr* g_pBDAMgr = nullptr;

namespace {

constexpr const char* kCaption = "分析";
constexpr LONG kStatusTextLength = 64;

// Returns the program's own record, not a copy, so later changes to the periods are seen through
// the pointer. Null for a kind outside 0 to 2 is what makes mStartBDAnalyze refuse it.
CalcPeriodRec* GlobalPeriods(SHORT kind) {
  static CalcPeriodRec* const kRecords[] = {&g_calcPeriodDay, &g_calcPeriodWeek, &g_calcPeriodMonth};
  return kind >= 0 && kind <= 2 ? kRecords[kind] : nullptr;
}

}  // namespace

CBDAMgr::CBDAMgr(HWND ownerWindow, SHORT issueCount, SHORT activeKind) : owner(ownerWindow) {
  query = &g_BDAQuery;
  for (SHORT kind = 0; kind < 3; ++kind) query->globalPeriods[kind] = GlobalPeriods(kind);
  data = new CBDAData(issueCount, activeKind);
  if (issueCount == 0) ShowDictionaryMessage();
  newQuery = &g_BDANewQuery;
  // The lambda holds this object's address, so the hook must not outlive the controller; the
  // destructor clears it.
  g_analysisJobBody = [this] { return AnalyzeIssues(); };
  // The chart lists colour their values by the query's high-and-low areas.
  SetListHighLowLookup(BDAQueryHighLowColours);
}

CBDAMgr::~CBDAMgr() {
  Destroy();
  g_analysisJobBody = nullptr;
  SetListHighLowLookup(nullptr);
}

// The pointers are nulled after the deletes, so the destructor can call this again after an
// earlier explicit call.
void CBDAMgr::Destroy() {
  delete data;
  data = nullptr;
  delete pane;
  pane = nullptr;
  owner = 0;
  query = nullptr;
  newQuery = nullptr;
}

const char* CBDAMgr::CalcCaption(SHORT kind) {
  static constexpr const char* kCaptions[] = {"分析データの計算 <日足>", "分析データの計算 <週足>",
                                              "分析データの計算 <月足>"};
  return kind >= 0 && kind <= 2 ? kCaptions[kind] : "分析データの計算";
}

int CBDAMgr::ShowBox(const char* text, UINT type) const {
  if (g_pRunningDataJob != nullptr) return g_pRunningDataJob->ShowMessageBox(text, kCaption, type);
  return MessageBox(owner, text, kCaption, type);
}

void CBDAMgr::ShowDictionaryMessage() const {
  ShowBox("銘柄辞書ファイルの読み込みに失敗した為、分析できません。", MB_OK | MB_ICONEXCLAMATION);
}

void CBDAMgr::ShowSearchCount() const {
  char text[32];
  std::snprintf(text, sizeof text, "検索銘柄数%d", theIssueTable.CurrentGroupCount);
  ShowBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CBDAMgr::RepaintPane() {
  if (pane != nullptr) pane->Repaint();
}

// Needs a data object; SetBarKind tests for it before calling.
void CBDAMgr::LoadKind(SHORT kind) {
  data->ResetForRun();
  data->LoadAnaData(kind);
}

// Without issues it returns 0 after the kind, date and periods are already set, but it leaves
// runStarted alone, so no new run is prepared.
SHORT CBDAMgr::mStartBDAnalyze(SHORT kind, DWORD date) {
  if (data == nullptr) {
    ShowDictionaryMessage();
    return 0;
  }
  const CalcPeriodRec* periods = GlobalPeriods(kind);
  if (periods == nullptr) return 0;
  data->barKind = kind;
  data->analysisDate = date;
  data->SetCalcPeriods(periods);
  SHORT issues = theIssueTable.CodedIssueCount;
  if (issues <= 0) return 0;
  // The dictionary can hold more issues than the data object was made for: with 4000 coded issues
  // and a count of 3900, the run covers indexes 0 to 3899.
  if (issues > data->count) issues = data->count;
  runCount = issues;
  runFirst = 0;
  runStarted = 1;
  return issues;
}

SHORT CBDAMgr::AnalyzeIssues() {
  if (data == nullptr) {
    ShowDictionaryMessage();
    return 0;
  }
  // Only mStartBDAnalyze sets this flag, so a calculation that was not prepared is refused here.
  if (runStarted != 1) {
    ShowBox("内部エラー<CBDAMgr::mStartBDAnalyze関数の呼び出し失敗>", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // Cleared before the work starts, so each run needs its own mStartBDAnalyze, even after a stop
  // or an error.
  runStarted = 0;
  if (runCount <= 0) {
    ShowBox("内部エラー<分析対象銘柄数 = 0>", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  data->ResetForRun();
  // The job may be null; the run then goes through without progress, status text or a way to stop
  // it.
  RunningDataJob* job = g_pRunningDataJob;
  if (job != nullptr) job->SetProgressRange(runCount);
  const char* caption = CalcCaption(data->barKind);
  SHORT computed = 0;
  char status[kStatusTextLength];
  for (int i = runFirst; i < runFirst + runCount; ++i) {
    if (job != nullptr) {
      // An answer of 0 from ConfirmCancel ends the run; any other lets it go on with this same
      // issue. The index passed is that of the last issue done, -1 when the stop comes before the
      // first. A stopped run returns 0, not the partial count, and the entries computed so far are
      // not undone here.
      if (job->CancelRequested() && job->ConfirmCancel(caption, "計算", i - 1) == 0) {
        runStopped = 1;
        return 0;
      }
      status[0] = '\0';
      data->GetRowTitle(i, status, kStatusTextLength, 0);
      job->SetStatusText(status);
    }
    computed = static_cast<SHORT>(computed + data->CalcEntry(static_cast<SHORT>(i)));
  }
  return computed;
}

// When no data is loaded or Search returns a negative value, the pane's row count and
// searchApplied keep their earlier state. Otherwise the row count is set before the cell is
// reselected, since the display list may have changed length.
void CBDAMgr::RunSearch(const BDACondition* condition, const BDAListItems* table) {
  if (data == nullptr || !data->loaded || data->Search(condition, table, 1) < 0) return;
  if (pane != nullptr) {
    pane->SetRowCount(theIssueTable.CurrentGroupCount);
    pane->ReselectCurrentCell();
  }
  searchApplied = 1;
  // The display list is no longer a group: the frame refills its selector without a name.
  PostMessage(owner, WM_COMMAND, ID_REFILL_GROUP_SELECTOR, 0);
}

// The colour flag goes on even when no data is loaded, so that a later Refresh runs the pass
// again. Repainting is left to the caller.
void CBDAMgr::PaintHighLow(const BDAItemRow* rows, const BDACondition* condition, const BDAListItems* table) {
  if (pane != nullptr) pane->SetQueryColors(rows);
  if (data != nullptr && data->loaded) data->EvalRange(condition, table);
  if (pane != nullptr) pane->highLowColor = TRUE;
}

void CBDAMgr::ToggleHighLowColor() {
  if (pane == nullptr) return;
  if (pane->highLowColor) {
    if (data != nullptr) data->ClearHits();
    pane->highLowColor = FALSE;
  } else {
    // A kind outside 0 to 2 has no element in highLow, so a zeroed condition takes its place.
    static const BDACondition kNoCondition{};
    const SHORT kind = query->barKind;
    PaintHighLow(query->rows, kind >= 0 && kind <= 2 ? &query->highLow[kind] : &kNoCondition, &query->listItems);
  }
  pane->Repaint();
}

void CBDAMgr::TogglePaintView() {
  if (pane == nullptr) return;
  pane->ToggleNarrowColumns(TRUE);
  pane->Repaint();
}

BOOL CBDAMgr::ToggleInfoWindow(BOOL toggle, BOOL apply) {
  if (pane == nullptr) return FALSE;
  const BOOL shown = pane->ToggleInfoPane(toggle, apply);
  // The pane's answer is copied to the options, so the next save of the profile keeps the state
  // actually shown.
  g_BDAOptions.showInfo = shown ? 1 : 0;
  return shown;
}

BOOL CBDAMgr::ToggleConditionWindow(BOOL toggle, BOOL apply) {
  if (pane == nullptr) return FALSE;
  const BOOL shown = pane->ToggleConditionRows(toggle, apply);
  g_BDAOptions.showCond = shown ? 1 : 0;
  return shown;
}

void CBDAMgr::Print() {
  if (pane != nullptr) pane->Print();
}

void CBDAMgr::SetQueryInfo(const BDAListItems* table) {
  if (pane == nullptr) return;
  pane->SetQueryColumns(*table);
  pane->ReselectCurrentCell();
  pane->Repaint();
}

// Old hits are cleared before the high-and-low pass fills them again, and that pass runs only
// while colouring is on. The row count is set before scrolling, so the current position is applied
// to the new list.
void CBDAMgr::Refresh() {
  sortItem = 0;
  if (data != nullptr) data->ClearHits();
  if (pane != nullptr && pane->highLowColor) {
    static const BDACondition kNoCondition{};
    const SHORT kind = query->barKind;
    PaintHighLow(query->rows, kind >= 0 && kind <= 2 ? &query->highLow[kind] : &kNoCondition, &query->listItems);
  }
  if (data == nullptr || pane == nullptr) return;
  pane->SetRowCount(theIssueTable.CurrentGroupCount);
  pane->ScrollToRow(theIssueTable.CurrentGroupPos, FALSE);
  pane->RepaintInfo();
}

// No earlier order is kept: the sort is undone by selecting the current group again by name. The
// position is read after that, because the selection may change it.
void CBDAMgr::UndoSort() {
  g_issueGroupList.SelectGroup(theIssueTable.CurrentGroupName, 0);
  sortItem = 0;
  if (pane != nullptr) pane->ScrollToRow(theIssueTable.CurrentGroupPos, FALSE);
}

void CBDAMgr::ScrollToIssue(LONG row) {
  if (data == nullptr) {
    ShowDictionaryMessage();
    return;
  }
  if (pane != nullptr) pane->ScrollToRow(row, FALSE);
}

void CBDAMgr::MoveWindow(const RECT& view, BOOL repaint) {
  if (pane == nullptr) return;
  pane->Move(view, repaint);
  // A view with no width or height is still moved, but there is no row to bring into sight.
  if (view.right > view.left && view.bottom > view.top) pane->ScrollToRow(theIssueTable.CurrentGroupPos, TRUE);
}

void CBDAMgr::ForwardNavKey(UINT id) {
  if (pane != nullptr) pane->OnKeyCommand(id);
}

void CBDAMgr::PostToggleMark() {
  if (pane != nullptr) pane->PostToggleMark();
}

// The same kind again returns at once, without reloading its file. A new kind is stored in the
// query even when there is no data object to load it into.
void CBDAMgr::SetBarKind(SHORT activeKind) {
  if (query->barKind == activeKind) return;
  query->barKind = activeKind;
  if (data != nullptr) LoadKind(activeKind);
}

void CBDAMgr::OnDictionaryChanged(SHORT activeKind) {
  // The entries must match the changed dictionary before Refresh colours them and sets the row
  // count.
  if (data != nullptr) data->Reallocate(activeKind);
  Refresh();
}
