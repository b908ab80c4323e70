// The live set of the frame commands' owners. The frame calls the analysis entries only while the
// controller exists, and the views' while their windows exist; the status panel's entries do
// nothing while the panel has no import manager.
#include "app/frame_command_owners.h"

#include "realtime/engine/real_data_file.h"

#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_query.h"
#include "app/info_panel.h"
#include "app/vtr_frame.h"
#include "issuedata/call_dlg.h"
#include "issuedata/data_menu_editors.h"
#include "issuedata/data_menu_jobs.h"
#include "issuedata/engine/issue_table.h"
#include "journal/asset_wnd.h"
#include "journal/engine/deal_book.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/issue_list_wnd.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/market_overview_wnd.h"
#include "realtime/verar_eduvi_wnd.h"

namespace {

class LiveCommandOwners final : public FrameCommandOwners {
 public:
  void ReadStates(FrameCommandInputs* in) override {
    if (g_pAssetView != nullptr) {
      in->journalRecords = g_pAssetView->TradeRecordCount();
      in->journalListMode = g_pAssetView->GetListMode();
    }
    if (g_pBDAMgr == nullptr) return;
    in->paintView = g_pBDAMgr->PaintViewOn() != FALSE;
    in->highLowColor = g_pBDAMgr->HighLowColorOn() != FALSE;
    in->infoWindow = g_pBDAMgr->ToggleInfoWindow(FALSE, FALSE) != FALSE;
    in->conditionWindow = g_pBDAMgr->ToggleConditionWindow(FALSE, FALSE) != FALSE;
  }

  void BoardSetCellSize(int size) override {
    if (g_pVerarEduviView != nullptr) g_pVerarEduviView->SetCellSize(size);
  }
  void BoardToggleVolumeTime() override { g_pVerarEduviView->ToggleVolumeTime(); }
  void BoardToggleChangeBase() override { g_pVerarEduviView->ToggleChangeBase(); }
  void BoardToggleSelect() override { g_pVerarEduviView->OnToggleSelect(); }
  void BoardNavKey(UINT id) override { g_pVerarEduviView->OnNavKey(id); }
  void ListEnsureVisible(UINT id) override { g_pIssueListView->EnsureVisible(id); }
  void ListToggleSelect() override { g_pIssueListView->OnToggleSelect(); }
  void ListOpenPortalPage(UINT id) override {
    CIssueListWnd& list = *g_pIssueListView;
    switch (id) {
      case 1063: list.OnOpenFundamentalPage(); break;
      case 1064: list.OnOpenIndependentPage(); break;
      case 1065: list.OnOpenConsolidatePage(); break;
      case 1066: list.OnOpenInterimPage(); break;
      default: break;
    }
  }
  void MarketPrint() override { g_pMarketView->OnPrint(); }

  void AnalysisCommand(UINT id) override {
    CBDAMgr& m = *g_pBDAMgr;
    switch (id) {
      case 1107: m.Print(); break;
      case 1166: m.TogglePaintView(); break;
      case 1167: m.ToggleInfoWindow(TRUE, TRUE); break;
      case 1168: m.ToggleConditionWindow(TRUE, TRUE); break;
      case 1169: m.ToggleHighLowColor(); break;
      case 1171: m.SaveQuery(); break;
      case 1172: m.OnCalculate(); break;
      case 1174: m.OnRanking(); break;
      case 1183: m.OnCsvExport(); break;
      case 1184: m.OnHighLow(); break;
      case 1185: m.OnListItems(); break;
      case 1187: m.OnNewQuery(); break;
      case 1188: m.OnOpenQuery(); break;
      case 1189: m.OnRunQuery(); break;
      case 1209: m.OnOptions(); break;
      case 1227: m.OnEditQuery(); break;
      default: break;
    }
  }
  int AnalysisSearch() override { return static_cast<int>(g_pBDAMgr->OnSearch()); }
  void AnalysisSetBarKind(int kind) override { g_pBDAMgr->SetBarKind(static_cast<SHORT>(kind)); }
  void AnalysisPostToggleMark() override { g_pBDAMgr->PostToggleMark(); }
  void AnalysisUndoSort() override { g_pBDAMgr->UndoSort(); }
  void AnalysisForwardNavKey(UINT id) override { g_pBDAMgr->ForwardNavKey(id); }
  // The lists' ｱﾗｰﾑ設定 action: the issue information and alarm dialog of the display list's
  // current issue, the row under the cursor of the board, the issue list and the analysis list.
  void AnalysisListIssueInfo() override {
    const LONG position = theIssueTable.CurrentGroupPos;
    if (position < 0 || position >= theIssueTable.CurrentGroupCount || CurrentGroupList[position] == nullptr) return;
    g_issueInfoDlg.ShowIssue(CurrentGroupList[position]->issueIndex);
  }
  int AnalysisLoadQuery(const char* path) override {
    if (g_pBDAMgr == nullptr || g_pBDAMgr->query == nullptr) return -1;
    const SHORT result = g_pBDAMgr->query->Load(path);
    if (result == 0) g_pBDAMgr->SetQueryInfo(&g_pBDAMgr->query->listItems);
    return result;
  }

