// Running a job dialog in a test: the answer for the dialog steps the virtual clock, on which the
// dialog polls its worker, until the dialog has ended by itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <thread>  // with the clocks of std::chrono, whose own header has a text CP932 cannot hold

#include "platform/afx/dialog.h"
#include "platform/afx/message_pump.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"

// Steps the virtual clock (the dialog polls its worker on it) until done() holds, at most 10 s of
// real time.
inline bool RunUntil(VirtualClock& clock, const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    clock.Advance(100);
    PumpPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The answer for the job dialog itself: act runs inside its loop, then the clock moves on until
// the dialog has ended by itself; ended then looks at it before its window goes.
inline void QueueJobRun(VirtualClock& clock, std::function<void(CDialog&)> act = nullptr,
                        std::function<void(CDialog&)> ended = nullptr) {
  testhooks::QueueCallback([&clock, act, ended](const testhooks::Shown& shown) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
    if (act) act(*d);
    EXPECT_TRUE(RunUntil(clock, [d] { return !d->IsWindowVisible(); })) << "the job did not end";
    if (ended) ended(*d);
    return 0;
  });
}

