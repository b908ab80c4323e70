// TTimer: calls OnTimer every Interval milliseconds while Enabled, on the thread that made it.
// It runs on the layer's clock, so a test's virtual clock drives it. An Interval of 0 never
// fires; enabling again or changing the interval starts the interval anew.
#pragma once

#include <functional>

#include "platform/vcl/component.h"
#include "platform/win/types.h"

class TTimer : public TComponent {
 public:
  // Enabled, 1000 ms, as a new timer is; owner may be nullptr.
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  UINT Interval() const { return interval_; }
  void SetInterval(UINT intervalMs);

  std::function<void()> OnTimer;

 private:
  static LRESULT Procedure(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Update();

  bool enabled_ = true;
  UINT interval_ = 1000;
  HWND hwnd_;  // a window of the queue only, which receives the WM_TIMERs
};
