#include "platform/win/clock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/win/calendar.h"
#include "platform/win/error.h"

namespace {

std::atomic<ClockScheduler*> g_scheduler{nullptr};
std::atomic<VirtualClock*> g_virtual{nullptr};

void FillSystemTime(std::int64_t epochMs, bool local, SYSTEMTIME* st) {
  time_t secs = static_cast<time_t>(epochMs / 1000);
  int ms = static_cast<int>(epochMs % 1000);
  if (ms < 0) {
    ms += 1000;
    --secs;
  }
  tm t{};
  if (local) {
    localtime_r(&secs, &t);
  } else {
    gmtime_r(&secs, &t);
  }
  st->wYear = static_cast<WORD>(t.tm_year + 1900);
  st->wMonth = static_cast<WORD>(t.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st->wDay = static_cast<WORD>(t.tm_mday);
  st->wHour = static_cast<WORD>(t.tm_hour);
  st->wMinute = static_cast<WORD>(t.tm_min);
  st->wSecond = static_cast<WORD>(t.tm_sec);
  st->wMilliseconds = static_cast<WORD>(ms);
}

// A whole number from the environment within [low, high]; fallback when unset or not such a number.
long long EnvNumber(const char* name, long long low, long long high, long long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == 0) return fallback;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (*end != 0 || errno != 0 || value < low || value > high) return fallback;
  return value;
}

// The wall clock's shift from TESVANE_CLOCK_SHIFT (seconds, at most ten years either way): the demo
// runs its programs on a clock inside trading hours. 0 when unset or not such a number.
std::int64_t WallClockShiftMs() {
  constexpr long long kTenYears = 10LL * 366 * 86400;
  return EnvNumber("TESVANE_CLOCK_SHIFT", -kTenYears, kTenYears, 0) * 1000;
}

// How many times faster than real time the clock runs (TESVANE_CLOCK_RATE), counted from the real
// second TESVANE_CLOCK_ORIGIN: a simulated day runs both programs on one fast clock. 1 unless both
// are set.
long long ClockRate() {
  const long long rate = EnvNumber("TESVANE_CLOCK_RATE", 1, 10000, 1);
  return rate > 1 && EnvNumber("TESVANE_CLOCK_ORIGIN", 1, 1LL << 40, 0) != 0 ? rate : 1;
}

// The fast clock's milliseconds since its origin with the skips of TESVANE_CLOCK_SKIPS applied:
// "from:to,..." in seconds of the fast clock after the origin, each later than the one before.
// When the clock reaches a skip's start it reads the skip's end from then on, as when a user sets
// the clock forward: the wall clock jumps, tick counts do not. A list that does not parse skips
// nothing from its first bad entry on.
std::int64_t SkippedForward(std::int64_t ms) {
  const char* text = std::getenv("TESVANE_CLOCK_SKIPS");
  std::int64_t passed = 0;
  while (text != nullptr && *text != 0) {
    char* end = nullptr;
    const long long from = std::strtoll(text, &end, 10);
    if (*end != ':') break;
    const long long to = std::strtoll(end + 1, &end, 10);
    if ((*end != ',' && *end != 0) || from * 1000 < passed || to <= from) break;
    if (ms < from * 1000) break;
    ms += (to - from) * 1000;
    passed = to * 1000;
    text = *end == ',' ? end + 1 : end;
  }
  return ms;
}

// The holds of the fast clock, shared through the file of TESVANE_CLOCK_HOLDS: the real milliseconds
// held before the current hold, and when the current hold began (0 while the clock runs), each on
// the monotonic tick that tick counts run on and on the real wall clock that the wall clock runs
// on. A reading takes the hold off the same clock it reads, so a held wall clock stands at exactly
// the reading it had when the hold began, however long apart the two clocks are read.
// The one driver makes the sequence odd while it writes.
struct ClockHolds {
  std::atomic<std::uint64_t> sequence;
  std::atomic<std::uint64_t> heldMs;
  std::atomic<std::uint64_t> holdingSince;
  std::atomic<std::uint64_t> heldWallMs;
  std::atomic<std::uint64_t> holdingSinceWall;
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the holds are shared between processes");

// While held, a loop looks again this often for the clock to go on.
constexpr std::uint64_t kHeldLookMs = 20;

// This process's mapping of the file of holds (the first one named); null while none is named or
// with the clock at its own rate.
ClockHolds* Holds() {
  static std::atomic<ClockHolds*> mapped{nullptr};
  const char* path = std::getenv("TESVANE_CLOCK_HOLDS");
  if (path == nullptr || *path == 0 || ClockRate() == 1) return nullptr;
  if (ClockHolds* holds = mapped.load()) return holds;
  const int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return nullptr;
  void* view = mmap(nullptr, sizeof(ClockHolds), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (view == MAP_FAILED) return nullptr;
  ClockHolds* expected = nullptr;
  if (!mapped.compare_exchange_strong(expected, static_cast<ClockHolds*>(view))) {
    munmap(view, sizeof(ClockHolds));
    return expected;
  }
  return static_cast<ClockHolds*>(view);
}

// The real wall clock's milliseconds since 1970.
std::uint64_t RealWallMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

// The real milliseconds the fast clock has stood still up to now, on the monotonic tick (wall
// false) or on the real wall clock (true); holding tells whether it stands now.
std::uint64_t HeldMs(std::uint64_t now, bool wall, bool* holding = nullptr) {
  ClockHolds* holds = Holds();
  std::uint64_t held = 0, since = 0;
  for (std::uint64_t sequence = 1; holds != nullptr && sequence % 2 != 0;) {
    sequence = holds->sequence.load();
    held = (wall ? holds->heldWallMs : holds->heldMs).load();
    since = (wall ? holds->holdingSinceWall : holds->holdingSince).load();
    if (holds->sequence.load() != sequence) sequence = 1;
  }
  if (holding != nullptr) *holding = since != 0;
  return held + (since != 0 && now > since ? now - since : 0);
}

// The real ticks the fast clock has run: the real ones less the holds.
std::uint64_t RunningTickMs() {
  const std::uint64_t now = RealTickCount64();
  return now - HeldMs(now, false);
}

std::int64_t EpochNowMs() {
  if (VirtualClock* v = g_virtual.load()) return v->EpochMs();
  const std::uint64_t real = RealWallMs();
  auto ms = static_cast<std::int64_t>(real);
  if (const long long rate = ClockRate(); rate > 1) {
    const std::int64_t origin = EnvNumber("TESVANE_CLOCK_ORIGIN", 1, 1LL << 40, 0) * 1000;
    ms -= static_cast<std::int64_t>(HeldMs(real, true));
    ms = origin + SkippedForward((ms - origin) * rate);
  }
  return ms + WallClockShiftMs();
}

// Local date and time to milliseconds since the epoch; -1 when a field is out of range (31
// February is refused, not moved into March).
std::int64_t LocalToEpochMs(int year, int month, int day, int hour, int minute, int second,
                            int millisecond) {
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return -1;
  }
  const std::int64_t secs = LocalTimeToSeconds(year, month, day, hour, minute, second);
  return secs == -1 ? -1 : secs * 1000 + millisecond;
}

}  // namespace

std::int64_t LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second) {
  tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(mktime(&t));
}

