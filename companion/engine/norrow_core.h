// The companion's logic without its window: what each message from the main program does to the
// stores, the log-in and log-out with the data service, the real-time requests with their guard
// and retry, the request cycle, and the rule that a report with no main window to take it becomes
// a message box. The form dispatches to it; the service client and the form are handed in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "companion/engine/norrow_state.h"
#include "platform/win/messages.h"

class NorrowSurface;
class QuoteService;

class NorrowCore {
 public:
  // Takes the start date from the local clock.
  NorrowCore(QuoteService& service, NorrowSurface& surface);
  ~NorrowCore();
  NorrowCore(const NorrowCore&) = delete;
  NorrowCore& operator=(const NorrowCore&) = delete;

  NorrowState& State() { return state_; }
  NorrowStores& Stores() { return *stores_; }

  // WM_COPYDATA: takes the part its kind names into the stores; any other block is ignored.
  void StoreBlock(const COPYDATASTRUCT& block);
  // WM_NORROW_COMMAND: attach and detach, the file loop and its stop, log-in, log-out, the
  // past-data kind; others are ignored (the past-data threads are the form's).
  void OnCommand(WPARAM command, LPARAM argument);

  // Fetches the names of the stored download order from index first on, one by one, reporting
  // each file and the end; lets the message loop run after each file and stops there when the
  // abort mark is set. A negative first index counts as past the end.
  void DownloadFiles(LPARAM first);

  // 0 logged in, 1 refused; the service's code in code.
  int Login(LoginRecord& login, std::int32_t& code);
  // 0 logged out, 1 failed; the record's key is emptied either way.
  int Logout(LoginRecord& login);
  // 0 when a bulk request may go now, 1 after reporting 40001 (within 50 s of the last one).
  int CheckRequestInterval();

  // The real-time requests, one per message.
  void RequestIssueList(WPARAM lowCode, LPARAM highCode);
  void RequestIssuePrice(LPARAM code);
  void RequestPriceData(WPARAM lowCode, LPARAM highCode);
  void RequestExchangeData();
  void RequestIndexData(WPARAM useStoredLogin, LPARAM option4);
  // The request cycle, and its bulk request (true when the block was handed over).
  void StartClick();
  bool RequestAllPrices();
  void OnStartPolling();
  void OnRestart();
  void OnStopPolling();
  void StopClick();

  // The text of a request's error code; changes the state as the code asks.
  std::string DescribeRequestError(std::int32_t code);

  // Posts a report to the main window. Without one the companion forgets that the main program
  // started it, stops (unless stops is false), and shows text instead (nothing when it is empty).
  void Report(UINT message, WPARAM wParam, LPARAM lParam, const char* text, bool stops = true);
  // Sends a block to the main window by the same rule.
  void HandOver(ULONG_PTR kind, const void* data, DWORD size, const char* text);

 // How one request differs from the others (request_plan.h).
  struct RequestPlan;

 private:

  bool RunRequest(const RequestPlan& plan, const LoginRecord& source, RealDataRequest& request,
                  QuoteBlock& answer);
  bool ObtainWithRetry(const RequestPlan& plan, RealDataRequest& request, QuoteBlock& answer,
                       std::int32_t& error, std::string& errorText);
  void Succeeded(const RequestPlan& plan, RealDataRequest& request, QuoteBlock& answer);
  void Failed(const RequestPlan& plan, RealDataRequest& request, std::int32_t error,
              const std::string& errorText);
  void FinishRequest(const RequestPlan& plan);
  bool HandleKey(const LoginRecord& source, RealDataRequest& request);
  bool LogInForRetry(RealDataRequest& request);
  void SpreadKey(const char* key, RealDataRequest& request);
  void EmptyKeys(RealDataRequest& request);
  RealDataRequest FreshRequest(const LoginRecord& source) const;
  void FillFolder(RealDataRequest& request) const;
  void RebuildIssueTables(const QuoteBlock& answer);
  void MissedMain(const char* text, bool stops = true);
  void ShowLoginState();
  void SetActivity(const std::string& text);

  QuoteService& service_;
  NorrowSurface& surface_;
  NorrowState state_;
  std::unique_ptr<NorrowStores> stores_;
};
