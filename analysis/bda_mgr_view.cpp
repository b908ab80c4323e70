// The controller's side that needs the analysis view: its construction with the pane and the
// query, and the calculation run under the job dialog.
#include <cstdio>

#include "analysis/bda_calc_dlg.h"
#include "analysis/bda_frame_wnd.h"
#include "analysis/engine/bda_mgr.h"
#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

namespace {

constexpr const char* kCalcBoxCaption = "分析データの計算";

}  // namespace

// The delegated constructor runs first, so data and query can be handed to the new pane. The
// columns are set after LoadActiveQuery because they come from the loaded query's list items.
CBDAMgr::CBDAMgr(CWnd* frame, SHORT issueCount)
    : CBDAMgr(frame != nullptr ? frame->GetSafeHwnd() : 0, issueCount, SysEnv::Common::ActiveDat) {
  pane = new CBDAFrameWnd(data, query, frame);
  LoadActiveQuery();
  pane->SetQueryColumns(query->listItems);
  runStarted = 0;
  runFirst = 0;
  // Set after the load, so the active kind replaces whatever kind the query had.
  query->barKind = SysEnv::Common::ActiveDat;
  searchApplied = 0;
}

DWORD CBDAMgr::CalcAnalysisData(SHORT kind, DWORD date) {
  if (data == nullptr) {
    ShowDictionaryMessage();
    return 0;
  }
  // No date means the reference issue's bars could not be read: a run would compute nothing and
  // write an empty file over the last results.
  if (date == 0) {
    MessageBox(owner, "対象日の株価データが読み込めないため、計算できません。", kCalcBoxCaption, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  mStartBDAnalyze(kind, date);
  // Cleared before the dialog runs, so that the result below reflects a stop of this run and not
  // of an earlier one.
  runStopped = 0;
  INT_PTR ended;
  {
    // The inner block destroys the job dialog before the results are saved and a message box may
    // open.
    CDataJobDlg job(JOB_ANALYSIS, CalcCaption(kind), CWnd::FromHandle(owner));
    ended = job.DoModal();
  }
  // Saving does not depend on how the dialog ended, so a stopped run is written too.
  const WORD written = data->SaveAnaData(kind);
  if (pane != nullptr) pane->SetRowCount(theIssueTable.CurrentGroupCount);
  if (written != 0) {
    char text[128];
    std::snprintf(text, sizeof text, "分析データファイルの書き込みに失敗しました。\n\n< ｴﾗｰNo. %d >", written);
    MessageBox(owner, text, kCalcBoxCaption, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // Gives 0 only if the dialog ended with something other than 1 and runStopped is set. A result
  // of 2 with runStopped at 0 still counts as finished.
  return ended != 1 && runStopped ? 0 : 1;
}

void CBDAMgr::OnCalculate() {
  if (data == nullptr) {
    ShowDictionaryMessage();
    return;
  }
  CBDACalcDlg dialog(CWnd::FromHandle(owner));
  if (dialog.DoModal() != IDOK) return;
  if (CalcAnalysisData(dialog.m_kind, dialog.m_date) == 1) {
    query->barKind = dialog.m_kind;
    // Asks the owner window to switch to the calculated kind when another is active. Kind 1 posts
    // ID_BARS_DAY + 1. The command is posted, so this call does not wait for it.
    if (data->barKind >= 0 && data->barKind <= 2 && data->barKind != SysEnv::Common::ActiveDat) {
      PostMessage(owner, WM_COMMAND, ID_BARS_DAY + static_cast<WPARAM>(data->barKind), 0);
    }
    MessageBox(owner, "計算が終了しました。", kCalcBoxCaption, MB_OK);
  }
  RepaintPane();
}

// The steps are bits: 1 calculates, 2 searches, 4 paints high and low, 8 sorts. A value of 10
// therefore searches and sorts. The result comes from the calculation alone and is 1 without it.
DWORD CBDAMgr::RunQuery(DWORD steps, SHORT kind, DWORD date, DWORD showZeroHits) {
  DWORD result = 1;
  if (steps & 1) {
    // A failed calculation does not end the query; the later steps still run.
    result = CalcAnalysisData(kind, date);
  } else if (data != nullptr && data->barKind != kind) {
    LoadKind(kind);
  }
  // An unknown kind has no slot in the query's arrays, so its passes get this value-initialised
  // condition.
  static const BDACondition kNoCondition{};
  const bool known = kind >= 0 && kind <= 2;
  if (steps & 2) RunSearch(known ? &query->search[kind] : &kNoCondition, &query->listItems);
  if (steps & 4) PaintHighLow(query->rows, known ? &query->highLow[kind] : &kNoCondition, &query->listItems);
  if ((steps & 8) && data != nullptr && data->loaded) {
    data->SortRows(query->rankItem, query->rankOrder, 0);
    sortItem = static_cast<DWORD>(query->rankItem);
    sortOrder = query->rankOrder;
  }
  if (pane != nullptr) {
    pane->SetQueryColumns(query->listItems);
    pane->ReselectCurrentCell();
    pane->Repaint();
  }
  // The count is reported just when a search left no rows and the caller passed exactly 1.
  if ((steps & 2) && data != nullptr && data->loaded && theIssueTable.CurrentGroupCount == 0 && showZeroHits == 1) {
    ShowSearchCount();
  }
  return result;
}
