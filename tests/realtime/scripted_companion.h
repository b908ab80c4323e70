// A stand-in of the companion program for the link's tests: a window of the companion's class and
// title on a thread of its own, found by FindWindow as the real one is. It records every message
// it gets (with the bytes of each WM_COPYDATA) and answers a log-in command as the script says.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"
#include "realtime/norrow_courier.h"

struct CompanionMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::vector<unsigned char> bytes;  // WM_COPYDATA: the block as it came (its kind in wParam)
};

// A message as a test compares it: WM_COPYDATA as (WM_COPYDATA, kind, size).
using Step = std::tuple<UINT, WPARAM, LPARAM>;
using Steps = std::vector<Step>;

inline Steps StepsOf(const std::vector<CompanionMessage>& received) {
  Steps steps;
  for (const CompanionMessage& m : received) {
    const LPARAM l = m.message == WM_COPYDATA ? static_cast<LPARAM>(m.bytes.size()) : m.lParam;
    steps.emplace_back(m.message, m.wParam, l);
  }
  return steps;
}

class ScriptedCompanion {
 public:
  // What the companion does when it is told to log in.
  enum class OnLogIn { Accept, Refuse, Silent, Vanish };

  explicit ScriptedCompanion(OnLogIn onLogIn = OnLogIn::Accept) : onLogIn_(onLogIn) {
    thread_ = std::thread([this] { Run(); });
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return hwnd_ != 0; });
  }
  ~ScriptedCompanion() { Close(); }

  HWND hwnd() const { return hwnd_; }

  // Every message so far, once the courier has delivered what the link handed it (so none may be
  // held: see HoldCopyData) and the companion has handled what was posted to it before.
  std::vector<CompanionMessage> Received() {
    WaitForCompanionCourier();
    std::unique_lock lock(mutex_);
    const int marker = ++markersPosted_;
    if (!gone_ && PostMessage(hwnd_, kMarker, 0, 0)) {
      handled_.wait(lock, [&] { return markersHandled_ == marker; });
    }
    return received_;
  }
  // From now on the companion takes each WM_COPYDATA and answers it only once released, as one
  // stopped, or busy with a transfer, does; a hold that nobody releases ends after a guard time
  // (so that a sender that waits for the answer comes back to fail its test), which WaitedOut tells.
  void HoldCopyData() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  // Waits until a WM_COPYDATA has come under the hold; whether it is held still.
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return heldCount_ > 0; });
    return held_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    released_.notify_all();
  }
  bool WaitedOut() {
    std::lock_guard lock(mutex_);
    return waitedOut_;
  }
  // The window goes and the thread ends.
  void Close() {
    Release();
    if (!thread_.joinable()) return;
    PostThreadMessage(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }

 private:
  static LRESULT Procedure(void* context, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<ScriptedCompanion*>(context)->Handle(message, wParam, lParam);
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMarker) {
      std::lock_guard lock(mutex_);
      ++markersHandled_;
      handled_.notify_all();
      return 0;
    }
    CompanionMessage m{message, wParam, lParam, {}};
    if (message == WM_COPYDATA) {
      const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto* bytes = static_cast<const unsigned char*>(block->lpData);
      m.wParam = block->dwData;
      m.bytes.assign(bytes, bytes + block->cbData);
    }
    {
      std::unique_lock lock(mutex_);
      received_.push_back(std::move(m));
      if (message == WM_COPYDATA && holding_) {
        held_ = true;
        ++heldCount_;
        released_.notify_all();
        waitedOut_ = !released_.wait_for(lock, kHoldGuard, [this] { return !holding_; });
        held_ = false;
      }
    }
    if (message == WM_NORROW_COMMAND && wParam == kNorrowLogIn) AnswerLogIn();
    return 1;
  }

  void AnswerLogIn() {
    const HWND main = FindWindow(kTesvaneWindowClass, kTesvaneWindowTitle);
    switch (onLogIn_) {
      case OnLogIn::Accept: PostMessage(main, WM_NORROW_PROGRESS, kProgressSession, kLoggedIn); break;
      case OnLogIn::Refuse: PostMessage(main, WM_NORROW_FAILED, kFailedLogIn, kLoginRefused); break;
      case OnLogIn::Silent: break;
      case OnLogIn::Vanish: Unpublish(); break;
    }
  }

  void Unpublish() {
    std::lock_guard lock(mutex_);
    if (gone_) return;
    gone_ = true;
    RemoveWindowRecord(hwnd_);
    UnregisterWindow(hwnd_);
  }

  void Run() {
    const HWND hwnd = RegisterWindow(&Procedure, this);
    PublishWindowRecord(hwnd, kNorrowWindowClass, kNorrowWindowTitle);
    {
      std::lock_guard lock(mutex_);
      threadId_ = GetCurrentThreadId();
      hwnd_ = hwnd;
    }
    ready_.notify_all();
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    Unpublish();
  }

  // Posted behind everything else, so its handling says the rest was handled.
  static constexpr UINT kMarker = WM_USER + 0x7F00;
  static constexpr std::chrono::seconds kHoldGuard{20};

  OnLogIn onLogIn_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable handled_;
  std::condition_variable released_;
  bool holding_ = false;
  bool held_ = false;
  int heldCount_ = 0;
  bool waitedOut_ = false;
  int markersPosted_ = 0;
  int markersHandled_ = 0;
  std::atomic<HWND> hwnd_{0};
  DWORD threadId_ = 0;
  bool gone_ = false;  // the window is unregistered
  std::vector<CompanionMessage> received_;
  std::thread thread_;
};
