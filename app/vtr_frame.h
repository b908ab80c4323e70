// The one main window of the program: two button bars, five exchangeable views of which one is
// shown, the info panel on the right and the status panel at the bottom. It creates the
// program-wide singletons, publishes each in its global pointer, lays them out, switches the shown
// view, runs the close sequence and keeps its placement in the settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/engine/frame_command_rules.h"
#include "platform/afx/controls.h"
#include "platform/afx/cursor.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/gdi.h"
#include "platform/win/process.h"
#include "protocol/messages.h"
#include "realtime/quote_reception.h"
#include "settings/closing_flag.h"
#include "settings/frame_messages.h"
#include "settings/product_title.h"

enum class MaintRecovery;

class CBitmapButtonBar;
struct COPYDATASTRUCT;

// The main window's class, by which other programs find it with its title (kProductTitle).
inline constexpr const char* kMainWindowClass = kTesvaneWindowClass;

// The bits of the shown view in CVtr_Frame::m_viewFlags (the second byte).
constexpr DWORD kViewIssueList = 0x100;
constexpr DWORD kViewAnalysis = 0x200;
constexpr DWORD kViewBoard = 0x400;
constexpr DWORD kViewMarket = 0x800;
constexpr DWORD kViewAsset = 0x1000;
constexpr DWORD kViewBits = 0xFF00;

// The frame's own timers; ids 6 and 7 are its reception's (ReceptionTimer).
enum FrameTimer : UINT {
  kClockTimer = 1,           // every 30 s: the automatic import and the 08:30 start
  kSortTimer = 2,            // every 5 s: the automatic board sort
  kStartCompanionTimer = 3,  // starts or finds the companion
  kLoginTimer = 4,           // logs in through it
  kStartReceptionTimer = 5,  // starts reception once logged in
  kRestartTimer = 8,         // every 60 s of reception: a restart, the watchdog kept
  kLoginAnswerTimer = 9,     // while a log-in's answer is awaited: whether it still is
};

// The sibling viewers, found by class and title.
extern const char* const kNewsViewerClass;   // "TPelgrin2"
extern const char* const kNewsViewerTitle;   // "Brenlow速報"
extern const char* const kInfoViewerClass;   // "TSolvik"
extern const char* const kInfoViewerTitle;   // "企業情報"
extern const char* const kSupportViewerTitle;  // "サポート情報"

class CVtr_Frame : public CFrameWnd, private ReceptionHost {
 public:
  // Loads the settings and the issue dictionary and builds the link to the companion; the window
  // itself comes from LoadFrame(1000).
  CVtr_Frame();
  // Saves the settings and deletes every child object the frame made.
  ~CVtr_Frame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Commands the frame does not take go on to the application object (the about box).
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

  // Lays out every child in the client area, the shown view included.
  void ArrangeChildren();
  // Mode 1: the standard placement below y = 108 over the work area; mode 0: the window as it is,
  // moved down to y = 108 when it lies above.
  void ApplyWindowPlacement(int mode);
  // Writes "Common"/"FrmRect", "FrmShowCmd" and "FrmFlgs".
  void SaveWindowPlacement();
  // Asks the import manager to start saving received data; nothing without one.
  void StartDataImport();
  // TRUE when closing may go on: no import runs, or the user agreed to end it.
  BOOL ConfirmCloseDuringImport();
  // Draws the size grip.
  void PaintSizeGrip(CDC* dc);
  // Loads (construction) and saves (the window's end, else destruction) the whole settings
  // profile, once.
  void LoadSettings();
  void SaveSettings();
  // Shows the view of a view bit (commands 1120, 1121, 1122, 1124); nothing when its object is
  // missing.
  void SwitchView(DWORD viewBit);
  // Makes a position of the current group current and scrolls the shown view to it.
  void SelectGroupPosition(int position);

