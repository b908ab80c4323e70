// The asset window's file commands: new, open, save, the CSV export, and the save question.
#include <cstdio>
#include <cstring>
#include <string>

#include "journal/asset_wnd.h"
#include "journal/deal_csv_export.h"
#include "journal/deal_lists.h"
#include "journal/engine/deal_book.h"
#include "platform/afx/file_dialog.h"
#include "platform/win/user.h"

namespace {

constexpr DWORD kDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Runs a file dialog; the chosen path, empty when cancelled.
std::string ChooseFile(bool open, const char* defExt, const std::string& name, const char* filter, const char* title,
                       CWnd* parent) {
  CFileDialog dlg(open ? TRUE : FALSE, defExt, name.c_str(), kDialogFlags, filter, parent);
  if (title != nullptr) dlg.m_ofn.lpstrTitle = title;
  if (dlg.DoModal() != IDOK) return {};
  return dlg.GetPathName().GetString();
}

void SetPath(const std::string& path) {
  std::snprintf(g_dealBook.filePath, sizeof g_dealBook.filePath, "%s", path.c_str());
}

}  // namespace

bool CAssetWnd::AskToSave() {
  // The revaluation by the latest quotes marks the journal modified too: the question comes only
  // when the file would change.
  if (!g_dealBook.modified || g_dealBook.RecordCount() < 1 || !g_dealBook.SaveWouldChangeFile()) return false;
  if (ShowMessage(50) != IDYES) return false;
  OnSaveAs();
  return true;
}

void CAssetWnd::OnNewFile() {
  AskToSave();
  g_dealBook.ClearJournal();
  g_dealBook.SetNewFileName();
  g_dealBook.listMode = 0;
  g_dealBook.filterMask &= ~DealFilterBit::SingleList;
  ShowFreshList();
  g_dealBook.modified = false;
}

void CAssetWnd::OnOpenFile() {
  if (AskToSave()) ShowMessage(51);
  const std::string path =
      ChooseFile(true, "ddt", g_dealBook.filePath, "売買ﾃﾞｰﾀ(*.ddt)|*.ddt|Ver3.0売買ﾃﾞｰﾀ(*.dat)|*.dat||",
                 "資産管理－売買データの選択", this);
  if (path.empty()) return;
  if (g_dealBook.OpenTradeFile(path.c_str()) != 1) {
    ShowMessage(g_dealBook.lastError == CDealBook::kPasswordRefused ? 32 : 20);
    return;
  }
  SetPath(path);
  g_dealBook.listMode = 0;
  g_dealBook.filterMask &= ~DealFilterBit::SingleList;
  ShowFreshList();
  g_dealBook.modified = false;
}

bool CAssetWnd::OnSaveAs() {
  std::string name = g_dealBook.filePath;
  if (g_dealBook.IsOldFormat()) {
    // The older file's extension goes, so the dialog gives the name the current one.
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  }
  const std::string path =
      ChooseFile(false, "ddt", name, "売買ﾃﾞｰﾀ(*.ddt)|*.ddt||", "資産管理－売買データの保存", this);
  if (path.empty()) return false;
  if (g_dealBook.WriteTradeFile(path.c_str()) != 0) {
    ShowMessage(20);
    return false;
  }
  SetPath(path);
  if (m_list != nullptr) m_list->ScrollToEnd();
  Refresh();
  g_dealBook.modified = false;
  return true;
}

void CAssetWnd::OnCsvExport() { RunDealCsvExport(this); }
