// Reception of the companion's quotes in the main program: the blocks it hands over by copy data
// (taken only whole, at their kind's size), the batches that apply a price block 50 records every
// 10 ms, the index data, the watchdog that ends a companion gone quiet, the companion's reports on
// its log-in and its failures, and the hand-out of every list of changed issues to the views that
// subscribed to it. It runs on timers of the window that hosts it; the host forwards their
// WM_TIMER, its WM_COPYDATA and the companion's reports.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/types.h"
#include "realtime/engine/quote_application.h"

class CWnd;
struct COPYDATASTRUCT;

// Reception's timers on its host window; the host's own timers take other ids.
enum ReceptionTimer : UINT {
  kWatchdogTimer = 6,    // runs out after 150 s without a block while reception runs
  kQuoteBatchTimer = 7,  // the next batch of a price block, or an index block that waited
};

// What reception asks of the window that hosts it.
class ReceptionHost {
 public:
  virtual ~ReceptionHost() = default;
  // The price alarm test of an issue whose current price a quote has just set.
  virtual void CheckAlarm(int issue, LONG price) = 0;
  // A price block has been applied to its last record.
  virtual void QuoteBlockApplied() = 0;
  // The watchdog ended the companion: it is to be started again, logged in and asked for quotes.
  virtual void RestartCompanion() = 0;
  // A report calls for reception's start (as the command starts it, with its questions) or stop.
  virtual void StartReceiving() = 0;
  virtual void StopReceiving() = 0;
  // The user will set the account the service refused: the settings, then a new log-in.
  virtual void SetAccountAndLogIn() = 0;
};

class QuoteReception final : private QuoteViews {
 public:
  using Subscriber = std::function<void(const UpdatedIssueList&)>;

  QuoteReception(CWnd& window, ReceptionHost& host) : m_window(window), m_host(host) {}

  // A view that follows quotes: it gets each list after the views that subscribed before it.
  void Subscribe(Subscriber subscriber) { m_subscribers.push_back(std::move(subscriber)); }
  // Hands a list of changed issues to every subscriber, in the order they subscribed.
  void HandOut(const UpdatedIssueList& list) override;

  // A block from the companion: a price block starts its batches, an index block is applied (or
  // waits for a data job's end), an issue list is kept for the next start; a kind that is not the
  // companion's is said in a box. Every block restarts the watchdog while reception runs.
  void OnCopyData(const COPYDATASTRUCT* data);
  // The host's WM_TIMER of one of reception's timers; other ids do nothing.
  void OnTimer(UINT_PTR id);
  // The companion's log-in (kLoggedIn) and log-out (kLoggedOut) reports.
  void OnSessionReport(LPARAM state);
  // A failure report of the companion (WM_NORROW_FAILED): its status text, the stops and starts
  // of reception it calls for, and its box.
  void OnCompanionFailed(WPARAM phase, LPARAM code);

  // Starts the watchdog's 150 s again; Stop ends it. When they run out, the companion's life
  // (CNorrowLink) tells whether it is at work still: then the watchdog waits on from its last word.
  void ArmWatchdog();
  void StopWatchdog();
  // Abandons a price block whose batches are not all applied: the next block starts anew.
  void AbandonQuoteBlock();

 private:
  void CheckAlarm(int issue, LONG price) override { m_host.CheckAlarm(issue, price); }
  void StartQuoteBatches();
  void OnQuoteBatchTimer();
  void OnWatchdogTimer();

  CWnd& m_window;
  ReceptionHost& m_host;
  std::vector<Subscriber> m_subscribers;
  DWORD m_bQuoteBlockPending = 0;  // a price block's batches are not all applied yet
  DWORD m_bIndexPending = 0;       // an index block waits for a data job's end
  ULONGLONG m_watchdogArmedAt = 0;
};
