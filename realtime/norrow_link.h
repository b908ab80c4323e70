// The main program's one way to the companion program: it finds the companion's window (or starts
// the program), sends it every request the main program makes of the data service, and keeps the
// log-in state the companion reports back. The window is looked up again before every message; the
// messages go out through the courier (norrow_courier.h), so no request waits for the companion.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win/messages.h"
#include "platform/win/process.h"
#include "platform/win/types.h"
#include "protocol/records.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "realtime/companion_start_wait.h"

class CNorrowLink {
 public:
  CNorrowLink() = default;
  // Lets the courier deliver what was handed over (the close's detach) before the program ends.
  ~CNorrowLink();

  // 1 after the companion reported a log-in, 0 after a failure or a log-out.
  DWORD IsLoggedIn() const { return m_loggedIn; }
  void SetLoggedIn(DWORD flag) { m_loggedIn = flag; }
  // 0 none, 1 the data service refused the account.
  DWORD GetLoginError() const { return m_loginError; }
  void SetLoginError(DWORD state) { m_loginError = state; }
  // 1 while the companion process holds the past-data request this link sent it.
  DWORD PastDataRequestSent() const { return m_pastDataSent; }

  // Finds the companion or starts it from the program folder, minimised, and once its window is
  // there (or the wait for it has run out) tells it that the main program is attached; then settled
  // runs with TRUE when it runs, or FALSE with the start's error. The waits are a worker's: settled
  // runs at once when the companion's window is there, else later through this thread's messages.
  // A launch while one is on its way joins it.
  using LaunchSettled = std::function<void(BOOL started, DWORD error)>;
  void Launch(LaunchSettled settled);
  // Tells the companion to detach and close; nothing while it has no window. A companion this link
  // started that is stopped, and so would never close, is ended and reaped.
  void Quit();
  // Logs in through the companion (logout FALSE), or logs out (TRUE): 0 asked (the companion's
  // report comes as a message: TakeLoginReport), 1 no account, 2 in the log-in error state, 3 no
  // companion.
  int Login(BOOL logout);
  // Whether the last log-in asked still awaits its report: its companion is there and it was asked
  // less than kLoginAnswerLimitMs ago.
  bool LoginAwaited();
  // A report of the companion that answers the awaited log-in (logged in, or refused) sets the
  // log-in state as it says: true when it answered one. Other reports leave the wait as it is.
  bool TakeLoginReport(UINT message, WPARAM wParam, LPARAM lParam);
  // True when no log-in is awaited any more without its report having come: a log-in whose
  // companion went or that has not been answered within the limit ends here, not logged in.
  bool LoginUnanswered();
  // Sends the request table, logs in when needed and starts the companion's polling: 0 started,
  // 1 not (no account, no companion, or a log-in that did not get through).
  int StartReceive();
  // Stops the companion's polling and, with logout, ends a log-in. Always TRUE.
  BOOL StopReceive(BOOL logout);
  // Hands the companion a past-data request with the past-data account: 0 sent, 1 not (no
  // folder, no companion).
  int SendPastDataRequest(PastDataRequest* request);
  // Asks for the past data of one issue, handing over the request first when the companion has
  // none: 0 asked, 1 not (a box says so when the request could not be handed over).
  int RequestPastData(PastDataRequest* request);
  // RequestPastData for the issue at the current position of the past-data download; 1 when that
  // position holds no issue or the download folder does not fit the request.
  int RequestIssuePastData();
  // Asks for the daily (download kind 3) or weekly margin data (kind 4) of a date range: 0, or 1
  // when the download folder does not fit the request.
  int RequestBulkPastData(DWORD first, DWORD last);
  // Downloads one issue-dictionary file into the system folder: 0 ordered, 1 not.
  int RequestDictionaryFile(const char* name);
  // Downloads one issue's ready-made price file: 0 (also without a companion), 1 when the folder
  // does not fit the order.
  int RequestSampleData(int code);
  // Ends the companion process that Launch started, at once, and reaps it (the watchdog, the
  // session's end); the part-files of what it was writing go with it.
  void TerminateCompanion();

