#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

// Periodic timers re-armed from their firing time, as window timers are.
class FakeScheduler : public ClockScheduler {
 public:
  struct Timer {
    int id;
    ULONGLONG interval;
    ULONGLONG next;
  };
  FakeScheduler() { SetClockScheduler(this); }
  ~FakeScheduler() override { SetClockScheduler(nullptr); }

  void Add(int id, ULONGLONG interval) { timers.push_back({id, interval, GetTickCount64() + interval}); }

  bool NextDue(ULONGLONG& tickMs) override {
    if (timers.empty()) return false;
    tickMs = timers.front().next;
    for (const Timer& t : timers) tickMs = std::min(tickMs, t.next);
    return true;
  }
  void FireDue(ULONGLONG now) override {
    for (Timer& t : timers) {
      if (t.next > now) continue;
      fired.emplace_back(t.id, now);
      t.next = now + t.interval;
      if (onFire) onFire(t.id, now);
    }
  }

  std::vector<Timer> timers;
  std::vector<std::pair<int, ULONGLONG>> fired;
  std::function<void(int, ULONGLONG)> onFire;
};

SYSTEMTIME Local() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return st;
}

TEST(VirtualClock, AdvanceFiresEachDueTimeInOrder) {
  VirtualClock clock(1000);
  ASSERT_TRUE(clock.SetLocal(2024, 3, 8, 8, 29, 59, 800));
  FakeScheduler sched;
  sched.Add(1, 100);
  sched.Add(2, 250);
  clock.Advance(600);
  std::vector<std::pair<int, ULONGLONG>> want = {{1, 1100}, {1, 1200}, {2, 1250}, {1, 1300},
                                                 {1, 1400}, {1, 1500}, {2, 1500}, {1, 1600}};
  EXPECT_EQ(sched.fired, want);
  EXPECT_EQ(GetTickCount64(), 1600u);
  SYSTEMTIME st = Local();
  EXPECT_EQ(st.wHour, 8);
  EXPECT_EQ(st.wMinute, 30);
  EXPECT_EQ(st.wSecond, 0);
  EXPECT_EQ(st.wMilliseconds, 400);
}

TEST(VirtualClock, TimerSeesTheTimeItIsDueAt) {
  VirtualClock clock;
  ASSERT_TRUE(clock.SetLocal(2024, 3, 8, 8, 29, 30));
  FakeScheduler sched;
  sched.Add(1, 30000);
  std::vector<int> minutes;
  sched.onFire = [&](int, ULONGLONG) {
    SYSTEMTIME st = Local();
    minutes.push_back(st.wHour * 60 + st.wMinute);
  };
  clock.Advance(90000);
  EXPECT_EQ(minutes, (std::vector<int>{510, 510, 511}));
}

TEST(VirtualClock, AdvanceFromInsideATimerNeverMovesTimeBack) {
  VirtualClock clock;
  FakeScheduler sched;
  sched.Add(1, 100);
  bool nested = false;
  sched.onFire = [&](int, ULONGLONG now) {
    if (now == 100 && !nested) {
      nested = true;
      clock.Advance(1000);  // a scripted answer stepping the clock inside a modal loop
    }
  };
  clock.Advance(300);
  ASSERT_GE(sched.fired.size(), 11u);
  for (size_t i = 1; i < sched.fired.size(); ++i) EXPECT_LT(sched.fired[i - 1].second, sched.fired[i].second);
  EXPECT_EQ(GetTickCount64(), 1100u);
}

TEST(VirtualClock, SleepMovesTimeAndOverdueTimersFireOnceAtTheNextStep) {
  VirtualClock clock;
  FakeScheduler sched;
  sched.Add(1, 100);
  Sleep(550);
  EXPECT_EQ(GetTickCount(), 550u);
  EXPECT_TRUE(sched.fired.empty());
  clock.Advance(0);
  EXPECT_EQ(sched.fired, (std::vector<std::pair<int, ULONGLONG>>{{1, 550}}));
}

TEST(VirtualClock, SleepOnAnotherThreadDoesNotMoveTime) {
  VirtualClock clock(5);
  std::thread([] { Sleep(10000); }).join();
  EXPECT_EQ(GetTickCount64(), 5u);
}

TEST(VirtualClock, SchedulerThatDoesNotRearmCannotStallAStep) {
  struct Stuck : ClockScheduler {
    int fires = 0;
    bool NextDue(ULONGLONG& t) override { t = 10; return true; }
    void FireDue(ULONGLONG) override { ++fires; }
  } stuck;
  VirtualClock clock;
  SetClockScheduler(&stuck);
  clock.Advance(5);
  EXPECT_EQ(stuck.fires, 0);
  clock.Advance(20);
  SetClockScheduler(nullptr);
  EXPECT_EQ(GetTickCount64(), 25u);
  EXPECT_LE(stuck.fires, 20);
}

