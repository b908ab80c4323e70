// The controller's CSV export of the analysis list.
#include <cstdio>

#include "analysis/engine/bda_folders.h"
#include "analysis/engine/bda_mgr.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/wnd.h"
#include "platform/win/user.h"
#include "settings/sys_env.h"

void CBDAMgr::OnCsvExport() {
  if (data == nullptr) {
    ShowDictionaryMessage();
    return;
  }
  if (!data->loaded) return;
  static constexpr const char* kLetters[] = {"D", "W", "M"};
  const SHORT kind = SysEnv::Common::ActiveDat;
  char name[64];
  std::snprintf(name, sizeof name, "AD%u%s.csv", static_cast<unsigned>(data->analysisDate),
                kind >= 0 && kind <= 2 ? kLetters[kind] : "");
  CFileDialog dialog(FALSE, "csv", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "csvﾌｧｲﾙ(*.csv)|*.csv||",
                     CWnd::FromHandle(owner));
  // The list's data lies in the analysis folder: the export starts there, not in whatever folder
  // the program was started from.
  const std::string folder = AnalysisFolder();
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  const WORD result = data->WriteCsv(dialog.GetPathName().GetString(), kind, &query->listItems);
  if (result == 0) {
    MessageBox(owner, "csvファイルへの変換が終了しました。", "分析データ→csvファイル変換", MB_OK);
  } else if (result <= 5) {
    char text[128];
    std::snprintf(text, sizeof text, "エラーが発生したため、途中で変換を終了しました。\n\n< ｴﾗｰ No. %d >", result);
    MessageBox(owner, text, "分析データＣＳＶ変換", MB_OK);
  }
}
