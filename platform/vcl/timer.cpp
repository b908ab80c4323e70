/*
 * Runs a timer on a window of its own. The constructor and both setters lead to Update, which arms
 * that window's timer afresh, and Procedure turns its WM_TIMER into a call of OnTimer.
 */
#include "platform/vcl/timer.h"

#include "platform/win/message_queue.h"
#include "platform/win/window_timers.h"

namespace {
constexpr UINT_PTR kTimerId = 1;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), hwnd_(RegisterWindow(&TTimer::Procedure, this)) { Update(); }

TTimer::~TTimer() {
  if (hwnd_ != 0) UnregisterWindow(hwnd_);
}

void TTimer::SetEnabled(bool enabled) {
  // Enabling an enabled timer leaves its running interval alone.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(UINT intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  Update();
}

void TTimer::Update() {
  if (hwnd_ == 0) return;
  // Killed first in every case, so disabling or an interval of 0 leaves none running.
  KillTimer(hwnd_, kTimerId);
  if (enabled_ && interval_ > 0) SetTimer(hwnd_, kTimerId, interval_);
}

LRESULT TTimer::Procedure(void* context, HWND, UINT message, WPARAM wParam, LPARAM) {
  auto* timer = static_cast<TTimer*>(context);
  if (message == WM_TIMER && wParam == kTimerId && timer->OnTimer) {
    // A copy: the handler may replace OnTimer or free the timer's owner's other parts.
    std::function<void()> handler = timer->OnTimer;
    handler();
  }
  return 0;
}