  int JournalSelectedIssue() override { return g_pAssetView->CursorIssue(); }
  bool JournalKeyAction() override { return g_dealBook.keyAction != 0; }
  void JournalCommand(UINT id) override {
    CAssetWnd& a = *g_pAssetView;
    switch (id) {
      case 5201: a.OnNewFile(); break;
      case 5202: a.OnOpenFile(); break;
      case 5204: a.OnSaveAs(); break;
      case 5205: a.OnArrange(); break;
      case 5206: a.OnPrint(); break;
      case 5207: a.OnBookkeeping(); break;
      case 5208: a.OnDeleteRecord(); break;
      case 5209: a.OnUndoDelete(); break;
      case 5210: a.OnPassword(); break;
      case 5211: a.OnCommissionMaint(); break;
      case 5212: a.OnTaxRates(); break;
      case 5215: a.OnOptions(); break;
      case 5216: a.OnCsvExport(); break;
      default: break;
    }
  }
  void JournalSetListMode(int mode) override { g_pAssetView->SetListMode(static_cast<WORD>(mode), 1); }
  void JournalKeyCommand(UINT id) override { g_pAssetView->OnKeyCommand(id); }

  int IntradayOpenChart(CVtr_Frame& frame, int issue) override { return g_realDataFile.OpenChart(frame, issue); }
  void IntradayEditSettings() override { g_realDataFile.EditSettings(); }
  void IntradayCloseAllCharts() override { g_realDataFile.CloseAllCharts(); }

  void ImportCreateDailyData() override {
    if (g_pImportManager != nullptr) g_pImportManager->CreateDailyData();
  }
  void ImportStart() override {
    if (g_pImportManager != nullptr) g_pImportManager->StartImport();
  }
  void ImportRequestSave() override {
    if (g_pImportManager != nullptr) g_pImportManager->RequestSave();
  }
  int ImportCalcAnalysisData(DWORD date) override {
    return g_pImportManager != nullptr ? g_pImportManager->CalcAnalysisData(0, date, 0, 0) : 0;
  }

  void PastDataCommand(CVtr_Frame& frame, UINT id) override { frame.OnDownloadCommand(id); }
  void DataMenuCommand(CVtr_Frame& frame, UINT id, int issue) override {
    if (!RunEditorMenuCommand(frame, id, issue)) RunDataJobMenuCommand(&frame, id);
  }
  void RunBrandMaintenance(CVtr_Frame& frame) override { frame.RunBrandMaintenanceDialogs(); }
  int CallIssue(CVtr_Frame& frame, int mode) override {
    CCallDlg dialog(static_cast<BYTE>(mode), kCallSourceGroup, &frame);
    return dialog.GetSelected();
  }

  void StartReceive(CVtr_Frame& frame) override { frame.OnStartReceive(); }
  void StopReceive(CVtr_Frame& frame) override { frame.OnStopReceive(); }
  void ToggleReceive(CVtr_Frame& frame) override { frame.OnToggleReceive(); }
  void OpenSettingsSheet(CVtr_Frame& frame, int page) override { frame.OpenSettingsSheet(page); }
  void OpenSupportPage(UINT id) override {
    if (g_pInfoPanel != nullptr) g_pInfoPanel->OpenUrlInSolvik(id == 1243 ? kProductSupportUrl : kDataServiceSupportUrl);
  }
};

LiveCommandOwners g_liveOwners;
FrameCommandOwners* g_installedOwners = nullptr;

}  // namespace

FrameCommandOwners& CommandOwners() { return g_installedOwners != nullptr ? *g_installedOwners : g_liveOwners; }

void SetCommandOwners(FrameCommandOwners* owners) { g_installedOwners = owners; }
