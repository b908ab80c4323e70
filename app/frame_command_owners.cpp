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
#include "resources/frame_commands.h"

namespace {

// Holds no state of its own: each entry looks up the global owner when it is called and passes the
// command on, so one object serves for the whole run.
class LiveCommandOwners final : public FrameCommandOwners {
 public:
  void ReadStates(FrameCommandInputs* in) override {
    // Fields whose owner does not exist are left as the caller filled them, so the caller has to
    // give them sensible starting values.
    if (g_pAssetView != nullptr) {
      in->journalRecords = g_pAssetView->TradeRecordCount();
      in->journalListMode = g_pAssetView->GetListMode();
    }
    // Leaves the whole method, which works because the analysis states come last; the states of
    // another owner have to be read above this line.
    if (g_pBDAMgr == nullptr) return;
    in->paintView = g_pBDAMgr->PaintViewOn() != FALSE;
    in->highLowColor = g_pBDAMgr->HighLowColorOn() != FALSE;
    // With both arguments FALSE the call is used only for the state it returns; the menu commands
    // in AnalysisCommand pass TRUE for both.
    in->infoWindow = g_pBDAMgr->ToggleInfoWindow(FALSE, FALSE) != FALSE;
    in->conditionWindow = g_pBDAMgr->ToggleConditionWindow(FALSE, FALSE) != FALSE;
  }

  void BoardSetCellSize(int size) override {
    // Unlike the other board entries, this one accepts that there is no board window and then does
    // nothing.
    if (g_pVerarEduviView != nullptr) g_pVerarEduviView->SetCellSize(size);
  }
  void BoardToggleVolumeTime() override { g_pVerarEduviView->ToggleVolumeTime(); }
  void BoardToggleChangeBase() override { g_pVerarEduviView->ToggleChangeBase(); }
  void BoardToggleSelect() override { g_pVerarEduviView->OnToggleSelect(); }
  void BoardNavKey(UINT id) override { g_pVerarEduviView->OnNavKey(id); }
  void ListEnsureVisible(UINT id) override { g_pIssueListView->EnsureVisible(id); }
  void ListToggleSelect() override { g_pIssueListView->OnToggleSelect(); }
  void ListOpenPortalPage(UINT id) override {
    // Bound before the id is looked at, so the list window must exist even for an id that the
    // switch ignores.
    CIssueListWnd& list = *g_pIssueListView;
    switch (id) {
      case ID_FUNDAMENTAL_PAGE: list.OnOpenFundamentalPage(); break;
      case ID_INDEPENDENT_PAGE: list.OnOpenIndependentPage(); break;
      case ID_CONSOLIDATE_PAGE: list.OnOpenConsolidatePage(); break;
      case ID_INTERIM_PAGE: list.OnOpenInterimPage(); break;
      default: break;
    }
  }
  void MarketPrint() override { g_pMarketView->OnPrint(); }

