// The main program's one way to the companion program: it finds the companion's window (or starts
// the program), sends it every request the main program makes of the data service, and keeps the
// log-in state the companion reports back. The window is looked up again before every message; the
// messages go out through the courier (norrow_courier.h), so no request waits for the companion.
#pragma once

#include "platform/win/messages.h"
#include "platform/win/process.h"
#include "platform/win/types.h"
#include "protocol/records.h"
#include "issuedata/engine/past_data_fetch_state.h"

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

  // Finds the companion or starts it from the program folder, minimised, and tells it that the main
  // program is attached: TRUE when it runs; FALSE with the start's error as the last error.
  BOOL Launch();
  // Tells the companion to detach and close; nothing while it has no window.
  void Quit();
  // Logs in through the companion (logout FALSE) and waits for its report, or logs out (TRUE):
  // 0 done (a refusal too: IsLoggedIn tells), 1 no account, 2 in the log-in error state, 3 no
  // companion (none found, gone during the wait, or no report within 30 s).
  int Login(BOOL logout);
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
  // Waits for the first report of the companion's log-in; false when the companion went or the
  // wait ran out.
  bool WaitForLoginReport(HWND companion, MSG* report);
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
};

// The exchange flags of the market of an issue (its index in the issue table); 0 for an empty slot.
LONG RequestFlagFromMarket(int issue);

// The one link, owned by the main frame (null outside its life).
extern CNorrowLink* g_pNorrowLink;
// The main frame's window: where the companion's reports arrive, and the sender of every
// WM_COPYDATA to the companion.
extern HWND g_hMainWnd;