void SetClockScheduler(ClockScheduler* scheduler) { g_scheduler.store(scheduler); }

ClockScheduler* GetClockScheduler() { return g_scheduler.load(); }

void GetLocalTime(SYSTEMTIME* st) { FillSystemTime(EpochNowMs(), true, st); }

void GetSystemTime(SYSTEMTIME* st) { FillSystemTime(EpochNowMs(), false, st); }

ULONGLONG GetTickCount64() {
  if (VirtualClock* v = g_virtual.load()) return v->TickMs();
  const auto rate = static_cast<ULONGLONG>(ClockRate());
  return (rate > 1 ? RunningTickMs() : RealTickCount64()) * rate;
}

ULONGLONG RealMsUntil(ULONGLONG dueTickMs) {
  const ULONGLONG now = GetTickCount64();
  if (dueTickMs <= now) return 0;
  const auto rate = static_cast<ULONGLONG>(IsClockVirtual() ? 1 : ClockRate());
  const ULONGLONG ms = (dueTickMs - now + rate - 1) / rate;
  bool holding = false;
  if (rate > 1) HeldMs(RealTickCount64(), false, &holding);
  return holding ? std::max(ms, kHeldLookMs) : ms;
}

ULONGLONG RealTickCount64() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000 + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000;
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD ms) {
  if (VirtualClock* v = g_virtual.load()) {
    // Only the test's own thread moves virtual time, so a worker's sleep cannot make a test's
    // timing depend on thread scheduling; the worker just gives up its turn.
    if (v->OwnedByThisThread()) {
      v->Skip(ms);
    } else {
      std::this_thread::yield();
    }
    return;
  }
  // On the fast clock the sleep lasts until its time has passed there, held or not.
  const bool fast = ClockRate() > 1;
  const ULONGLONG end = GetTickCount64() + ms;
  ULONGLONG left = fast ? RealMsUntil(end) : ms;
  do {
    timespec ts{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
    left = fast ? RealMsUntil(end) : 0;
  } while (left > 0);
}

bool IsClockVirtual() { return g_virtual.load() != nullptr; }

BOOL CreateClockHolds(const char* path) {
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ftruncate(fd, sizeof(ClockHolds)) != 0) {
    SetLastError(ErrorFromErrno(errno));
    if (fd >= 0) close(fd);
    return FALSE;
  }
  close(fd);
  return TRUE;
}

