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
#include "settings/calc_period.h"
#include "settings/settings_change.h"
#include "settings/sys_env.h"

namespace {

using namespace frame_commands;
using Frame = CVtr_Frame;
using Handler = void (*)(Frame& f, UINT id);

FrameCommandOwners& Owners() { return CommandOwners(); }

void Nothing(Frame&, UINT) {}

void Notice(Frame& f, UINT) { f.MessageBox("本ソフトではこのメニューは利用できません。", kProductTitle, MB_OK); }

// The settings commands and the page of the system settings each opens.
struct SettingsPage {
  UINT id;
  int page;
};
constexpr SettingsPage kSettingsPages[] = {{1092, 4}, {1110, 1}, {1135, 2}, {1136, 5}, {1147, 9},
                                           {1148, 6}, {1156, 0}, {1157, 3}, {1158, 7}, {1159, 8}};

void Settings(Frame& f, UINT id) {
  if (id == 1156) f.StartPelgrinIfMissing();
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

void BarKind(Frame& f, UINT id) {
  const SHORT kind = static_cast<SHORT>(id - 1126);
  SysEnv::Common::ActiveDat = kind;
  if (g_pBDAMgr != nullptr) Owners().AnalysisSetBarKind(kind);
  f.ArrangeChildren();
  f.UpdateBarKindButtons();
  f.StartPelgrinIfMissing();
}

void CalcPeriods(Frame& f, UINT) {
  if (CCalcPeriodSet().RunCalcPeriodSheet(&g_calcPeriodDay, &g_calcPeriodWeek, &g_calcPeriodMonth, &f,
                                          static_cast<std::uint16_t>(SysEnv::Common::ActiveDat)) != 0) {
    AnnounceSettingsChange(SettingsChange::kCalcPeriods);
  }
}

void Analysis(Frame&, UINT id) {
  if (g_pBDAMgr != nullptr) Owners().AnalysisCommand(id);
}

void AnalysisSearch(Frame& f, UINT) {
  if (g_pBDAMgr == nullptr) return;
  if (Owners().AnalysisSearch() != 0) f.FillGroupCombo();
  f.ArrangeChildren();
}

void AnalysisCsv(Frame& f, UINT id) {
  if (g_pBDAMgr == nullptr) return;
  Owners().AnalysisCommand(id);
  f.ArrangeChildren();
}

bool AssetShown(const Frame& f) { return (f.m_viewFlags & kViewAsset) && g_pAssetView != nullptr; }

// The journal's commands; those that change the records refresh the bar's buttons after.
void Journal(Frame& f, UINT id) {
  if (id == 5207) f.StartPelgrinIfMissing();
  if (!AssetShown(f)) return;
  if ((id == 5205 || id == 5208) && f.CommandInputs().journalRecords == 0) return;
  Owners().JournalCommand(id);
  if (id == 5201 || id == 5202 || id == 5207 || id == 5208 || id == 5209) f.UpdateViewBarItems();
}

void JournalListMode(Frame& f, UINT id) {
  if (AssetShown(f)) Owners().JournalSetListMode(static_cast<int>(id - 5213));
}

void MarketPrint(Frame& f, UINT) {
  if ((f.m_viewFlags & kViewMarket) && g_pMarketView != nullptr) Owners().MarketPrint();
}

// 1149, 1150, 1151: the overview's pie or bar, day-over-day base and percent or count toggles.
void MarketToggle(Frame&, UINT id) {
  static constexpr UINT kOverviewCommands[] = {3903, 3902, 3904};
  if (g_pMarketView != nullptr) g_pMarketView->SendMessage(WM_COMMAND, kOverviewCommands[id - 1149], 0);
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
  g_nStartMode = 4;
  if (g_pImportManager != nullptr) Owners().ImportStart();
}

void PastData(Frame& f, UINT id) { Owners().PastDataCommand(f, id); }

// The data menu's routines; those that change price data tell the frame (which reloads the open
// charts) first.
void DataMenu(Frame& f, UINT id) {
  if (id == 1210) f.StartPelgrinIfMissing();
  if (id == 1192 || id == 1207 || (id >= 1197 && id <= 1199)) SetChartNotifyWindow(f.m_hWnd);
  int issue = -1;
  if ((id >= 1197 && id <= 1199) || id == 1216) {
    issue = f.CommandIssue();
    if (issue < 0) return;
  }
  Owners().DataMenuCommand(f, id, issue);
}

void Support(Frame&, UINT id) { Owners().OpenSupportPage(id); }

struct CommandRow {
  UINT first;
  UINT last;
  Handler run;
};

const CommandRow kCommands[] = {
    {1050, 1050, MarketPopup},       {1051, 1051, BarKindPopup},     {1053, 1053, RefillGroupSelector},
    {1061, 1061, ToggleMark},        {1063, 1066, PortalPage},       {1081, 1083, BuiltInQuery},
    {1091, 1091, ReloadCharts},      {1092, 1092, Settings},         {1093, 1093, StopReceive},
    {1094, 1094, StartReceive},      {1101, 1103, Notice},           {1104, 1104, ClearMarks},
    {1105, 1106, DataMenu},          {1107, 1107, Analysis},         {1108, 1108, PrintCharts},
    {1109, 1109, MarketPrint},       {1110, 1110, Settings},         {1111, 1111, ToggleReceive},
    {1112, 1112, BrandMaintenance},  {1113, 1113, CreateDailyData},  {1114, 1114, StartImport},
    {1116, 1116, Notice},            {1117, 1119, PastData},         {1120, 1122, ViewSwitch},
    {1123, 1123, Notice},            {1124, 1124, ViewSwitch},       {1126, 1128, BarKind},
    {1130, 1134, PastData},          {1135, 1136, Settings},         {1137, 1139, BoardCellSize},
    {1140, 1141, BoardToggle},       {1142, 1142, ManualSort},       {1143, 1143, AutoSortSwitch},
    {1144, 1144, AlarmSwitch},       {1145, 1145, AlarmLog},         {1146, 1146, ClearAlarms},
    {1147, 1148, Settings},          {1149, 1151, MarketToggle},     {1153, 1153, ChartDispSettings},
    {1154, 1154, ChartPrintSettings}, {1155, 1155, IntradaySettings}, {1156, 1159, Settings},
    {1160, 1160, IssueInfo},         {1161, 1161, OpenChart},        {1162, 1162, IntradayChart},
    {1163, 1163, HomePage},          {1164, 1164, CloseAllCharts},   {1165, 1165, IntradayCloseAll},
    {1166, 1169, Analysis},          {1170, 1170, CalcPeriods},      {1171, 1172, Analysis},
    {1173, 1173, AnalysisSearch},    {1174, 1174, Analysis},         {1175, 1179, MarketCall},
    {1181, 1182, CallIssue},         {1183, 1183, AnalysisCsv},      {1184, 1185, Analysis},
    {1187, 1189, Analysis},          {1190, 1190, DataMenu},         {1192, 1195, DataMenu},
    {1196, 1196, Notice},            {1197, 1207, DataMenu},         {1208, 1208, RegisterGroup},
    {1209, 1209, Analysis},          {1210, 1210, DataMenu},         {1212, 1220, DataMenu},
    {1221, 1221, Nothing},           {1226, 1226, UndoSort},         {1227, 1227, Analysis},
    {1228, 1228, UndoSort},          {1243, 1244, Support},          {1700, 1703, NavigationKey},
    {1704, 1704, EnterKey},          {1705, 1706, NavigationKey},    {1707, 1707, ToggleMark},
    {1710, 1712, AlarmLevels},       {1715, 1715, IntradayDeletion}, {1716, 1716, EndReceivedDataSave},
    {1717, 1717, CrcCheck},          {1770, 1770, BoardFont},        {1771, 1771, BoardNameWidth},
    {1772, 1772, MarkAll},           {5201, 5202, Journal},          {5204, 5212, Journal},
    {5213, 5214, JournalListMode},   {5215, 5216, Journal},
};

const CommandRow* FindCommand(UINT id) {
  for (const CommandRow& row : kCommands) {
    if (id >= row.first && id <= row.last) return &row;
  }
  return nullptr;
}

}  // namespace

FrameCommandInputs CVtr_Frame::CommandInputs() const {
  FrameCommandInputs in;
  in.viewFlags = m_viewFlags;
  in.managedMarkets = theIssueTable.ManagedMarkets;
  in.activeDat = SysEnv::Common::ActiveDat;
  in.receiving = g_bReceiving != 0;
  in.autoSort = SysEnv::RealSort::RSortAuto == 1;
  in.alarmCtrl = static_cast<DWORD>(SysEnv::Alarm::AlarmCtrl);
  in.importPipeline = g_pImportManager != nullptr ? g_pImportManager->PipelineState() : 0;
  CommandOwners().ReadStates(&in);
  return in;
}

BOOL CVtr_Frame::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  const CommandRow* row = FindCommand(id);
  if (row != nullptr && code == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(extra);
    ui->m_handled = true;
    const CommandUiState state = FrameCommandUi(id, CommandInputs());
    ui->Enable(state.enabled);
    if (state.check != kNoCheck) ui->SetCheck(state.check);
    return TRUE;
  }
  if (row != nullptr && code == CN_COMMAND) {
    // handlerInfo only asks whether a handler exists.
    if (handlerInfo == nullptr) row->run(*this, id);
    return TRUE;
  }
  if (CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo);
}
