/*
 * Checks window timers against a virtual clock, so expiry times are exact and no test sleeps.
 * SetTimer arms a timer, VirtualClock::Advance moves time on and delivers WM_TIMER, and TimerLog's
 * window procedure records the id with the clock's reading at that moment. Queue hooks set by a
 * test apply beyond the log, so they are put back before messages are counted.
 */
#include "platform/win/window_timers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/win/clock.h"
#include "tests/support/scratch_folder.h"
#include "platform/win/message_queue.h"

namespace {

// Each WM_TIMER is noted with the virtual time it arrived at.
struct TimerLog {
  std::vector<std::pair<UINT_PTR, ULONGLONG>> fired;
  VirtualClock* clock = nullptr;
  HWND hwnd = 0;
  std::function<void(UINT_PTR)> onTimer;
  // The window keeps this object's address as its context, so a log must stay where it was built
  // until its destructor unregisters the window.
  explicit TimerLog(VirtualClock* c) : clock(c) { hwnd = RegisterWindow(&Proc, this); }
  ~TimerLog() { UnregisterWindow(hwnd); }
  static LRESULT Proc(void* context, HWND, UINT message, WPARAM wParam, LPARAM) {
    auto* self = static_cast<TimerLog*>(context);
    if (message == WM_TIMER) {
      self->fired.emplace_back(wParam, self->clock->TickMs());
      if (self->onTimer) self->onTimer(wParam);
    }
    return 0;
  }
};

class WindowTimersTest : public testing::Test {
 protected:
  void SetUp() override {
    // Window handles come from the runtime folder, which must be the user's own.
    static ScratchFolder runtime;
    // The folder is static so that the path in the environment stays valid from one test to the
    // next.
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
  }
  VirtualClock clock{1000};
};

TEST_F(WindowTimersTest, EachDueTimeWithinAStepFiresInTimeOrder) {
  TimerLog log(&clock);
  SetTimer(log.hwnd, 1, 100);
  SetTimer(log.hwnd, 2, 250);
  clock.Advance(500);
  // The clock starts at 1000, so 100 ms falls due at 1100. At 1500 both timers are due, and timer
  // 1 comes first.
  std::vector<std::pair<UINT_PTR, ULONGLONG>> expected = {{1, 1100}, {1, 1200}, {2, 1250}, {1, 1300},
                                                          {1, 1400}, {1, 1500}, {2, 1500}};
  EXPECT_EQ(log.fired, expected);
}

TEST_F(WindowTimersTest, ShortIntervalsCountAsTenMilliseconds) {
  TimerLog log(&clock);
  SetTimer(log.hwnd, 7, 1);
  // An interval of 1 is raised to 10, giving expiries at 1010, 1020 and 1030 before the clock
  // stops at 1035.
  clock.Advance(35);
  EXPECT_EQ(log.fired.size(), 3u);
}

TEST_F(WindowTimersTest, SettingAgainRearmsAndKillingStops) {
  TimerLog log(&clock);
  SetTimer(log.hwnd, 6, 150);
  clock.Advance(100);
  SetTimer(log.hwnd, 6,
           150);  // the watchdog pattern: re-armed before it expires
  // Re-arming at 1100 moved the due time from 1150 to 1250, so nothing has fired at 1200.
  clock.Advance(100);
  EXPECT_TRUE(log.fired.empty());
  clock.Advance(50);
  ASSERT_EQ(log.fired.size(), 1u);
  EXPECT_EQ(log.fired[0].second, 1250u);
  EXPECT_TRUE(KillTimer(log.hwnd, 6));
  EXPECT_FALSE(KillTimer(log.hwnd, 6));
  clock.Advance(1000);
  EXPECT_EQ(log.fired.size(), 1u);
}

TEST_F(WindowTimersTest, ExpiriesWhileOnePendsCoalesceIntoOneMessage) {
  TimerLog log(&clock);
  // No one drains the queue between the expiries: the thread is busy.
  ThreadQueueHooks busy;
  // An empty drain leaves WM_TIMER in the queue, where ten expiries must collapse into one
  // message.
  busy.drain = [] {};
  SetThreadQueueHooks(busy);
  SetTimer(log.hwnd, 3, 10);
  clock.Advance(100);
  SetThreadQueueHooks({});
  MSG msg;
  int timers = 0;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_TIMER) ++timers;
  }
  EXPECT_EQ(timers, 1);
}

TEST_F(WindowTimersTest, ATimerMayKillItselfAndStartAnother) {
  TimerLog log(&clock);
  log.onTimer = [&](UINT_PTR id) {
    if (id == 3) {
      KillTimer(log.hwnd, 3);
      SetTimer(log.hwnd, 4, 100);
    }
  };
  SetTimer(log.hwnd, 3, 100);
  clock.Advance(300);
  std::vector<std::pair<UINT_PTR, ULONGLONG>> expected = {{3, 1100}, {4, 1200}, {4, 1300}};
  EXPECT_EQ(log.fired, expected);
}

TEST_F(WindowTimersTest, NoWindowNoTimer) { EXPECT_EQ(SetTimer(0x7FFFFFF1u, 1, 100), 0u); }

TEST_F(WindowTimersTest, AGoneWindowsTimersStop) {
  auto* log = new TimerLog(&clock);
  SetTimer(log->hwnd, 1, 10);
  // Deleting the log unregisters its window, which must take the armed timer with it.
  delete log;
  clock.Advance(100);
  std::uint64_t due = 0;
  EXPECT_FALSE(NextTimerDue(GetCurrentThreadId(), &due));
}

}  // namespace
