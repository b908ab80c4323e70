// The main frame's life: construction, window class, creation, the children and destruction.
#include "app/vtr_frame.h"

#include <vector>

#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_options.h"
#include "app/engine/program_profile.h"
#include "chart/engine/chart_profile.h"
#include "issuedata/engine/downloaded_files.h"
#include "issuedata/engine/ended_writers.h"
#include "issuedata/engine/center_current.h"
#include "issuedata/engine/dictionary_check.h"
#include "issuedata/engine/maint_change_log.h"
#include "app/frame_clock.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "libs/linkvault/linkvault.h"
#include "journal/asset_wnd.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/window_placement_text.h"
#include "realtime/alarm_log_dlg.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/issue_list_wnd.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/market_overview_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/engine/alarm_history.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/engine/realtime_profile.h"
#include "realtime/real_build_dialog.h"
#include "realtime/reception_state.h"
#include "realtime/verar_eduvi_wnd.h"
#include "resources/frame_commands.h"
#include "settings/deferred_settings_failures.h"
#include "settings/profile_settings.h"
#include "settings/settings_change.h"
#include "settings/sys_env.h"

const char* const kNewsViewerClass = "TPelgrin2";
const char* const kNewsViewerTitle = "Brenlow速報";
const char* const kInfoViewerClass = "TSolvik";
const char* const kInfoViewerTitle = "企業情報";
const char* const kSupportViewerTitle = "サポート情報";

namespace {

constexpr UINT kGripBitmapId = 1591;
constexpr UINT kMainIconId = 1000;

}  // namespace