  // Numbered messages 201-226: the box's result; 0 (nothing shown) for any other number.
  int ShowMessage(int number);
  // The reception of the companion's quotes, which hands every list to the frame's views.
  QuoteReception& Reception() { return m_reception; }
  // An alarm of an issue: logged, and with "AlarmCtrl" bit 2 the board moves to it. Returns 1.
  int OnAlarmNotify(int issue, int direction);
  // The price alarm test of an issue after a quote set its current price: a level that the price
  // crossed sounds, is written to the alarm history and notified (OnAlarmNotify); with "AlarmCtrl"
  // bit 1 the crossed level then moves to the price. Nothing while alarms are off or the issue is
  // not watched.
  void CheckAlarm(int issue, LONG price) override;
  // Appends the line of a crossed level to the alarm history; direction 1 rise, 0 fall.
  void WriteAlarmHistory(SHORT issue, LONG level, int direction);
  // Finds or starts the companion program; once it has settled, says how (the status line, or a
  // box when it could not be started) and then calls then, while the frame is there.
  void StartNorrow(std::function<void()> then = {});
  // Starts the news viewer; a box says when it cannot be started.
  void StartPelgrin();
  // Ends the news viewers an earlier run left running (a crash that they outlived), so that the
  // one this run starts is the only one, and the one its close ends.
  void EndLeftoverViewers();
  // StartPelgrin when the news viewer's window is missing and the one started last is not still
  // coming up (on a busy machine its window may come long after the wait for it has ended).
  void StartPelgrinIfMissing();
  // Removes one pending failure report of the companion (0x1601-0x1607); TRUE when one was found.
  BOOL FlushNorrowMessage();
  // Registers or withdraws the automatic start with the outside launcher's record.
  void RegisterAutoStart();
  // Runs the system settings sheet at a page and refreshes what depends on the settings: the
  // sheet's OK flag (TRUE after OK).
  BOOL OpenSettingsSheet(int page);

  // Bars and the group selector.
  BOOL SetupMainBar();
  BOOL SetupViewBar();
  int FillGroupCombo();
  void UpdateViewButtons();
  void UpdateViewBarItems();
  void UpdateReceiveButton();
  void UpdateBarKindButtons();
  void UpdateBoardSizeButtons();

  // Stock charts: 1161 opens one on the current issue (nothing in an empty group), 1164 closes
  // them all, 1153 and 1154 edit the program's screen and print chart settings.
  void OnOpenChart();
  void OnCloseAllCharts();
  // 1091: the open charts read their bars again after a job or an editor changed them.
  void OnReloadCharts();
  void OnChartDispSettings();
  void OnChartPrintSettings();
  // 1108: the marked issues' charts printed one after another, or the current issue's alone.
  void OnPrintCharts();

  // The commands' view of the frame's state, for their enable and check rules.
  FrameCommandInputs CommandInputs() const;
  // The issue that the issue commands act on: the current group's current issue, or with the
  // asset view the journal's selected record's; -1 when there is none (an empty group, or the
  // journal's message shown). homePage: without a record the home page says 223, not 224.
  int CommandIssue(bool homePage = false);
  // What Enter (the setting "SelectInfoEnter") or a double click ("SelectInfoClick") opens: 0 the
  // issue information, 1 the stock chart, 2 the intraday chart, 3 the home page, 4 the issue
  // information and alarm dialog while a view of the display list (board, issue list, analysis
  // list) is shown, 5 the mark toggle; other values nothing.
  void OpenIssueView(int choice);
  // The shown view is one that lists the display list, and its window exists.
  bool ShowsDisplayList() const;
  // Hands a navigation command 1700-1706 to the shown view.
  void ForwardKeyCommand(UINT id);
  // Toggles the mark of the current issue in the shown view (1061, Space).
  void OnToggleMark();
  // The first position of the current group whose issue is of the market; -1 when none.
  int FindFirstOfMarket(int market) const;
  // 1162 and 1163: the current issue's intraday chart and home page.
  void OnOpenIntradayChart();
  void OnOpenHomePage();
  // The view switches 1120-1124, the alarm log 1145 and the issue information 1160.
  void OnViewCommand(UINT id);
  void OnAlarmLog();
  void OnIssueInfo();
  // Command 1112: dictionary maintenance, with reception stopped while it runs and restarted
  // afterwards when it ran before.
  void OnBrandMaint();
  // The maintenance run itself: the engine over the import manager's notices, with its dialogs.
  void RunBrandMaintenanceDialogs();
  // Commands 1181 and 1182: the current group's issue looked up by code or by reading is made
  // current.
  void OnCallIssue(UINT id);

