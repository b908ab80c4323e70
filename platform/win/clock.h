// The clock service: local and UTC time, tick counts, sleeping, and the scheduler hook that window
// timers are built on. Tests install a VirtualClock and step it instead of waiting.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/win/types.h"

// What runs timers on the clock. The clock asks for the earliest due time and tells it when that
// time has come; the implementation fires what is due (and drains posted messages) in FireDue.
struct ClockScheduler {
  virtual ~ClockScheduler() = default;
  // Sets tickMs to the earliest due time (on GetTickCount64's scale); false when nothing is due.
  virtual bool NextDue(std::uint64_t& tickMs) = 0;
  // Fires everything due at or before nowTickMs.
  virtual void FireDue(std::uint64_t nowTickMs) = 0;
};

// Registers the scheduler that VirtualClock::Advance drives (nullptr removes it).
void SetClockScheduler(ClockScheduler* scheduler);
ClockScheduler* GetClockScheduler();

// The local time of the machine's zone, with wDayOfWeek 0 (Sunday) to 6. Both readings of the
// wall clock move by TESVANE_CLOCK_SHIFT seconds when it is set (the demo's clock); tick counts
// never do. With TESVANE_CLOCK_RATE (a factor) and TESVANE_CLOCK_ORIGIN (a real second since the
// epoch) both set, the wall clock runs that many times faster from the origin on, where it reads
// the origin plus the shift, and tick counts, timers and sleeps run as fast: every program started
// with the same values keeps the same fast time. TESVANE_CLOCK_SKIPS ("from:to,..." in seconds of
// the fast clock after the origin) sets that wall clock forward at each "from", ticks unmoved.
// TESVANE_CLOCK_HOLDS names a file through which a driver holds that fast clock still (see
// HoldFastClock).
void GetLocalTime(SYSTEMTIME* st);
// The same moment in UTC.
void GetSystemTime(SYSTEMTIME* st);
// Seconds since 1970 of a local date and time of the machine's zone; a field past its range carries
// into the next (day 32 of January is 1 February). -1 when the moment cannot be represented.
std::int64_t LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second);
// Milliseconds since an arbitrary start, wrapping at 2^32 as Win32's tick count does.
DWORD GetTickCount();
// The same reading without the wrap: monotonic, the scale of the scheduler's due times.
ULONGLONG GetTickCount64();
// The real milliseconds until dueTickMs of GetTickCount64's scale, rounded up; 0 when due. What a
// message loop waits for its next timer.
ULONGLONG RealMsUntil(ULONGLONG dueTickMs);
// The machine's monotonic milliseconds whatever clock is installed: the scale of waits on other
// threads and programs, which always take real time.
ULONGLONG RealTickCount64();
// Waits ms milliseconds; under a virtual clock it moves that clock instead (see VirtualClock).
void Sleep(DWORD ms);
// True while a test's virtual clock is installed.
bool IsClockVirtual();

// Makes the file of holds at path, the clock running: every program started with it in
// TESVANE_CLOCK_HOLDS (and the fast clock's rate and origin) shares its holds. FALSE with the last
// error.
BOOL CreateClockHolds(const char* path);
// Holds the fast clock still (hold true) or lets it go on (false) for every program sharing this
// process's file of holds: while held, its wall clock and tick counts stand, its timers do not come
// due and its sleeps last; let go, it runs on from the same reading. False without such a file.
bool HoldFastClock(bool hold);

// A clock that moves only when the test steps it. Constructing one installs it for the whole
// process (the previous clock comes back when it is destroyed). Readable from any thread; stepped
// from the thread that created it.
class VirtualClock {
 public:
  // Starts at 2000-01-03 09:00:00 local time with the tick count at startTickMs.
  explicit VirtualClock(ULONGLONG startTickMs = 0);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  // Sets the local date and time; the tick count does not move (as when a user sets the clock).
  // False for a date or time out of range.
  bool SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                int millisecond = 0);
  // Moves time forward by ms: to each due time of the scheduler in order, firing what is due at
  // each, then to the end of the span. May be called again from inside a timer or a scripted
  // answer; time never moves backwards.
  void Advance(ULONGLONG ms);
  // Moves time forward without firing anything (what Sleep does); due timers fire at the next step.
  void Skip(ULONGLONG ms);

  ULONGLONG TickMs() const { return tick_.load(); }
  // Milliseconds since 1970-01-01 UTC.
  std::int64_t EpochMs() const { return epochMs_.load(); }
  bool OwnedByThisThread() const { return owner_ == std::this_thread::get_id(); }

 private:
  void MoveTo(ULONGLONG tickMs);

  std::atomic<ULONGLONG> tick_;
  std::atomic<std::int64_t> epochMs_;
  std::thread::id owner_;
  VirtualClock* previous_;
};
