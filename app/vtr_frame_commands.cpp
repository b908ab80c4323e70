// The main frame's commands: one table of every id that the menu, the keys and the bars send,
// each with its handler; the enable and check rules are FrameCommandUi's. A command whose rule is
// false is ignored when it comes from the menu or a key. Commands the frame does not take go on to
// the application object (the about box).
#include "analysis/engine/bda_mgr.h"
#include "app/frame_command_owners.h"
#include "app/vtr_frame.h"
#include "app/vtr_frame_command_handlers.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/start_mode.h"
#include "journal/asset_wnd.h"
#include "platform/afx/win_app.h"
#include "platform/win/user.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/market_overview_wnd.h"
#include "realtime/reception_state.h"
#include "resources/frame_commands.h"
#include "settings/calc_period.h"
#include "settings/settings_change.h"
#include "settings/sys_env.h"
#include "widgets/calc_period_sheet.h"

namespace {

using namespace frame_commands;
using Frame = CVtr_Frame;
using Handler = void (*)(Frame& f, UINT id);

FrameCommandOwners& Owners() { return CommandOwners(); }

// Takes an id without acting on it. Having a row in the table is enough for OnCmdMsg to return
// TRUE, so the command does not go on to the base class or the application.
void Nothing(Frame&, UINT) {}

// Answers the commands that are listed but not offered. RegisterGroup also ends up here, because
// it sends ID_GROUP_SAVE, the last id of a row that runs this handler.
void Notice(Frame& f, UINT) { f.MessageBox("本ソフトではこのメニューは利用できません。", kProductTitle, MB_OK); }

// The settings commands and the page of the system settings each opens.
struct SettingsPage {
  UINT id;
  // Page number handed to OpenSettingsSheet; the rows below use 0 to 9, each once.
  int page;
};
// The pages do not follow the order of the ids, so the pairs are written out instead of computed.
// A settings id routed to Settings but absent here would be taken and open nothing.
constexpr SettingsPage kSettingsPages[] = {
    {ID_SETTINGS_MARKETS, 4},    {ID_SETTINGS_TICKET, 1},     {ID_SETTINGS_AUTO, 2},       {ID_SETTINGS_BOARD, 5},
    {ID_SETTINGS_HOME_TRADE, 9}, {ID_SETTINGS_OVERVIEW, 6},   {ID_SETTINGS_FOLDERS, 0},    {ID_SETTINGS_OPERATION, 3},
    {ID_SETTINGS_ALARM_SORT, 7}, {ID_SETTINGS_MARGINS, 8},
};

void Settings(Frame& f, UINT id) {
  // Comes before the sheet opens, and for the folders page alone.
  if (id == ID_SETTINGS_FOLDERS) f.StartPelgrinIfMissing();
  // The loop does not stop at a match, so an id must stand in the table once; a second row for it
  // would open another sheet after the first.
  for (const SettingsPage& p : kSettingsPages) {
    if (p.id == id) Owners().OpenSettingsSheet(f, p.page);
  }
}

void StopReceive(Frame& f, UINT) { Owners().StopReceive(f); }
void StartReceive(Frame& f, UINT) { Owners().StartReceive(f); }
void ToggleReceive(Frame& f, UINT) { Owners().ToggleReceive(f); }

void ViewSwitch(Frame& f, UINT id) { f.OnViewCommand(id); }
void ToggleMark(Frame& f, UINT) { f.OnToggleMark(); }
void IssueInfo(Frame& f, UINT) { f.OnIssueInfo(); }
void OpenChart(Frame& f, UINT) { f.OnOpenChart(); }
void IntradayChart(Frame& f, UINT) { f.OnOpenIntradayChart(); }
void HomePage(Frame& f, UINT) { f.OnOpenHomePage(); }
void CloseAllCharts(Frame& f, UINT) { f.OnCloseAllCharts(); }
void ReloadCharts(Frame& f, UINT) { f.OnReloadCharts(); }
void ChartDispSettings(Frame& f, UINT) { f.OnChartDispSettings(); }
void ChartPrintSettings(Frame& f, UINT) { f.OnChartPrintSettings(); }
void PrintCharts(Frame& f, UINT) { f.OnPrintCharts(); }
void AlarmLog(Frame& f, UINT) { f.OnAlarmLog(); }
void BrandMaintenance(Frame& f, UINT) { f.OnBrandMaint(); }
void CallIssue(Frame& f, UINT id) { f.OnCallIssue(id); }

// Makes another bar kind current: the setting first, then the analysis, the layout and the buttons
// that depend on it.
void BarKind(Frame& f, UINT id) {
  // The kind is the distance from ID_BARS_DAY, so ID_BARS_DAY itself gives 0. The ids up to
  // ID_BARS_MONTH must keep their order and stay consecutive.
  const SHORT kind = static_cast<SHORT>(id - ID_BARS_DAY);
  // Stored even when there is no analysis manager. CommandInputs reads it for the menu state and
  // CalcPeriods hands it to its sheet.
  SysEnv::Common::ActiveDat = kind;
  if (g_pBDAMgr != nullptr) Owners().AnalysisSetBarKind(kind);
  f.ArrangeChildren();
  f.UpdateBarKindButtons();
  f.StartPelgrinIfMissing();
}

void CalcPeriods(Frame& f, UINT) {
  // The sheet gets pointers to the day, week and month periods and so works on the shared values
  // themselves. A result of 0 means no announcement goes out.
  if (RunCalcPeriodSheet(&g_calcPeriodDay, &g_calcPeriodWeek, &g_calcPeriodMonth, &f,
                         static_cast<std::uint16_t>(SysEnv::Common::ActiveDat)) != 0) {
    AnnounceSettingsChange(SettingsChange::kCalcPeriods);
  }
}

// Serves several rows of the table, so the id is passed on for the owner to tell them apart.
// Without an analysis manager the command is still taken, but nothing happens.
void Analysis(Frame&, UINT id) {
  if (g_pBDAMgr != nullptr) Owners().AnalysisCommand(id);
}

void AnalysisSearch(Frame& f, UINT) {
  if (g_pBDAMgr == nullptr) return;
  // A nonzero result refills the group selector; the child windows are arranged again whatever the
  // result.
  if (Owners().AnalysisSearch() != 0) f.FillGroupCombo();
  f.ArrangeChildren();
}

// Unlike Analysis, this arranges the child windows again once the command has returned.
void AnalysisCsv(Frame& f, UINT id) {
  if (g_pBDAMgr == nullptr) return;
  Owners().AnalysisCommand(id);
  f.ArrangeChildren();
}

// Both tests are needed: the flag tells that the asset view is the chosen one, the pointer that
// its window exists.
bool AssetShown(const Frame& f) { return (f.m_viewFlags & kViewAsset) && g_pAssetView != nullptr; }

// The journal's commands; those that change the records refresh the bar's buttons after.
void Journal(Frame& f, UINT id) {
  // Stands ahead of the view test, so bookkeeping does this even when the asset view is not shown.
  // EnterKey sends the same command.
  if (id == ID_JOURNAL_BOOKKEEPING) f.StartPelgrinIfMissing();
  if (!AssetShown(f)) return;
  // Arranging and deleting need at least one record; with none the command ends here without a
  // message.
  if ((id == ID_JOURNAL_ARRANGE || id == ID_JOURNAL_DELETE_RECORD) && f.CommandInputs().journalRecords == 0) return;
  Owners().JournalCommand(id);
  if (id == ID_JOURNAL_NEW || id == ID_JOURNAL_OPEN || id == ID_JOURNAL_BOOKKEEPING || id == ID_JOURNAL_DELETE_RECORD ||
      id == ID_JOURNAL_UNDO_DELETE) {
    f.UpdateViewBarItems();
  }
}

void JournalListMode(Frame& f, UINT id) {
  // The mode is the distance from ID_JOURNAL_OVERALL_LIST, which itself gives 0, so the list ids
  // must stay consecutive.
  if (AssetShown(f)) Owners().JournalSetListMode(static_cast<int>(id - ID_JOURNAL_OVERALL_LIST));
}

void MarketPrint(Frame& f, UINT) {
  if ((f.m_viewFlags & kViewMarket) && g_pMarketView != nullptr) Owners().MarketPrint();
}

// The overview's pie or bar, day-over-day base and percent or count toggles.
void MarketToggle(Frame&, UINT id) {
  // Indexed by the distance from ID_MARKET_CHART_KIND, so the order here must match the order of
  // the menu ids. A distance of 2, for example, picks ID_OVERVIEW_TOGGLE_VALUE_KIND.
  static constexpr UINT kOverviewCommands[] = {ID_OVERVIEW_TOGGLE_CHART_KIND, ID_OVERVIEW_TOGGLE_BASE,
                                               ID_OVERVIEW_TOGGLE_VALUE_KIND};
  // The index is not checked here; the bounds of the command's row in kCommands keep it inside the
  // array. The overview has command ids of its own, hence the translation.
  if (g_pMarketView != nullptr) g_pMarketView->SendMessage(WM_COMMAND, kOverviewCommands[id - ID_MARKET_CHART_KIND], 0);
}

void IntradaySettings(Frame& f, UINT) {
  f.StartPelgrinIfMissing();
  Owners().IntradayEditSettings();
}

void IntradayCloseAll(Frame&, UINT) { Owners().IntradayCloseAllCharts(); }

void CreateDailyData(Frame&, UINT) {
  if (g_pImportManager != nullptr) Owners().ImportCreateDailyData();
}

void StartImport(Frame&, UINT) {
  // Set before ImportStart, so that the mode is in place when the import begins.
  g_nStartMode = 4;
  if (g_pImportManager != nullptr) Owners().ImportStart();
}

void PastData(Frame& f, UINT id) { Owners().PastDataCommand(f, id); }

// The data menu's routines; those that change price data tell the frame (which reloads the open
// charts) first.
void DataMenu(Frame& f, UINT id) {
  if (id == ID_MARGIN_WEEKLY_VIEW) f.StartPelgrinIfMissing();
  // Relies on the price editor ids lying together from day to month; an unrelated id placed
  // between them would be treated as an editor.
  const bool priceEditor = id >= ID_EDIT_DAY_PRICES && id <= ID_EDIT_MONTH_PRICES;
  if (id == ID_DAILY_FILE_CONVERT || id == ID_PRICE_PERIOD_DELETE || priceEditor) SetChartNotifyWindow(f.m_hWnd);
  // Stays -1 for the routines that need no issue, and is passed on like that.
  int issue = -1;
  if (priceEditor || id == ID_EDIT_MARGIN) {
    issue = f.CommandIssue();
    // No message is needed here: in the asset view CommandIssue has already shown one, and
    // elsewhere the command ends silently.
    if (issue < 0) return;
  }
  Owners().DataMenuCommand(f, id, issue);
}

void Support(Frame&, UINT id) { Owners().OpenSupportPage(id); }

// A run of ids that share a handler, both ends included. A single command has the same id in first
// and last.
struct CommandRow {
  UINT first;
  UINT last;
  Handler run;
};

// FindCommand takes the first row that fits, so rows must not overlap. A row also claims each id
// that lies between its ends, so a new id given a value inside a run goes to that run's handler.
// Handlers that subtract a base id, such as BarKind and MarketToggle, depend on their row's bounds
// to keep the result in range.
const CommandRow kCommands[] = {
    {ID_MARKET_POPUP, ID_MARKET_POPUP, MarketPopup},
    {ID_BAR_KIND_POPUP, ID_BAR_KIND_POPUP, BarKindPopup},
    {ID_REFILL_GROUP_SELECTOR, ID_REFILL_GROUP_SELECTOR, RefillGroupSelector},
    {ID_TOGGLE_MARK, ID_TOGGLE_MARK, ToggleMark},
    {ID_FUNDAMENTAL_PAGE, ID_INTERIM_PAGE, PortalPage},
    {ID_BUILT_IN_QUERY1, ID_BUILT_IN_QUERY3, BuiltInQuery},
    {ID_RELOAD_CHARTS, ID_RELOAD_CHARTS, ReloadCharts},
    {ID_SETTINGS_MARKETS, ID_SETTINGS_MARKETS, Settings},
    {ID_STOP_RECEIVE, ID_STOP_RECEIVE, StopReceive},
    {ID_START_RECEIVE, ID_START_RECEIVE, StartReceive},
    {ID_GROUP_SELECT, ID_GROUP_SAVE, Notice},
    {ID_CLEAR_MARKS, ID_CLEAR_MARKS, ClearMarks},
    {ID_SAVE_DICTIONARY, ID_RESTORE_DICTIONARY, DataMenu},
    {ID_ANALYSIS_PRINT, ID_ANALYSIS_PRINT, Analysis},
    {ID_PRINT_CHARTS, ID_PRINT_CHARTS, PrintCharts},
    {ID_MARKET_PRINT, ID_MARKET_PRINT, MarketPrint},
    {ID_SETTINGS_TICKET, ID_SETTINGS_TICKET, Settings},
    {ID_TOGGLE_RECEIVE, ID_TOGGLE_RECEIVE, ToggleReceive},
    {ID_BRAND_MAINT, ID_BRAND_MAINT, BrandMaintenance},
    {ID_CREATE_DAILY_DATA, ID_CREATE_DAILY_DATA, CreateDailyData},
    {ID_START_IMPORT, ID_START_IMPORT, StartImport},
    {ID_GROUP_CREATE_EDIT, ID_GROUP_CREATE_EDIT, Notice},
    {ID_PAST_PRICES, ID_PAST_MARGIN, PastData},
    {ID_VIEW_ISSUE_LIST, ID_VIEW_ANALYSIS, ViewSwitch},
    {ID_VIEW_ASSET, ID_VIEW_ASSET, Notice},
    {ID_VIEW_MARKET, ID_VIEW_MARKET, ViewSwitch},
    {ID_BARS_DAY, ID_BARS_MONTH, BarKind},
    {ID_SAMPLE_DATA, ID_UPDATE_DICTIONARY, PastData},
    {ID_SETTINGS_AUTO, ID_SETTINGS_BOARD, Settings},
    {ID_BOARD_SIZE1, ID_BOARD_SIZE3, BoardCellSize},
    {ID_BOARD_VOLUME_TIME, ID_BOARD_CHANGE_BASE, BoardToggle},
    {ID_MANUAL_SORT, ID_MANUAL_SORT, ManualSort},
    {ID_AUTO_SORT, ID_AUTO_SORT, AutoSortSwitch},
    {ID_ALARM_SWITCH, ID_ALARM_SWITCH, AlarmSwitch},
    {ID_ALARM_LOG, ID_ALARM_LOG, AlarmLog},
    {ID_CLEAR_ALARMS, ID_CLEAR_ALARMS, ClearAlarms},
    {ID_SETTINGS_HOME_TRADE, ID_SETTINGS_OVERVIEW, Settings},
    {ID_MARKET_CHART_KIND, ID_MARKET_VALUE_KIND, MarketToggle},
    {ID_CHART_DISP_SETTINGS, ID_CHART_DISP_SETTINGS, ChartDispSettings},
    {ID_CHART_PRINT_SETTINGS, ID_CHART_PRINT_SETTINGS, ChartPrintSettings},
    {ID_INTRADAY_SETTINGS, ID_INTRADAY_SETTINGS, IntradaySettings},
    {ID_SETTINGS_FOLDERS, ID_SETTINGS_MARGINS, Settings},
    {ID_ISSUE_INFO, ID_ISSUE_INFO, IssueInfo},
    {ID_STOCK_CHART, ID_STOCK_CHART, OpenChart},
    {ID_INTRADAY_CHART, ID_INTRADAY_CHART, IntradayChart},
    {ID_HOME_PAGE, ID_HOME_PAGE, HomePage},
    {ID_CLOSE_ALL_CHARTS, ID_CLOSE_ALL_CHARTS, CloseAllCharts},
    {ID_CLOSE_ALL_INTRADAY, ID_CLOSE_ALL_INTRADAY, IntradayCloseAll},
    {ID_ANALYSIS_PAINT_VIEW, ID_ANALYSIS_HIGH_LOW_COLOR, Analysis},
    {ID_CALC_PERIODS, ID_CALC_PERIODS, CalcPeriods},
    {ID_QUERY_SAVE, ID_ANALYSIS_CALCULATE, Analysis},
    {ID_ANALYSIS_SEARCH, ID_ANALYSIS_SEARCH, AnalysisSearch},
    {ID_ANALYSIS_RANKING, ID_ANALYSIS_RANKING, Analysis},
    {ID_CALL_MARKET_T1, ID_CALL_MARKET_JQ, MarketCall},
    {ID_CALL_BY_CODE, ID_CALL_BY_READING, CallIssue},
    {ID_ANALYSIS_CSV, ID_ANALYSIS_CSV, AnalysisCsv},
    {ID_ANALYSIS_HIGH_LOW, ID_ANALYSIS_LIST_ITEMS, Analysis},
    {ID_QUERY_NEW, ID_QUERY_RUN, Analysis},
    {ID_DAILY_FILE_VIEW, ID_DAILY_FILE_VIEW, DataMenu},
    {ID_DAILY_FILE_CONVERT, ID_DAILY_FILE_DELETE, DataMenu},
    {ID_DAILY_FILE_CONVERT_NOTICE, ID_DAILY_FILE_CONVERT_NOTICE, Notice},
    {ID_EDIT_DAY_PRICES, ID_PRICE_PERIOD_DELETE, DataMenu},
    {ID_REGISTER_GROUP, ID_REGISTER_GROUP, RegisterGroup},
    {ID_ANALYSIS_OPTIONS, ID_ANALYSIS_OPTIONS, Analysis},
    {ID_MARGIN_WEEKLY_VIEW, ID_MARGIN_WEEKLY_VIEW, DataMenu},
    {ID_MARGIN_WEEKLY_CONVERT, ID_MARGIN_PERIOD_DELETE, DataMenu},
    {ID_MARGIN_RESERVED, ID_MARGIN_RESERVED, Nothing},
    {ID_ANALYSIS_UNDO_SORT, ID_ANALYSIS_UNDO_SORT, UndoSort},
    {ID_QUERY_EDIT, ID_QUERY_EDIT, Analysis},
    {ID_BOARD_UNDO_SORT, ID_BOARD_UNDO_SORT, UndoSort},
    {ID_PRODUCT_SUPPORT, ID_SERVICE_SUPPORT, Support},
    {ID_KEY_DOWN, ID_KEY_PAGE_UP, NavigationKey},
    {ID_KEY_ENTER, ID_KEY_ENTER, EnterKey},
    {ID_KEY_RIGHT, ID_KEY_UP, NavigationKey},
    {ID_KEY_SPACE, ID_KEY_SPACE, ToggleMark},
    {ID_ALARMS_AT_CURRENT, ID_ALARMS_AT_ZERO, AlarmLevels},
    {ID_INTRADAY_DELETE, ID_INTRADAY_DELETE, IntradayDeletion},
    {ID_END_RECEIVED_SAVE, ID_END_RECEIVED_SAVE, EndReceivedDataSave},
    {ID_CRC_CHECK, ID_CRC_CHECK, CrcCheck},
    {ID_BOARD_FONT, ID_BOARD_FONT, BoardFont},
    {ID_BOARD_NAME_WIDTH, ID_BOARD_NAME_WIDTH, BoardNameWidth},
    {ID_MARK_ALL, ID_MARK_ALL, MarkAll},
    {ID_JOURNAL_NEW, ID_JOURNAL_OPEN, Journal},
    {ID_JOURNAL_SAVE_AS, ID_JOURNAL_TAX_RATES, Journal},
    {ID_JOURNAL_OVERALL_LIST, ID_JOURNAL_ISSUE_LIST, JournalListMode},
    {ID_JOURNAL_OPTIONS, ID_JOURNAL_CSV, Journal},
};

// Returns null for an id that is in no row, which OnCmdMsg takes as a command for the base class
// or the application.
const CommandRow* FindCommand(UINT id) {
  for (const CommandRow& row : kCommands) {
    if (id >= row.first && id <= row.last) return &row;
  }
  return nullptr;
}

}  // namespace