  // Reception handlers of the real-time market: command 1094 (also the timers, the toggle and the
  // companion's reports), 1093 and 1111.
  void OnStartReceive();
  void OnStopReceive();
  void OnToggleReceive();
  // The end of a quote block: when the time stored at the latest timer tick lies outside 08:30 to
  // 16:59, stops reception for the day (reception state 2) and returns TRUE.
  BOOL StopReceptionOutsideHours();

  // Downloads through the companion, one item at a time under the progress dialog: commands 1134
  // dictionary update, 1130 sample data, 1117 / 1118 past prices of all bar kinds / of daily bars,
  // 1119 past margin balances, 1131 / 1132 missing daily / weekly margin data, 1133 the question
  // that interrupts or resumes a download of issues.
  void OnDownloadCommand(UINT id);
  void OnUpdateDictionary();
  void OnGetSampleData();
  void OnCreatePastData(LONG kind);
  void OnFillMissingData(LONG kind);
  void OnInterruptPastData();
  // The companion's report on one item (34-41): its download converted, the next one asked for,
  // and at the end the progress dialog closed and the result told.
  void OnPastIssueDone(WPARAM report, LPARAM argument);
  void OnDailyDataDone(WPARAM report, LPARAM date);
  void OnMarginDataDone(WPARAM report, LPARAM date);
  void OnFileDownloadDone(WPARAM report, LPARAM index);
  // The conversions of what arrived: false when the result could not be written (the user was
  // told, the download stays).
  bool ConvertPastDataFiles(LPARAM argument);
  bool ConvertDailyDataFile(DWORD date);
  bool ConvertMarginDataFile(DWORD date);

  DWORD m_viewFlags = 0;
  bool m_settingsSaved = false;
  CRect m_rcClient;  // as the last layout measured it
  CBitmapButtonBar* m_pMainBar = nullptr;
  CBitmapButtonBar* m_pViewBar = nullptr;
  CComboBox m_groupCombo;
  CFont m_groupFont;
  int m_infoPanelWidth = 0;
  int m_periodsSubscription = 0;  // the analysis manager's, to a change of the calculation periods
  CRect m_rcMainBar;
  CRect m_rcViewBar;
  CRect m_rcStatus;
  CRect m_rcView;
  CRect m_rcInfo;
  CRect m_rcGrip;
  DWORD m_bGripPressed = 0;
  CBitmap m_gripBitmap;
  long long m_tTimerNow = 0;     // the time of the latest timer tick, seconds since 1970
  DWORD m_bAutoImportStarted = 0;  // the automatic import started within its five minutes
  long long m_tLastSort = 0;     // the time of the last automatic board sort
  SHORT m_dictionaryResult = 0;  // 0, -1 out of memory, -5 a file unreadable
  MaintRecovery m_maintRecovery{};  // what the start did of a maintenance that did not end
  HCURSOR m_hArrowCursor = nullptr;
  HCURSOR m_hSizeCursor = nullptr;
  // Set by command 1132: the weekly margin download tells its result once (a download started by
  // the import's end does not).
  DWORD m_bMissingDataCommand = 0;
  // Set by the interruption's Yes: the download ends with the report of the request still out.
  DWORD m_bEndAtNextReport = 0;
  // The sample files of the running fetch that were not installed, one line each with why.
  std::string m_sampleFailures;

 protected:
  DECLARE_MESSAGE_MAP()

  int OnCreate(LPCREATESTRUCT cs);
  void OnClose();
  void OnDestroy();
  void OnNcDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnSizing(UINT side, RECT* rect);
  void OnMove(int x, int y);
  void OnPaint();
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  BOOL OnQueryEndSession();
  void OnSysCommand(UINT id, LPARAM lParam);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

  // The group selector's confirmed choice (1080): that group becomes the current one.
  void OnGroupSelected();
  LRESULT OnOpenIssueView(WPARAM, LPARAM);

  LRESULT OnNothing(WPARAM, LPARAM);
  LRESULT OnAlarmNotifyMessage(WPARAM issue, LPARAM direction);
  LRESULT OnDictionaryChanged(WPARAM, LPARAM);
  LRESULT OnSetGrade(WPARAM grade, LPARAM);
  LRESULT OnArrangeRequest(WPARAM, LPARAM);
  LRESULT OnSelectIssueCode(WPARAM issue, LPARAM);
  LRESULT OnRedrawIssue(WPARAM issue, LPARAM);
  LRESULT OnAlarmLogClosed(WPARAM, LPARAM);
  LRESULT OnImportReceived(WPARAM, LPARAM);
  LRESULT OnSelectCurrentIssue(WPARAM, LPARAM);

