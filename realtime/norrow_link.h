// The main program's one way to the companion program: it finds the companion's window (or starts
// the program), sends it every request the main program makes of the data service, and keeps the
// log-in state the companion reports back. The window is looked up again before every message; the
// messages go out through the courier (norrow_courier.h), so no request waits for the companion.
#pragma once

#include <functional>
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
  // Tells the companion to detach and close; nothing while it has no window.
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
  // Ends the companion process that Launch started, at once (the watchdog, the session's end); the
  // part-file of a download it was writing goes with it.
  void TerminateCompanion();
  // Whether the companion that holds the last request of a download can still answer it: gone
  // (it ended, or another one has taken its place, which knows nothing of the request) or silent
  // for longer than kRequestAnswerLimitMs since that request went out or its transfer last
  // brought a byte. A gone one's part-files are removed.
  CompanionLoss RequestCompanionLoss();
  // The bytes of the file on its way, as the companion's part-files in the arrival folder hold
  // them (0 between two files); each look that finds them grown counts as word from it.
  long long ArrivingBytes();

 private:
  // The companion's window, 0 for none. A window other than the last one reached belongs to a
  // new process, which holds neither the log-in nor the past-data request of the old one.
  HWND FindCompanion();
  // The steps of Launch: the start of a new companion, and the attach and call once it has settled.
  void StartCompanion();
  void SettleLaunch();
  int SendDownloadOrder(const char* remoteDir, const char* folder, const char* name, int noWindowResult);
  // Notes that a download's request went to companion: its answer is now awaited from it.
  void NoteRequestTo(HWND companion);

  HWND m_hLastCompanion = 0;
  DWORD m_loginError = 0;
  DWORD m_loggedIn = 0;
  DWORD m_pastDataSent = 0;
  HWND m_hAskedCompanion = 0;  // the companion of the last download request, 0 before any
  ULONGLONG m_askedAt = 0;  // when the request went out, or its transfer last moved
  long long m_arrivingBytes = 0;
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
