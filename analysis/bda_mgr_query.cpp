// The query commands of the controller: editing, running, creating, opening and saving the
// current query, the changed calculation periods and the save question at close.
#include <cstdio>

#include "analysis/bda_q_file_dlg.h"
#include "analysis/bda_q_new_dlg.h"
#include "analysis/bda_q_run_dlg.h"
#include "analysis/engine/bda_folders.h"
#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_query_names.h"
#include "chart/chart_window_list.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/wnd.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/paths.h"
#include "platform/win/user.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

namespace {

constexpr char kQueryFilter[] = "ｸｴﾘｰﾌｧｲﾙ(*.sqi)|*.sqi||";
constexpr char kNotRunWarning[] = "現在設定されたクエリーを実行していないため、クエリーと分析結果が異なる可能性があります。";
constexpr char kChartOpen[] = "株価チャートが開いているため、クエリーを変更できません。";

// Serves as an index into the query's highLow, so a kind outside 0-2 falls back to 0.
SHORT ActiveKind() { return SysEnv::Common::ActiveDat >= 0 && SysEnv::Common::ActiveDat <= 2 ? SysEnv::Common::ActiveDat : 0; }

}  // namespace

int CBDAMgr::OwnerBox(const char* text, UINT type) const { return MessageBox(owner, text, "", type); }

CWnd* CBDAMgr::OwnerWindow() const { return CWnd::FromHandle(owner); }

// Shows the message itself, so a caller only has to return on true.
bool CBDAMgr::ChartsOpen() const {
  if (g_chartWindowList.CountOpen() == 0) return false;
  OwnerBox(kChartOpen, MB_OK);
  return true;
}

void CBDAMgr::ShowSaveError(const CBDAQuery& saved, SHORT result) const {
  char text[600];
  std::snprintf(text, sizeof text, "ファイルエラーが発生しました。\n\n%sファイルを保存できません。\n\n ｴﾗｰNo. %d", saved.path.c_str(),
                result);
  OwnerBox(text, MB_OK);
}

void CBDAMgr::OnEditQuery() {
  const WORD changed = query->EditSheet(OwnerWindow());
  if (changed == 0) return;
  SetQueryInfo(&query->listItems);
  PaintHighLow(query->rows, &query->highLow[ActiveKind()], &query->listItems);
  // Every result but 0 has updated the list's query information by now; 16 alone does so without
  // offering a run.
  if (changed != 16 && OwnerBox("分析クエリーが更新されました。\n\n分析クエリーを実行します。", MB_OKCANCEL) == IDOK) OnRunQuery();
}

// Returns the chosen steps as bits, or 0 when the dialog is cancelled; OnNewQuery clears the sort
// on 0.
DWORD CBDAMgr::OnRunQuery() {
  CBDAQRunDlg dialog(query, OwnerWindow());
  dialog.m_name = query->GetName().c_str();
  dialog.m_comment = query->comment.c_str();
  dialog.m_calc = 1;
  if (dialog.DoModal() != IDOK) {
    OwnerBox(kNotRunWarning, MB_OK);
    return 0;
  }
  // One bit for each step: calculation and ranking together give 1 + 8 = 9.
  const DWORD steps = (dialog.m_calc ? 1 : 0) | (dialog.m_search ? 2 : 0) | (dialog.m_highLow ? 4 : 0) | (dialog.m_rank ? 8 : 0);
  const SHORT kind = dialog.m_kindIndex >= 0 && dialog.m_kindIndex <= 2 ? static_cast<SHORT>(dialog.m_kindIndex) : query->barKind;
  RunQuery(steps, kind, static_cast<DWORD>(dialog.m_date), 1);
  query->barKind = kind;
  // Posted, not sent, so the frame switches its bars after this function has returned. The bar
  // commands must keep consecutive ids in the order of kinds 0-2.
  if (kind != SysEnv::Common::ActiveDat) PostMessage(owner, WM_COMMAND, ID_BARS_DAY + static_cast<WPARAM>(kind), 0);
  return steps;
}