TEST(VirtualClock, TickCountWrapsAt32Bits) {
  VirtualClock clock(0xFFFFFF00u);
  DWORD before = GetTickCount();
  clock.Advance(0x200);
  EXPECT_EQ(GetTickCount(), 0x100u);
  EXPECT_EQ(GetTickCount64(), 0x100000100u);
  EXPECT_EQ(static_cast<DWORD>(GetTickCount() - before), 0x200u);  // elapsed still right
}

TEST(VirtualClock, LocalUtcAndWeekday) {
  VirtualClock clock;
  ASSERT_TRUE(clock.SetLocal(2024, 1, 1, 8, 59, 59, 999));  // a Monday; Tokyo is UTC+9
  SYSTEMTIME st = Local();
  EXPECT_EQ(st.wDayOfWeek, 1);
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  EXPECT_EQ(utc.wYear, 2023);
  EXPECT_EQ(utc.wMonth, 12);
  EXPECT_EQ(utc.wDay, 31);
  EXPECT_EQ(utc.wHour, 23);
  EXPECT_EQ(utc.wDayOfWeek, 0);
  clock.Advance(1);
  GetSystemTime(&utc);
  EXPECT_EQ(utc.wYear, 2024);
  EXPECT_EQ(utc.wHour, 0);
  EXPECT_EQ(Local().wHour, 9);
}

TEST(VirtualClock, SetLocalRefusesImpossibleDates) {
  VirtualClock clock;
  ASSERT_TRUE(clock.SetLocal(2024, 2, 29));
  const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                        {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}};
  for (const auto& b : bad) {
    EXPECT_FALSE(clock.SetLocal(b[0], b[1], b[2], b[3], b[4], b[5])) << b[0] << "-" << b[1] << "-" << b[2];
  }
  EXPECT_EQ(Local().wDay, 29);  // a refused setting leaves the clock as it was
}

TEST(VirtualClock, UninstallRestoresTheRealClock) {
  {
    VirtualClock clock(7);
    EXPECT_TRUE(IsClockVirtual());
  }
  EXPECT_FALSE(IsClockVirtual());
  ULONGLONG start = GetTickCount64();
  Sleep(15);
  EXPECT_GE(GetTickCount64() - start, 15u);
  SYSTEMTIME st = Local();
  EXPECT_GE(st.wYear, 2024);
}

}  // namespace

namespace {

long long WallSecondsNow() {
  SYSTEMTIME st{};
  GetSystemTime(&st);
  tm t{};
  t.tm_year = st.wYear - 1900;
  t.tm_mon = st.wMonth - 1;
  t.tm_mday = st.wDay;
  t.tm_hour = st.wHour;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSecond;
  return static_cast<long long>(timegm(&t));
}

TEST(RealClock, TheDemoShiftMovesTheWallClockButNeverTheTicks) {
  struct Case {
    const char* shift;
    long long seconds;
  };
  for (const Case c : {Case{"-259200", -259200}, Case{"3600", 3600}, Case{"", 0}, Case{"12abc", 0},
                       Case{"999999999999", 0}}) {
    setenv("TESVANE_CLOCK_SHIFT", c.shift, 1);
    const ULONGLONG ticks = GetTickCount64();
    const long long wall = WallSecondsNow();
    EXPECT_NEAR(static_cast<double>(wall - time(nullptr)), static_cast<double>(c.seconds), 2.0) << c.shift;
    EXPECT_LT(GetTickCount64() - ticks, 1000u);
  }
  unsetenv("TESVANE_CLOCK_SHIFT");
}

}  // namespace

TEST(RealClock, AFastClockRunsWallTicksAndSleepsFasterFromItsOrigin) {
  const long long origin = static_cast<long long>(time(nullptr)) - 10;
  setenv("TESVANE_CLOCK_ORIGIN", std::to_string(origin).c_str(), 1);
  setenv("TESVANE_CLOCK_RATE", "100", 1);
  setenv("TESVANE_CLOCK_SHIFT", "3600", 1);
  // Ten real seconds after the origin the wall clock has run 1,000 seconds past the shifted origin.
  EXPECT_NEAR(static_cast<double>(WallSecondsNow() - origin), 3600.0 + 1000.0, 200.0);
  const ULONGLONG ticks = GetTickCount64();
  const ULONGLONG real = RealTickCount64();
  Sleep(5000);  // 50 ms of real time, never the 5 s it would take at the real rate
  EXPECT_GE(RealTickCount64() - real, 49u);
  EXPECT_LT(RealTickCount64() - real, 5000u);
  EXPECT_GE(GetTickCount64() - ticks, 4900u);
  // The wait for a due time is the fast milliseconds left over the rate, rounded up: 1,001 fast
  // ms are 11 real ones. The clock runs on between the readings, by as much as it ran then.
  const ULONGLONG before = GetTickCount64();
  const ULONGLONG wait = RealMsUntil(before + 1001);
  const ULONGLONG after = GetTickCount64();
  EXPECT_LE(wait, 11u);
  EXPECT_GE(wait, (before + 1001 - std::min(after, before + 1001) + 99) / 100) << after - before << " ms between";
  EXPECT_EQ(RealMsUntil(GetTickCount64() - 1), 0u);
  // A skip sets the fast clock forward once it is reached; one not reached yet changes nothing.
  setenv("TESVANE_CLOCK_SKIPS", "500:2000,5000:9000", 1);
  EXPECT_NEAR(static_cast<double>(WallSecondsNow() - origin), 3600.0 + 1000.0 + 1500.0, 200.0);
  setenv("TESVANE_CLOCK_SKIPS", "500:2000,1000:1200,5000", 1);  // the second is before the first's end
  EXPECT_NEAR(static_cast<double>(WallSecondsNow() - origin), 3600.0 + 1000.0 + 1500.0, 200.0);
  unsetenv("TESVANE_CLOCK_SKIPS");
  // Without an origin the rate counts for nothing.
  unsetenv("TESVANE_CLOCK_ORIGIN");
  EXPECT_NEAR(static_cast<double>(WallSecondsNow() - time(nullptr)), 3600.0, 2.0);
  EXPECT_LE(RealMsUntil(GetTickCount64() + 1000), 1000u);
  EXPECT_GE(RealMsUntil(GetTickCount64() + 1000), 990u);
  unsetenv("TESVANE_CLOCK_RATE");
  unsetenv("TESVANE_CLOCK_SHIFT");
}