bool HoldFastClock(bool hold) {
  ClockHolds* holds = Holds();
  if (holds == nullptr) return false;
  const std::uint64_t now = std::max<std::uint64_t>(RealTickCount64(), 1);
  const std::uint64_t wallNow = RealWallMs();
  holds->sequence.fetch_add(1);
  const std::uint64_t since = holds->holdingSince.load();
  const std::uint64_t sinceWall = holds->holdingSinceWall.load();
  if (hold && since == 0) {
    holds->holdingSince.store(now);
    holds->holdingSinceWall.store(wallNow);
  }
  if (!hold && since != 0) {
    holds->heldMs.fetch_add(now - since);
    holds->holdingSince.store(0);
    holds->heldWallMs.fetch_add(wallNow > sinceWall ? wallNow - sinceWall : 0);
    holds->holdingSinceWall.store(0);
  }
  holds->sequence.fetch_add(1);
  return true;
}

VirtualClock::VirtualClock(ULONGLONG startTickMs)
    : tick_(startTickMs),
      epochMs_(LocalToEpochMs(2000, 1, 3, 9, 0, 0, 0)),
      owner_(std::this_thread::get_id()),
      previous_(g_virtual.exchange(this)) {}

VirtualClock::~VirtualClock() { g_virtual.store(previous_); }

bool VirtualClock::SetLocal(int year, int month, int day, int hour, int minute, int second,
                            int millisecond) {
  std::int64_t ms = LocalToEpochMs(year, month, day, hour, minute, second, millisecond);
  if (ms < 0) return false;
  epochMs_.store(ms);
  return true;
}

void VirtualClock::MoveTo(ULONGLONG tickMs) {
  ULONGLONG now = tick_.load();
  if (tickMs <= now) return;
  epochMs_.fetch_add(static_cast<std::int64_t>(tickMs - now));
  tick_.store(tickMs);
}

void VirtualClock::Skip(ULONGLONG ms) { MoveTo(tick_.load() + ms); }

void VirtualClock::Advance(ULONGLONG ms) {
  const ULONGLONG end = tick_.load() + ms;
  // Whatever is due when the step begins (overdue after a Sleep) fires first, at the current time.
  // After a firing at time t only due times after t count, so a scheduler that does not re-arm
  // cannot stall the step.
  bool firedNow = false;
  ULONGLONG firedAt = 0;
  for (;;) {
    ClockScheduler* scheduler = g_scheduler.load();
    ULONGLONG due = 0;
    if (scheduler == nullptr || !scheduler->NextDue(due)) break;
    if (firedNow) due = std::max(due, firedAt + 1);
    due = std::max(due, tick_.load());
    if (due > end) break;
    MoveTo(due);
    firedNow = true;
    firedAt = tick_.load();
    scheduler->FireDue(firedAt);
  }
  MoveTo(end);
}
