// The main frame's close sequence, its placement at destruction and the end of the session.
#include <cstring>
#include <string>

#include "analysis/engine/bda_mgr.h"
#include "app/vtr_frame.h"
#include "chart/chart_window_list.h"
#include "platform/win/message_queue.h"
#include "platform/win/user.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/system_files.h"
#include "journal/asset_wnd.h"
#include "platform/win/window_records.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/reception_state.h"
#include "settings/deferred_settings_failures.h"
#include "settings/sys_env.h"

namespace {

// The question of a pending folder change; OK keeps the change.
bool ConfirmFolderChange(CWnd* owner, const char* intro, const char* current, const char* pending) {
  std::string text = std::string(intro) + current + "　　→　　" + pending + "\n\n記録先を変更しますか？";
  return owner->MessageBox(text.c_str(), nullptr, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

}  // namespace

void CVtr_Frame::OnClose() {
  g_bClosing = 1;
  if (!ConfirmCloseDuringImport()) {
    g_bClosing = 0;
    return;
  }
  // The charts ask which of their changed settings to keep before the profile is saved.
  g_chartWindowList.CloseAll();
  // The journal's save question and its dialog come while the main window stands.
  if (g_pAssetView != nullptr) g_pAssetView->OfferSaveAtClose();
  if (g_bReceiving) {
    OnStopReceive();
    UpdateReceiveButton();
    g_bReceiving = 0;
    g_nReceiveState = 2;
  }
  KillTimer(kSortTimer);
  KillTimer(kClockTimer);
  if (g_realDataFile.m_bUsable) {
    g_realDataFile.CloseDataFile();
    if (g_realDataFile.m_bDeleteOnClose) g_realDataFile.DeleteDataFile(theIssueTable.IntradayFolder);
    g_realDataFile.WriteHeaderFile(theIssueTable.IntradayFolder, theIssueTable.IssueCount, 0);
  }
  theIssueTable.SaveRealTimeDat();
  if (g_pBDAMgr != nullptr) g_pBDAMgr->OnClose();
  ConfirmFolderChanges();
  if (g_pNorrowLink != nullptr) g_pNorrowLink->Quit();
  if (HWND news = FindWindow(kNewsViewerClass, kNewsViewerTitle)) {
    ::PostMessage(news, 0x1700, 1, 0);
    ::PostMessage(news, WM_CLOSE, 0, 0);
  }
  for (const char* title : {kInfoViewerTitle, kSupportViewerTitle}) {
    if (HWND viewer = FindWindow(kInfoViewerClass, title)) ::PostMessage(viewer, WM_CLOSE, 0, 0);
  }
  CFrameWnd::OnClose();
}

BOOL CVtr_Frame::ConfirmCloseDuringImport() {
  if (g_pImportManager == nullptr) return TRUE;
  const DWORD running = g_pImportManager->PipelineState() & 3;
  if (running == 0) return TRUE;
  const char* kind = running == 3 ? "株価データ および 信用残データ" : running == 1 ? "株価データ" : "信用残データ";
  std::string text = std::string(kind) + "の取り込み中です。終了しますか？";
  return MessageBox(text.c_str(), nullptr, MB_YESNO) == IDYES;
}

void CVtr_Frame::ConfirmFolderChanges() {
  bool price = false;
  bool margin = false;
  if (std::strcmp(g_szPriceFolderNew, theIssueTable.PriceFolder) != 0) {
    price = ConfirmFolderChange(this, "株価データ記録先フォルダの設定が変更されています。\n\n",
                                theIssueTable.PriceFolder, g_szPriceFolderNew);
    if (!price) std::strcpy(g_szPriceFolderNew, theIssueTable.PriceFolder);
  }
  if (std::strcmp(g_szMarginFolderNew, theIssueTable.MarginFolder) != 0) {
    margin = ConfirmFolderChange(this, "信用残データ記録先フォルダの設定が変更されています。\n\n",
                                 theIssueTable.MarginFolder, g_szMarginFolderNew);
    if (!margin) std::strcpy(g_szMarginFolderNew, theIssueTable.MarginFolder);
  }
  if (price) CreatePriceFolderTreeAndCopy(g_szPriceFolderNew, theIssueTable.PriceFolder);
  if (margin) CreateMarginFolderTreeAndCopy(g_szMarginFolderNew, theIssueTable.MarginFolder);
}

void CVtr_Frame::OnDestroy() {
  // The children's settings failures wait for the frame's save, so that one box tells them all.
  DeferSettingsFailures();
  SaveWindowPlacement();
  // The windows the frame made for the alarms end with it; the dialog object stays for the run.
  CloseAlarmLog();
  g_issueInfoDlg.DestroyWindow();
  CFrameWnd::OnDestroy();
}

// The settings are saved once every child window has ended and before the application's end is
// posted: a box telling of a failed save could not show after that.
void CVtr_Frame::OnNcDestroy() {
  SaveSettings();
  CFrameWnd::OnNcDestroy();
}

BOOL CVtr_Frame::OnQueryEndSession() {
  if (g_pNorrowLink != nullptr) g_pNorrowLink->TerminateCompanion();
  return TRUE;
}