void CBDAMgr::OnCalcPeriodChanged() {
  if (query->SyncPeriods() == 0) return;
  RepaintPane();
  // Set before the question, so that the new periods are still offered for saving when the run is
  // refused.
  query->modified = 1;
  if (OwnerBox("計算期間が変更されました。\n\n設定を有効にするためにクエリーを実行しますか？", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  // Sent, not posted, so the frame has handled the view command before the run dialog opens.
  SendMessage(owner, WM_COMMAND, ID_VIEW_ANALYSIS, 0);
  OnRunQuery();
}

void CBDAMgr::AskSaveQuery() {
  // There is nothing to do when the query is unmodified and its path, as spelt on disk, is the
  // kept one. An unmodified query at another path goes on, which matters only for the basic query:
  // that one is saved without a question.
  if (query->modified == 0 && !keptQueryPath_.empty() && SpeltOnDisk(query->path) == keptQueryPath_) return;
  if (query->GetName() == "基本クエリー") {
    const SHORT result = query->Save();
    if (result != 0) ShowSaveError(*query, result);
    return;
  }
  if (query->modified == 0) return;
  char text[400];
  std::snprintf(text, sizeof text, "分析クエリー \"%s\"の内容が変更されています。保存しますか？", query->GetName().c_str());
  if (OwnerBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES) SaveQuery();
}

void CBDAMgr::SaveQuery() {
  const std::string folder = AnalysisFolder();
  const std::string name = query->GetName();
  // A built-in name or a refused overwrite opens the dialog again; cancelling it leaves without
  // saving.
  for (;;) {
    CFileDialog dialog(FALSE, "sqi", name.c_str(), OFN_HIDEREADONLY | OFN_EXPLORER, kQueryFilter, OwnerWindow());
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK) return;
    const CString file = dialog.GetFileName();
    if (IsBuiltInQueryName(file.str())) {
      OwnerBox("設定されたクエリー名は「Brenlowクエリー」のひとつです。\n\nこのクエリー名で保存することはできません。\n\nクエリー名を変更してください。", MB_OK);
      continue;
    }
    // The folder the user chose, which need not be the analysis folder.
    const std::string chosenFolder = std::string(dialog.GetFolderPath()) + "/";
    // The dialog is opened without OFN_OVERWRITEPROMPT, so the overwrite question is asked here.
    if (QueryFileExists(chosenFolder.c_str(), file) != 0 &&
        OwnerBox("同名のファイルが存在します。上書きしますか？", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      continue;
    }
    query->path = dialog.GetPathName().str();
    const SHORT result = query->Save();
    if (result != 0) ShowSaveError(*query, result);
    return;
  }
}

void CBDAMgr::OnNewQuery() {
  if (ChartsOpen()) return;
  AskSaveQuery();
  // The new query is built in an object of its own, so cancelling the dialog leaves the current
  // query as it was.
  newQuery->path.clear();
  newQuery->barKind = SysEnv::Common::ActiveDat;
  newQuery->comment.clear();
  newQuery->Reset();
  CBDAQNewDlg dialog(newQuery, OwnerWindow());
  dialog.m_folder = AnalysisFolder().c_str();
  if (dialog.DoModal() != IDOK) return;
  newQuery->path = dialog.m_path.str();
  // A query that is not on disk is not offered as the current one.
  const SHORT saved = newQuery->Save();
  if (saved != 0) {
    ShowSaveError(*newQuery, saved);
  } else if (OwnerBox("このクエリーを現在のクエリーに設定しますか。", MB_YESNO | MB_ICONQUESTION) == IDYES && !ChartsOpen()) {
    // Reached only after a second look for open charts, made once the file is saved and the user
    // has agreed.
    query->Assign(*newQuery);
    query->modified = 0;  // it is the file just written
    SysEnv::Common::ActiveQueryName = query->path;
    if (OnRunQuery() == 0) {
      sortItem = 0;
      sortOrder = 0;
    }
  }
  RepaintPane();
}

void CBDAMgr::OnOpenQuery() {
  if (ChartsOpen()) return;
  // The string must outlive DoModal, since the dialog's structure holds only a pointer to its
  // characters.
  const std::string folder = AnalysisFolder();
  CBDAQFileDlg dialog(TRUE, "sqi", nullptr, OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING, kQueryFilter, OwnerWindow());
  dialog.m_pQuery = query;
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  dialog.m_ofn.lpstrTitle = "分析クエリー－ファイル選択";
  // Asked before a file is picked, because Load reads into the current query itself.
  AskSaveQuery();
  if (dialog.DoModal() != IDOK) return;
  const std::string path = dialog.GetPathName().str();
  const SHORT loaded = query->Load(path.c_str());
  if (loaded != 0) {
    // ActiveQueryName is set only further down, so a failed load does not change the remembered
    // query.
    OwnerBox("クエリーの読込に失敗しました。", MB_OK);
    return;
  }
  TellUnreadQuery(path, loaded);
  SysEnv::Common::ActiveQueryName = path;
  SetQueryInfo(&query->listItems);
  if (OwnerBox("分析クエリーが更新されました。\n\n読み込んだ分析クエリーを実行しますか？", MB_OKCANCEL) == IDOK) {
    OnRunQuery();
  } else {
    OwnerBox(kNotRunWarning, MB_OK);
  }
}

void CBDAMgr::OnClose() {
  // Saving can change the query's path, so the name to remember is taken afterwards.
  AskSaveQuery();
  if (SysEnv::Common::ActiveQueryName != query->path) SysEnv::Common::ActiveQueryName = query->path;
}