// Collects the state that the enable and check rules depend on. It is built afresh on each call
// and nothing is cached, so a rule sees the settings as they are at that moment.
FrameCommandInputs CVtr_Frame::CommandInputs() const {
  FrameCommandInputs in;
  in.viewFlags = m_viewFlags;
  in.managedMarkets = theIssueTable.ManagedMarkets;
  in.activeDat = SysEnv::Common::ActiveDat;
  in.receiving = g_bReceiving != 0;
  // Only the value 1 counts as on, the same test that AutoSortSwitch uses.
  in.autoSort = SysEnv::RealSort::RSortAuto == 1;
  in.alarmCtrl = static_cast<DWORD>(SysEnv::Alarm::AlarmCtrl);
  // Without an import manager the state is 0, with no pipeline bit set.
  in.importPipeline = g_pImportManager != nullptr ? g_pImportManager->PipelineState() : 0;
  // The owners add what is not set above, such as journalRecords, which Journal and CommandIssue
  // read.
  CommandOwners().ReadStates(&in);
  return in;
}

// Handles two kinds of call for an id in the table: the question how its menu item or button
// should look, and the command itself. Other ids and other codes go to the base class, then to the
// application.
BOOL CVtr_Frame::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  const CommandRow* row = FindCommand(id);
  if (row != nullptr && code == CN_UPDATE_COMMAND_UI) {
    // The extra pointer is a CCmdUI only for this code, so the cast must stay inside this branch.
    auto* ui = static_cast<CCmdUI*>(extra);
    ui->m_handled = true;
    const CommandUiState state = FrameCommandUi(id, CommandInputs());
    ui->Enable(state.enabled);
    // kNoCheck marks a command without a check state; its item is left as it is.
    if (state.check != kNoCheck) ui->SetCheck(state.check);
    return TRUE;
  }
  // The enable rule is not tested again here. A command sent straight to the window runs whatever
  // its menu state, which is why handlers keep their own tests for null views and empty lists.
  if (row != nullptr && code == CN_COMMAND) {
    // handlerInfo only asks whether a handler exists.
    if (handlerInfo == nullptr) row->run(*this, id);
    return TRUE;
  }
  if (CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  // The application comes last; with no application object the command counts as not handled.
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo);
}