BEGIN_MESSAGE_MAP(CVtr_Frame, CFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_MOVE()
ON_WM_PAINT()
ON_WM_ACTIVATE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_QUERYENDSESSION()
ON_WM_SYSCOMMAND()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
ON_WM_COPYDATA()
ON_CBN_SELENDOK(ID_GROUP_COMBO, OnGroupSelected)
ON_MESSAGE(WM_OPEN_ISSUE_VIEW, OnOpenIssueView)
ON_MESSAGE(WM_USER + 55, OnNothing)
ON_MESSAGE(WM_ALARM_NOTIFY, OnAlarmNotifyMessage)
ON_MESSAGE(WM_USER + 57, OnDictionaryChanged)
ON_MESSAGE(WM_USER + 58, OnSetGrade)
ON_MESSAGE(WM_USER + 60, OnArrangeRequest)
ON_MESSAGE(WM_SELECT_ISSUE_CODE, OnSelectIssueCode)
ON_MESSAGE(WM_USER + 64, OnRedrawIssue)
ON_MESSAGE(WM_ALARMLOG_CLOSED, OnAlarmLogClosed)
ON_MESSAGE(WM_USER + 256, OnImportReceived)
ON_MESSAGE(WM_SELECT_CURRENT_ISSUE, OnSelectCurrentIssue)
ON_MESSAGE(WM_NORROW_FAILED, OnNorrowFailed)
ON_MESSAGE(WM_NORROW_PROGRESS, OnNorrowProgress)
END_MESSAGE_MAP()

CVtr_Frame::CVtr_Frame() {
  // Sets the program folder before LoadSettings and the later steps that use theIssueTable's
  // folders.
  theIssueTable.InitProgramFolder();
  m_viewFlags = 0x433;
  g_bReceiving = 0;
  g_nReceiveState = 0;
  g_bCenterCurrent = 0;
  g_nQuoteBatchStart = 0;
  g_bLoggedInOnce = 0;
  // The objects behind these pointers are made only in CreateChildren. Until then null tells
  // callers such as StartDataImport that there is nothing to use, and the destructor may delete
  // them even if no window was ever created.
  g_pImportManager = nullptr;
  g_pVerarEduviView = nullptr;
  g_pIssueListView = nullptr;
  g_pBDAMgr = nullptr;
  g_pAssetView = nullptr;
  // Made before LoadSettings, which clears the link's log-in error when reception is enabled.
  g_pNorrowLink = new CNorrowLink;
  // These four hooks let other code reach the link without holding it. They look up g_pNorrowLink
  // at each call, so they must be cleared before the link is deleted, as the destructor does.
  g_requestIssuePastData = [] { g_pNorrowLink->RequestIssuePastData(); };
  g_requestBulkPastData = [](DWORD first, DWORD last) { g_pNorrowLink->RequestBulkPastData(first, last); };
  g_requestCompanionLoss = [] { return g_pNorrowLink->RequestCompanionLoss(); };
  g_requestArrivingBytes = [] { return g_pNorrowLink->ArrivingBytes(); };
  g_pAlarmLogWnd = nullptr;
  m_infoPanelWidth = 74;
  LoadSettings();
  // These bits are switched on whatever the profile held: a loaded 0x420 becomes 0x433.
  m_viewFlags |= 0x13;
  LKQ_SetDBFilePath(theIssueTable.SystemFolder);  // the issue home-page store
  // A maintenance that did not end is settled before its dictionary is read.
  m_maintRecovery = RecoverMaintenance(theIssueTable.SystemFolder);
  // Nothing that arrived for a download of the last run is still to be put in place.
  RemoveArrivedDownloads();
  // Writers killed before their commit (the last run's, its companion's) left temporaries that no
  // later write into their folders might remove.
  RemoveEndedWritersTemporaries();
  // No window exists yet, so the result is kept, and OnCreate shows the message for -1 or -5.
  m_dictionaryResult = static_cast<SHORT>(theIssueTable.LoadDictionary(theIssueTable.SystemFolder));
  theIssueTable.UpdateInverseColor();
  m_hArrowCursor = LoadStandardCursor(IDC_ARROW);
  m_hSizeCursor = LoadStandardCursor(IDC_SIZENWSE);
  m_gripBitmap.LoadBitmap(kGripBitmapId);
  // The alarm history lives for one run.
  DeleteFile(AlarmHistoryPath());
  g_issueGroupList.Enumerate();
}

CVtr_Frame::~CVtr_Frame() {
  // Saved first, while the views and the link still exist.
  SaveSettings();
  m_gripBitmap.DeleteObject();
  delete g_pImportManager;
  g_pImportManager = nullptr;
  delete g_pMarketView;
  g_pMarketView = nullptr;
  DeleteInfoPanel();
  delete g_pVerarEduviView;
  g_pVerarEduviView = nullptr;
  delete g_pIssueListView;
  g_pIssueListView = nullptr;
  // Ends the notices about changed periods before the object they are passed to goes away.
  UnsubscribeSettingsChange(m_periodsSubscription);
  delete g_pBDAMgr;
  g_pBDAMgr = nullptr;
  delete g_pAssetView;
  g_pAssetView = nullptr;
  DeleteBars();
  // The hooks go before the link, so none of them can be called with a deleted object behind it.
  g_requestIssuePastData = nullptr;
  g_requestBulkPastData = nullptr;
  g_requestCompanionLoss = nullptr;
  g_requestArrivingBytes = nullptr;
  delete g_pNorrowLink;
  g_pNorrowLink = nullptr;
}

void CVtr_Frame::LoadSettings() {
  CWinApp* app = AfxGetApp();
  // The board, intraday, chart, list and analysis sections join the profile's load and save.
  InstallRealtimeProfileSections();
  InstallChartProfileSections();
  InstallAnalysisProfileSections();
  // The sections above must be installed by now, since the load covers only those that have
  // joined. m_viewFlags goes in by address, so the stored value can replace the default 0x433.
  if (app != nullptr) LoadProfile(app->Profile(), &m_viewFlags);
  // An account to log in with: the link starts without a log-in error.
  if (g_bReceptionEnabled && g_pNorrowLink != nullptr) g_pNorrowLink->SetLoginError(0);
}

void CVtr_Frame::SaveSettings() {
  // Only the first call writes. The destructor always calls this, and does nothing more if the
  // settings were saved earlier.
  if (m_settingsSaved) return;
  m_settingsSaved = true;
  CWinApp* app = AfxGetApp();
  // Failures put off during the run are taken over here and handed to SaveProfile along with the
  // flags.
  const std::vector<SettingsFailure> earlier = TakeDeferredSettingsFailures();
  if (app != nullptr) SaveProfile(app->Profile(), m_viewFlags, earlier);
}

BOOL CVtr_Frame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  WNDCLASS wc{};
  // The class is registered only once; later calls find it and skip this block.
  if (!GetClassInfo(kMainWindowClass, &wc)) {
    // Starts from the framework's own frame class, so its window procedure and other fields are
    // kept and only those set below differ.
    GetClassInfo(kAfxFrameClass, &wc);
    wc.lpszClassName = kMainWindowClass;
    wc.hIcon = kMainIconId;
    wc.style |= CS_DBLCLKS | CS_PUBLISHED;  // the companion and a second copy find it
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    AfxRegisterClass(&wc);
  }
  cs.lpszClass = kMainWindowClass;
  // Takes away the maximise box and keeps the frame from painting over its child windows.
  cs.style = (cs.style & ~WS_MAXIMIZEBOX) | WS_CLIPCHILDREN;
  cs.x = 0;
  cs.y = 120;
  // A starting size only: OnCreate replaces it with the saved size or with 800 by 600.
  cs.cx = 1024;
  cs.cy = 648;
  return TRUE;
}