  // The companion's life, one rule for every wait on it: a companion at work on what it was asked
  // is alive. A block or a download's report from it is word of it (NoteCompanionWord), and so is
  // a file in a download folder that came or grew (its log-in and failure reports are none); a
  // wait runs from its last word. One silent for the limit is ended by the program and from then on said as not
  // answering (Silent), never as ended.
  void NoteCompanionWord();
  // A wait on the companion begins: what the download folders hold now (left by an earlier run,
  // or by what was asked before) is no word of it; only what comes or grows from here is.
  void NoteWaitStart();
  // What became of the companion that holds the last request of a download: gone (it ended, or
  // another one has taken its place, which knows nothing of the request), or silent for
  // kRequestAnswerLimitMs since that request went out or its last word.
  CompanionLoss RequestCompanionLoss();
  // The same for reception, whose wait began at armedAt with limitMs: with None, *lookAgainMs is
  // when the limit would run out if no word came meanwhile.
  CompanionLoss ReceptionCompanionLoss(ULONGLONG armedAt, ULONGLONG limitMs, ULONGLONG* lookAgainMs);
  // The bytes of the files on their way, as the companion's part-files in the download folders
  // hold them (0 between two files); a look that finds a file come or grown is word of it.
  long long ArrivingBytes();

 private:
  // The companion's window, 0 for none. A window other than the last one reached belongs to a
  // new process, which holds neither the log-in nor the past-data request of the old one.
  HWND FindCompanion();
  // The steps of Launch: the start of a new companion, and the attach and call once it has settled.
  void StartCompanion();
  void SettleLaunch();
  // The wait for a started companion's window is over; one that ended first is started anew when
  // startIfEnded.
  void StartWaitOver(CompanionStartWait::Outcome outcome, bool startIfEnded);
  int SendDownloadOrder(const char* remoteDir, const char* folder, const char* name, int noWindowResult);
  // Notes that a download's request went to companion: its answer is now awaited from it.
  void NoteRequestTo(HWND companion);
  // The rule itself, for a wait on asked that began at askedAt.
  CompanionLoss JudgeCompanion(HWND asked, ULONGLONG askedAt, ULONGLONG limitMs);
  // How long the companion has been silent, counted from since at the earliest.
  ULONGLONG SilentFor(ULONGLONG since) const;
  // Ends companion, when this link started it, as not answering.
  void EndCompanion(HWND companion);
  // A companion this link started that is stopped would never take what it is told, and stays
  // stopped after the program has gone: it is ended and reaped, at the close and when a wait for
  // its window or its log-in runs out.
  void EndStoppedCompanion();

  HWND m_hLastCompanion = 0;
  DWORD m_loginError = 0;
  DWORD m_loggedIn = 0;
  DWORD m_pastDataSent = 0;
  HWND m_hAskedCompanion = 0;  // the companion of the last download request, 0 before any
  ULONGLONG m_askedAt = 0;  // when the request went out
  ULONGLONG m_lastWordAt = 0;  // the companion's last block, report, or file that came or grew
  std::map<std::string, std::uintmax_t> m_arrivalSizes;  // the download folders' files at the last look
  HWND m_hEndedCompanion = 0;  // the companion the program ended for not answering
  ChildProcess m_process;  // the companion this link started
  HWND m_hLoginAsked = 0;  // the companion asked for the log-in whose report is awaited, 0 for none
  ULONGLONG m_loginAskedAt = 0;
  std::vector<LaunchSettled> m_launchSettled;  // the calls of the launch on its way, if one is
  BOOL m_launchStarted = TRUE;
  DWORD m_launchError = 0;
  CompanionStartWait m_startWait;  // declared last: it ends before what its call uses
};

// How long a log-in asked of the companion is awaited before it counts as unanswered.
constexpr ULONGLONG kLoginAnswerLimitMs = 30000;

// The exchange flags of the market of an issue (its index in the issue table); 0 for an empty slot.
LONG RequestFlagFromMarket(int issue);

// The one link, owned by the main frame (null outside its life).
extern CNorrowLink* g_pNorrowLink;
// The main frame's window: where the companion's reports arrive, and the sender of every
// WM_COPYDATA to the companion.
extern HWND g_hMainWnd;
