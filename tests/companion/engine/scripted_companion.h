// The companion's core with a scripted data service and a recorded form: every call the core
// makes of either is kept, and the service answers from a script, call by call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "companion/engine/norrow_core.h"
#include "companion/engine/norrow_surface.h"
#include "companion/engine/quote_service.h"
#include "protocol/field_text.h"
#include "protocol/messages.h"

// A past-data call as the service saw it (date 0 for one issue's data).
struct PastCall {
  PastDataRequest request;
  std::int32_t date;
};

class ScriptedService : public QuoteService {
 public:
  // Error codes for the next calls of ObtainRealData, 0 for an answer; an empty script answers.
  std::deque<std::int32_t> obtainErrors;
  // Codes for the next log-ins: 0 accepts with a new key; an empty script accepts.
  std::deque<std::int32_t> loginCodes;
  std::int32_t logoutCode = kLoggedOutCode;
  // Fills an accepted answer (the request and the block).
  std::function<void(const RealDataRequest&, QuoteBlock&)> fill;

  // Answers the past-data calls on the download threads (0: written); unset, every call writes.
  std::function<int(const PastDataRequest&, std::int32_t date)> past;

  std::vector<RealDataRequest> calls;
  std::vector<LoginRecord> logins;
  int logouts = 0;
  int keysIssued = 0;

  int AuthToRealTimeServer(LoginRecord& login, int mode, std::int32_t& code) override {
    if (mode == 1) {
      ++logouts;
      code = logoutCode;
      return 0;
    }
    logins.push_back(login);
    code = Next(loginCodes);
    if (code != 0) return 1;
    std::snprintf(login.sessionKey, sizeof login.sessionKey, "key-%d", ++keysIssued);
    return 0;
  }

  int ObtainRealData(const RealDataRequest& request, QuoteBlock& answer, std::int32_t& errorCode) override {
    calls.push_back(request);
    errorCode = Next(obtainErrors);
    if (errorCode != 0) return 1;
    if (fill) fill(request, answer);
    return 0;
  }

  int GetPastStockData(const PastDataRequest& request) override { return Past(request, 0); }
  int GetPastDailyData(const PastDataRequest& request, std::int32_t date) override { return Past(request, date); }

  std::vector<PastCall> PastCalls() const {
    std::lock_guard lock(pastMutex_);
    return pastCalls_;
  }

 private:
  static std::int32_t Next(std::deque<std::int32_t>& script) {
    if (script.empty()) return 0;
    const std::int32_t value = script.front();
    script.pop_front();
    return value;
  }
  int Past(const PastDataRequest& request, std::int32_t date) {
    {
      std::lock_guard lock(pastMutex_);
      pastCalls_.push_back({request, date});
    }
    return past ? past(request, date) : 0;
  }

  mutable std::mutex pastMutex_;
  std::vector<PastCall> pastCalls_;
};

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Posted&) const = default;
};

struct SentBlock {
  ULONG_PTR kind;
  DWORD size;
  std::int32_t count;  // the block's first field, its count
};

class RecordedSurface : public NorrowSurface {
 public:
  bool mainWindow = true;
  std::vector<Posted> posted;
  std::vector<SentBlock> sent;
  std::vector<std::string> boxes;
  std::string panels[2];
  bool animating = false;
  UINT animationMs = 300;
  int loopRuns = 0;
  // Runs at each turn of the message loop (a message handled in the middle of a request).
  std::function<void()> onLoop;

  bool PostToMain(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (mainWindow) posted.push_back({message, wParam, lParam});
    return mainWindow;
  }
  bool SendToMain(ULONG_PTR kind, const void* data, DWORD size) override {
    if (!mainWindow) return false;
    std::int32_t count = 0;
    std::memcpy(&count, data, sizeof count);
    sent.push_back({kind, size, count});
    return true;
  }
  void ShowMessage(const std::string& text) override { boxes.push_back(text); }
  void SetPanelText(int panel, const std::string& text) override { panels[panel] = text; }
  void StartAnimation(UINT intervalMs) override {
    animating = true;
    if (intervalMs != 0) animationMs = intervalMs;
  }
  void PauseAnimation() override { animating = false; }
  void ResetAnimation() override { animating = false; }
  void ClearBlockNumber() override {}
  void LetLoopRun() override {
    ++loopRuns;
    if (onLoop) onLoop();
  }
};

// The failure reports posted so far, and the number of blocks of a kind sent.
inline std::vector<Posted> FailuresIn(const RecordedSurface& surface) {
  std::vector<Posted> failures;
  for (const Posted& p : surface.posted) {
    if (p.message == WM_NORROW_FAILED) failures.push_back(p);
  }
  return failures;
}
inline int BlocksIn(const RecordedSurface& surface, ULONG_PTR kind) {
  int n = 0;
  for (const SentBlock& b : surface.sent) n += b.kind == kind;
  return n;
}

// A WM_COPYDATA block as the main program sends it.
template <class Record>
COPYDATASTRUCT BlockOf(ULONG_PTR kind, const Record& record, DWORD size = sizeof(Record)) {
  return COPYDATASTRUCT{kind, size, const_cast<Record*>(&record)};
}

// A download order of these names, as the main program fills it.
inline std::unique_ptr<FileDownloadOrder> DownloadOrder(const std::string& host, const std::string& remoteDir,
                                                        const std::string& localFolder,
                                                        const std::vector<std::string>& names) {
  auto order = std::make_unique<FileDownloadOrder>();
  CopyToZeroField(order->host, host);
  CopyToZeroField(order->remoteDir, remoteDir);
  CopyToZeroField(order->localFolder, localFolder);
  order->count = static_cast<std::int32_t>(names.size());
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(kMaxDownloadNames); ++i) CopyToZeroField(order->names[i], names[i]);
  return order;
}
