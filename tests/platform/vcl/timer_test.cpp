// Timers on the virtual clock: interval 0 never fires, enabling again and a new interval start the
// count anew.
#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/timer.h"
#include "platform/win/clock.h"

namespace {

TEST(Timer, FiresEveryIntervalWhileEnabledAndNeverAtZero) {
  VirtualClock clock;
  std::vector<ULONGLONG> fired;
  TTimer timer(nullptr);
  timer.SetEnabled(false);
  timer.SetInterval(300);
  timer.OnTimer = [&] { fired.push_back(clock.TickMs()); };
  clock.Advance(1000);
  EXPECT_TRUE(fired.empty());

  timer.SetEnabled(true);  // at 1000
  clock.Advance(950);
  EXPECT_EQ(fired, (std::vector<ULONGLONG>{1300, 1600, 1900}));

  // Disabled at 1950 and enabled again at 2100: the next tick is a whole interval later.
  timer.SetEnabled(false);
  clock.Advance(150);
  timer.SetEnabled(true);
  clock.Advance(350);
  EXPECT_EQ(fired.back(), 2400u);
  EXPECT_EQ(fired.size(), 4u);

  // A new interval counts from the change (at 2450).
  timer.SetInterval(100);
  clock.Advance(100);
  EXPECT_EQ(fired.back(), 2550u);

  // Interval 0 while enabled never fires.
  timer.SetInterval(0);
  const std::size_t count = fired.size();
  clock.Advance(60000);
  EXPECT_EQ(fired.size(), count);
  EXPECT_TRUE(timer.Enabled());
}

TEST(Timer, AHandlerMayStopItsOwnTimer) {
  VirtualClock clock;
  int ticks = 0;
  TTimer timer(nullptr);
  timer.SetInterval(200);
  timer.OnTimer = [&] {
    if (++ticks == 2) timer.SetEnabled(false);
  };
  clock.Advance(2000);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