  void OnTimer(UINT_PTR id);
  BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
  LRESULT OnNorrowFailed(WPARAM, LPARAM);
  LRESULT OnNorrowProgress(WPARAM, LPARAM);

 private:
  // The children of the creation handler, each published at once.
  void CreateChildren();
  // Destroys and deletes the alarm log's window (its closing, or the frame's end).
  void CloseAlarmLog();
  // Hides the shown view by moving it to an empty rectangle.
  void HideShownView();
  // Moves the shown view into m_rcView (the list and the board may narrow it).
  void LayOutShownView();
  // The pending data-folder questions of the close; the copies run for the confirmed ones.
  void ConfirmFolderChanges();
  int ListGroupNames();
  // The pieces of other parts that the frame makes, holds and deletes.
  void CreateBars();
  void DeleteBars();
  void CreateInfoPanel();
  void DeleteInfoPanel();
  static int BarThickness(const CBitmapButtonBar* bar);
  static void MoveBar(CBitmapButtonBar* bar, const CRect& rect);
  void ActivateBarTips();
  void MoveInfoPanel(const CRect& rect);
  // The info panel's whole repaint.
  void RedrawInfoPanel();
  void SetInfoPanelGrade(int grade);
  // Posts a message to a sibling viewer's window when it is found.
  static void PostToSibling(const char* className, const char* title, UINT message, WPARAM w, LPARAM l);
  // The frame's timers (FrameTimer).
  void OnClockTimer();
  void OnSortTimer();
  void OnStartCompanionTimer();
  void OnLoginTimer();
  // Starts reception (OnStartReceive); the periodic restart keeps the watchdog as it runs. True
  // when the start goes on once the companion has answered its log-in (AwaitLogin).
  bool StartReception(bool keepWatchdog);
  // The start's second half, logged in or answered: the companion is asked for quotes.
  void AskForQuotes(bool keepWatchdog);
  // Reception did not start: its box, unless one is up. False when the frame went meanwhile.
  bool ReceptionNotStarted();
  // The log-in timer's box for a log-in that did not get through (Login's result 1 to 3).
  void ShowLoginTimerBox(int result);
  // Runs answered once the companion has answered the log-in the link asked, or unanswered when it
  // went or the link's limit ran out; the waiters run in the order they came.
  void AwaitLogin(std::function<void()> answered, std::function<void()> unanswered);
  // A report of the companion, before its handler: when it answers the awaited log-in, the waiters
  // run first. False when the frame went meanwhile.
  bool TakeLoginAnswer(UINT message, WPARAM wParam, LPARAM lParam);
  // Runs every waiter, as answered or not. False when the frame went meanwhile.
  bool EndLoginWait(bool answered);
  // Reception has started: the box saying that it could not start, when one is up, goes with its
  // OK, and the start that showed it goes on from there.
  void EndStartFailureBox();
  // Subscribes the views of quotes to the reception's hand-out, in the order each list reaches
  // them.
  void SubscribeQuoteViews();
  // Reception's calls (ReceptionHost).
  void QuoteBlockApplied() override;
  void RestartCompanion() override;
  void StartReceiving() override;
  void StopReceiving() override;
  void SetAccountAndLogIn() override;
  // Asks whether to set the service account now when it is missing (or, with ticketToo, the ticket
  // is not enabled): true when the start must end here (the user went to the sheet and left it
  // without OK).
  bool AccountQuestionEndsStart(bool ticketToo);

  bool m_bMinimized = false;  // the last WM_SIZE minimised the window
  QuoteReception m_reception{*this, *this};
  // What waits for the companion's answer to the log-in the link asked.
  struct LoginWaiter {
    std::function<void()> answered;
    std::function<void()> unanswered;
  };
  std::vector<LoginWaiter> m_loginWaiters;
  // The news viewer this frame started last: no other is started while it runs.
  ChildProcess m_newsViewer;
};
