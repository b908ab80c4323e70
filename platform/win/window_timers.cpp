/*
 * Keeps the window timers of the whole process in one list under one mutex and turns their
 * expiries into WM_TIMER messages. Expiry only marks a timer pending and re-arms it; the message
 * itself is built when the owner thread's queue asks for one. On a virtual clock the marking is
 * done by FireDue, which then wakes or drains the owner threads, while on the real clock the
 * queue's own request does it. SetTimer connects the scheduler to the clock before it adds a
 * timer.
 */
#include "platform/win/window_timers.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/message_queue.h"

namespace {

constexpr UINT kMinimumIntervalMs = 10;

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  DWORD threadId;
  UINT interval;
  std::uint64_t due;
  bool pending;
  std::uint64_t pendingOrder;  // expiry order among pending timers
};

// The clock drives every window timer of the process through this scheduler.
class WindowTimerScheduler final : public ClockScheduler {
 public:
  bool NextDue(std::uint64_t& tickMs) override {
    std::lock_guard lock(mutex_);
    bool any = false;
    for (const Timer& t : timers_) {
      // The first timer overwrites tickMs without comparing, so the caller's initial value does
      // not matter.
      if (!any || t.due < tickMs) tickMs = t.due;
      any = true;
    }
    return any;
  }

  void FireDue(std::uint64_t now) override {
    std::vector<DWORD> threads;
    {
      std::lock_guard lock(mutex_);
      ExpireLocked(now, 0, &threads);
    }
    // The lock is released by now: code reached from a drain that sets, kills or takes a timer
    // locks the same non-recursive mutex. Other threads are woken before this one starts draining.
    const DWORD self = GetCurrentThreadId();
    for (DWORD thread : threads) {
      if (thread != self) WakeThreadQueue(thread);
    }
    if (std::find(threads.begin(), threads.end(), self) != threads.end()) DrainThreadQueue();
  }

  UINT_PTR Set(HWND hwnd, UINT_PTR id, UINT elapse) {
    DWORD thread = GetWindowThreadId(hwnd);
    if (thread == 0 || id == 0) return 0;
    UINT interval = std::max(elapse, kMinimumIntervalMs);
    std::uint64_t due = GetTickCount64() + interval;
    {
      std::lock_guard lock(mutex_);
      auto it = Find(hwnd, id);
      if (it != timers_.end()) {
        it->interval = interval;
        it->due = due;
        // A WM_TIMER still pending from the old setting is dropped: re-armed at tick 1000 with 50
        // ms, the timer gives nothing before 1050.
        it->pending = false;
      } else {
        timers_.push_back(Timer{hwnd, id, thread, interval, due, false, 0});
      }
    }
    // The owner's loop re-reads the next due time.
    WakeThreadQueue(thread);
    return id;
  }

  bool Kill(HWND hwnd, UINT_PTR id) {
    std::lock_guard lock(mutex_);
    auto it = Find(hwnd, id);
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
  }

  void KillAll(HWND hwnd) {
    std::lock_guard lock(mutex_);
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
        timers_.end());
  }

  bool Take(DWORD thread, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* msg) {
    // A filter of 0 and 0 lets everything through. A range without WM_TIMER returns before
    // anything is expired.
    if (!(filterMin == 0 && filterMax == 0) && (WM_TIMER < filterMin || WM_TIMER > filterMax)) return false;
    std::lock_guard lock(mutex_);
    if (!IsClockVirtual()) ExpireLocked(GetTickCount64(), thread, nullptr);
    Timer* first = nullptr;
    for (Timer& t : timers_) {
      if (!t.pending || t.threadId != thread || (filter != 0 && t.hwnd != filter)) continue;
      // Ordered by pendingOrder, since due was already moved to the next expiry when the timer
      // became pending.
      if (first == nullptr || t.pendingOrder < first->pendingOrder) first = &t;
    }
    if (first == nullptr) return false;
    *msg = MSG{first->hwnd, WM_TIMER, first->id, 0, GetTickCount(), {0, 0}};
    if (remove) first->pending = false;
    return true;
  }

  bool NextDueOf(DWORD thread, std::uint64_t* tickMs) {
    std::lock_guard lock(mutex_);
    bool any = false;
    for (const Timer& t : timers_) {
      if (t.threadId != thread) continue;
      if (!any || t.due < *tickMs) *tickMs = t.due;
      any = true;
    }
    return any;
  }

 private:
  std::vector<Timer>::iterator Find(HWND hwnd, UINT_PTR id) {
    return std::find_if(timers_.begin(), timers_.end(),
                        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  }

  // Makes every timer due by now pending (once; later expiries coalesce) and
  // re-arms it from now. thread 0 means every thread; the threads touched are
  // collected when asked.
  void ExpireLocked(std::uint64_t now, DWORD thread, std::vector<DWORD>* threads) {
    std::vector<Timer*> due;
    for (Timer& t : timers_) {
      if (t.due <= now && (thread == 0 || t.threadId == thread)) due.push_back(&t);
    }
    // Numbers are handed out in order of due time; timers due at the same tick keep their order in
    // the list.
    std::stable_sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) { return a->due < b->due; });
    for (Timer* t : due) {
      // A timer that is still pending keeps its earlier number, and so its place before later
      // expiries.
      if (!t->pending) {
        t->pending = true;
        t->pendingOrder = ++order_;
      }
      // Missed intervals are not made up: a 50 ms timer due at 1000 but seen at 1130 gives one
      // message and is next due at 1180.
      t->due = now + t->interval;
      if (threads != nullptr && std::find(threads->begin(), threads->end(), t->threadId) == threads->end()) {
        threads->push_back(t->threadId);
      }
    }
  }

  std::mutex mutex_;
  std::vector<Timer> timers_;
  std::uint64_t order_ = 0;
};

WindowTimerScheduler& Scheduler() {
  // Never deleted, so the pointer given to the clock stays valid during static destruction.
  static auto* scheduler = new WindowTimerScheduler;
  return *scheduler;
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs) {
  if (GetClockScheduler() != &Scheduler()) SetClockScheduler(&Scheduler());
  return Scheduler().Set(hwnd, id, elapseMs);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) { return Scheduler().Kill(hwnd, id) ? TRUE : FALSE; }

void KillWindowTimers(HWND hwnd) { Scheduler().KillAll(hwnd); }

bool TakeTimerMessage(DWORD threadId, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* msg) {
  return Scheduler().Take(threadId, filter, filterMin, filterMax, remove, msg);
}

bool NextTimerDue(DWORD threadId, std::uint64_t* tickMs) { return Scheduler().NextDueOf(threadId, tickMs); }