int CVtr_Frame::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 makes the window creation fail, so nothing below runs without a working frame.
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  EndLeftoverViewers();
  StartPelgrin();
  // The recovery ran in the constructor, before there was a window; its outcome is shown now,
  // ahead of the dictionary messages.
  ShowMaintRecovery(m_maintRecovery);
  ReportDamagedDictionaries();
  if (m_dictionaryResult == -1) {
    ShowMessage(221);
  } else if (m_dictionaryResult == -5) {
    ShowMessage(222);
  }
  // The index of the last run tells the store to open its data file rather than build a new one;
  // without an open data file nothing can be recorded.
  RealBuildDialog progress(this);
  // progress is a local object, so the data file's pointer to it is reset below before this
  // function ends.
  g_realDataFile.SetBuildProgress(&progress);
  const int header = g_realDataFile.ReadHeaderFile(theIssueTable.IntradayFolder, theIssueTable.IssueCount);
  // The flag has two roles. Here it tells CreateDataFile whether the header could be read; after
  // that call it says whether the data file is open. A good header followed by a failed open
  // therefore ends as not usable.
  g_realDataFile.m_bUsable = header == 0;
  const int created = g_realDataFile.CreateDataFile(theIssueTable.IntradayFolder, theIssueTable.IssueCount);
  g_realDataFile.m_bUsable = created == 0;
  g_realDataFile.SetBuildProgress(nullptr);
  if (!g_realDataFile.m_bUsable) ShowMessage(214);
  theIssueTable.LoadRealTimeDat();
  // Everything below that touches the bars, the analysis or the views relies on this call.
  CreateChildren();
  if (m_pMainBar != nullptr) SetupMainBar();
  if (m_pViewBar != nullptr) SetupViewBar();
  UpdateViewButtons();
  // Without any coded issue there is no group to select.
  if (theIssueTable.CodedIssueCount > 0) g_issueGroupList.SelectGroup(theIssueTable.CurrentGroupName, 0);
  if (g_pBDAMgr != nullptr) g_pBDAMgr->Refresh();
  // Intervals are in milliseconds: a tenth of a second, 5 seconds and 30 seconds. The ticks arrive
  // through the message loop, so the first one does not interrupt this function.
  SetTimer(kStartCompanionTimer, 100);
  SetTimer(kSortTimer, 5000);
  SetTimer(kClockTimer, 30000);
  m_tLastSort = SecondsSince1970();
  // A missing or damaged placement gives the default size.
  CRect rect(0, 0, 800, 600);
  const CString saved = AfxGetApp() != nullptr ? AfxGetApp()->GetProfileString("Common", "FrmRect", "") : CString();
  WINDOWPLACEMENT placement{};
  // Only the size is used: a saved rectangle from (100, 50) to (1100, 750) gives 1000 by 700, and
  // SWP_NOMOVE leaves the position alone.
  if (ParseWindowPlacementText(saved.GetString(), &placement)) rect = placement.rcNormalPosition;
  SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
  return 0;
}

void CVtr_Frame::CreateChildren() {
  CreateBars();
  g_pMarketView = new CMarketOverviewWnd(this);
  CreateInfoPanel();
  g_issueInfoDlg.Create(this);
  g_pVerarEduviView = new CVerarEduviWnd(this);
  g_pIssueListView = new CIssueListWnd(this);
  // Passes the number of issues that have a code: 4000 issues with 100 uncoded ones give 3900. The
  // result must fit a SHORT.
  g_pBDAMgr = new CBDAMgr(this, static_cast<SHORT>(theIssueTable.IssueCount - theIssueTable.UncodedIssueCount));
  // The analysis follows a change of the periods, made in the frame's sheet or kept from a chart.
  m_periodsSubscription = SubscribeSettingsChange(SettingsChange::kCalcPeriods, [] {
    // Tests the pointer at each notice, because the callback reads the global and captures
    // nothing.
    if (g_pBDAMgr != nullptr) g_pBDAMgr->OnCalcPeriodChanged();
  });
  g_pAssetView = new CAssetWnd(this);
  g_pImportManager = new CMaintInfoWnd(this);
  g_pImportManager->WatchForUnfinishedImport();
  // Comes last, when the views to be subscribed have been created.
  SubscribeQuoteViews();
}

void CVtr_Frame::StartDataImport() {
  // Does nothing before CreateChildren has made the import window. CTesvaneApp::InitInstance calls
  // this after LoadFrame, when it exists.
  if (g_pImportManager != nullptr) g_pImportManager->StartImport();
}