TEST(RealClock, AHeldFastClockStandsWithItsTimersAndSleepsAndRunsOnFromTheSameReading) {
  ScratchFolder scratch;
  ASSERT_TRUE(CreateClockHolds((scratch + "holds").c_str()));
  EXPECT_FALSE(HoldFastClock(true)) << "no file named yet";
  setenv("TESVANE_CLOCK_ORIGIN", std::to_string(static_cast<long long>(time(nullptr))).c_str(), 1);
  setenv("TESVANE_CLOCK_RATE", "100", 1);
  setenv("TESVANE_CLOCK_HOLDS", (scratch + "holds").c_str(), 1);
  ASSERT_TRUE(HoldFastClock(true));
  const ULONGLONG ticks = GetTickCount64();
  const long long wall = WallSecondsNow();
  // A sleep of 10 real ms on the running clock lasts while the clock is held.
  ULONGLONG sleptUntil = 0;
  std::thread sleeper([&] {
    Sleep(1000);
    sleptUntil = RealTickCount64();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(GetTickCount64(), ticks);
  EXPECT_EQ(WallSecondsNow(), wall);
  // A loop waiting for a timer looks again now and then instead of at once.
  EXPECT_GE(RealMsUntil(ticks + 1), 20u);
  const ULONGLONG released = RealTickCount64();
  ASSERT_TRUE(HoldFastClock(false));
  sleeper.join();
  EXPECT_GE(sleptUntil, released);
  // Let go, it runs on from where it stood: no further than the real time since, at its rate (the
  // 100 ms held would have put it 10 s on).
  const ULONGLONG sinceRelease = RealTickCount64() - released;
  EXPECT_LE(GetTickCount64() - ticks, (sinceRelease + 2) * 100);
  EXPECT_LE(RealMsUntil(GetTickCount64() + 1000), 10u);
  unsetenv("TESVANE_CLOCK_HOLDS");
  unsetenv("TESVANE_CLOCK_RATE");
  unsetenv("TESVANE_CLOCK_ORIGIN");
}

// Held at any moment of a real second, the wall clock stands at the very millisecond it read at
// the hold, never earlier than any reading before it, and runs on from it once let go.
TEST(RealClock, AHeldFastClockReadsWhatItReadAtTheHoldAtEveryPhaseOfTheSecond) {
  ScratchFolder scratch;
  ASSERT_TRUE(CreateClockHolds((scratch + "holds").c_str()));
  setenv("TESVANE_CLOCK_ORIGIN", std::to_string(static_cast<long long>(time(nullptr)) - 5).c_str(), 1);
  setenv("TESVANE_CLOCK_RATE", "1000", 1);  // a real millisecond is a second of the fast clock
  setenv("TESVANE_CLOCK_HOLDS", (scratch + "holds").c_str(), 1);
  auto wallMs = [] {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    return WallSecondsNow() * 1000 + st.wMilliseconds;
  };
  long long last = wallMs();
  for (int phase = 0; phase < 200; ++phase) {
    SCOPED_TRACE("hold " + std::to_string(phase));
    // Each hold begins a little further into the real second: 200 holds over some 1.3 s.
    std::this_thread::sleep_for(std::chrono::microseconds(6500));
    const long long before = wallMs();
    ASSERT_GE(before, last);
    ASSERT_TRUE(HoldFastClock(true));
    const long long held = wallMs();
    EXPECT_GE(held, before);
    for (int look = 0; look < 5; ++look) {
      std::this_thread::yield();
      ASSERT_EQ(wallMs(), held);
    }
    ASSERT_TRUE(HoldFastClock(false));
    last = wallMs();
    ASSERT_GE(last, held);
  }
  unsetenv("TESVANE_CLOCK_HOLDS");
  unsetenv("TESVANE_CLOCK_RATE");
  unsetenv("TESVANE_CLOCK_ORIGIN");
}