  void AnalysisCommand(UINT id) override {
    // The controller is dereferenced for every id, known or not; the caller must have made sure
    // that it exists. An id with no case has no effect.
    CBDAMgr& m = *g_pBDAMgr;
    switch (id) {
      case ID_ANALYSIS_PRINT: m.Print(); break;
      case ID_ANALYSIS_PAINT_VIEW: m.TogglePaintView(); break;
      case ID_ANALYSIS_INFO_WINDOW: m.ToggleInfoWindow(TRUE, TRUE); break;
      case ID_ANALYSIS_CONDITION_WINDOW: m.ToggleConditionWindow(TRUE, TRUE); break;
      case ID_ANALYSIS_HIGH_LOW_COLOR: m.ToggleHighLowColor(); break;
      case ID_QUERY_SAVE: m.SaveQuery(); break;
      case ID_ANALYSIS_CALCULATE: m.OnCalculate(); break;
      case ID_ANALYSIS_RANKING: m.OnRanking(); break;
      case ID_ANALYSIS_CSV: m.OnCsvExport(); break;
      case ID_ANALYSIS_HIGH_LOW: m.OnHighLow(); break;
      case ID_ANALYSIS_LIST_ITEMS: m.OnListItems(); break;
      case ID_QUERY_NEW: m.OnNewQuery(); break;
      case ID_QUERY_OPEN: m.OnOpenQuery(); break;
      case ID_QUERY_RUN: m.OnRunQuery(); break;
      case ID_ANALYSIS_OPTIONS: m.OnOptions(); break;
      case ID_QUERY_EDIT: m.OnEditQuery(); break;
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
    // Position -1, a position equal to the count and an empty slot all end here without a dialog.
    // In a group of 5, positions 0 to 4 pass the range test.
    if (position < 0 || position >= theIssueTable.CurrentGroupCount || CurrentGroupList[position] == nullptr) return;
    // The dialog takes the issue's own index, not its place in the display list; the two numbers
    // differ as soon as the group is not the full list in its original order.
    g_issueInfoDlg.ShowIssue(CurrentGroupList[position]->issueIndex);
  }
  int AnalysisLoadQuery(const char* path) override {
    // Having no controller or no query reports -1, which the caller sees as a failed load, since
    // only 0 means loaded.
    if (g_pBDAMgr == nullptr || g_pBDAMgr->query == nullptr) return -1;
    const SHORT result = g_pBDAMgr->query->Load(path);
    // The item table is handed on only after a successful load. The pointer leads into the query
    // object itself, not to a copy, so the query stays the owner of the table.
    if (result == 0) g_pBDAMgr->SetQueryInfo(&g_pBDAMgr->query->listItems);
    return result;
  }

  int JournalSelectedIssue() override { return g_pAssetView->CursorIssue(); }
  bool JournalKeyAction() override { return g_dealBook.keyAction != 0; }
  void JournalCommand(UINT id) override {
    // As with the analysis commands, the window has to exist before the call, and an id without a
    // case is ignored.
    CAssetWnd& a = *g_pAssetView;
    switch (id) {
      case ID_JOURNAL_NEW: a.OnNewFile(); break;
      case ID_JOURNAL_OPEN: a.OnOpenFile(); break;
      case ID_JOURNAL_SAVE_AS: a.OnSaveAs(); break;
      case ID_JOURNAL_ARRANGE: a.OnArrange(); break;
      case ID_JOURNAL_PRINT: a.OnPrint(); break;
      case ID_JOURNAL_BOOKKEEPING: a.OnBookkeeping(); break;
      case ID_JOURNAL_DELETE_RECORD: a.OnDeleteRecord(); break;
      case ID_JOURNAL_UNDO_DELETE: a.OnUndoDelete(); break;
      case ID_JOURNAL_PASSWORD: a.OnPassword(); break;
      case ID_JOURNAL_COMMISSIONS: a.OnCommissionMaint(); break;
      case ID_JOURNAL_TAX_RATES: a.OnTaxRates(); break;
      case ID_JOURNAL_OPTIONS: a.OnOptions(); break;
      case ID_JOURNAL_CSV: a.OnCsvExport(); break;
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
    // Without an import manager the result is 0, so the caller does not take the calculation for
    // done; the date is the only argument that the frame supplies.
    return g_pImportManager != nullptr ? g_pImportManager->CalcAnalysisData(0, date, 0, 0) : 0;
  }

  void PastDataCommand(CVtr_Frame& frame, UINT id) override { frame.OnDownloadCommand(id); }
  void DataMenuCommand(CVtr_Frame& frame, UINT id, int issue) override {
    // The editors are offered the id first, and the data jobs get it only when
    // RunEditorMenuCommand returns false. The issue goes to the editors alone. Calling both
    // without the test could run two routines for one command.
    if (!RunEditorMenuCommand(frame, id, issue)) RunDataJobMenuCommand(&frame, id);
  }
  void RunBrandMaintenance(CVtr_Frame& frame) override { frame.RunBrandMaintenanceDialogs(); }
  int CallIssue(CVtr_Frame& frame, int mode) override {
    // The dialog object lives only for this call, with the frame passed to it; the chosen position
    // is taken out before it is destroyed.
    CCallDlg dialog(static_cast<BYTE>(mode), kCallSourceGroup, &frame);
    return dialog.GetSelected();
  }

  void StartReceive(CVtr_Frame& frame) override { frame.OnStartReceive(); }
  void StopReceive(CVtr_Frame& frame) override { frame.OnStopReceive(); }
  void ToggleReceive(CVtr_Frame& frame) override { frame.OnToggleReceive(); }
  void OpenSettingsSheet(CVtr_Frame& frame, int page) override { frame.OpenSettingsSheet(page); }
  void OpenSupportPage(UINT id) override {
    if (g_pInfoPanel == nullptr) return;
    // Only the product id is tested, so any other id opens the data service's page. Without the
    // info panel no page is opened.
    g_pInfoPanel->OpenUrlInSolvik(id == ID_PRODUCT_SUPPORT ? kProductSupportUrl : kDataServiceSupportUrl);
  }
};

LiveCommandOwners g_liveOwners;
// A plain pointer that owns nothing; null means that the live set is in use.
FrameCommandOwners* g_installedOwners = nullptr;

}  // namespace

// Chosen anew at every call, so an installed set takes effect from the next command. A reference
// kept from earlier would go on calling the previous set.
FrameCommandOwners& CommandOwners() { return g_installedOwners != nullptr ? *g_installedOwners : g_liveOwners; }

// The set is neither copied nor deleted here, so it must stay alive until another one or nullptr
// is installed.
void SetCommandOwners(FrameCommandOwners* owners) { g_installedOwners = owners; }
