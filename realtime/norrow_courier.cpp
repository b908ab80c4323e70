/*
 * Runs calls to the companion's window as queued closures on one detached thread. The two sending
 * functions append under the mutex, and the first hand-over starts the thread. Carry takes errands
 * from the front one by one, and WaitForCompanionCourier watches the same state through the same
 * condition variable.
 */
#include "realtime/norrow_courier.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/win/message_queue.h"
#include "realtime/norrow_link.h"

namespace {

struct Courier {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> errands;
  bool carrying = false;  // an errand is out of the queue and not done yet
  bool started = false;
};

// Lives as long as the process: its thread waits for errands until the end.
Courier& TheCourier() {
  static auto* courier = new Courier;
  return *courier;
}

void Carry(Courier& courier) {
  std::unique_lock lock(courier.mutex);
  for (;;) {
    courier.changed.wait(lock, [&] { return !courier.errands.empty(); });
    const std::function<void()> errand = std::move(courier.errands.front());
    courier.errands.pop_front();
    courier.carrying = true;
    // Unlocked while the errand runs, so HandOver can still append during a transfer that blocks.
    lock.unlock();
    errand();
    lock.lock();
    courier.carrying = false;
    courier.changed.notify_all();
  }
}

void HandOver(std::function<void()> errand) {
  Courier& courier = TheCourier();
  std::lock_guard lock(courier.mutex);
  if (!courier.started) {
    std::thread([&courier] { Carry(courier); }).detach();
    courier.started = true;
  }
  courier.errands.push_back(std::move(errand));
  // The carrying thread and the waiters share this variable; notify_one could wake only a waiter
  // and leave the errand lying.
  courier.changed.notify_all();
}

}  // namespace

void PostToCompanion(HWND companion, UINT message, WPARAM wParam, LPARAM lParam) {
  HandOver([=] { ::PostMessage(companion, message, wParam, lParam); });
}

void SendBytesToCompanion(HWND companion, ULONG_PTR kind, std::vector<unsigned char> bytes) {
  const HWND sender = g_hMainWnd;
  // The closure owns the bytes, so the block's pointer stays valid until SendMessage returns.
  HandOver([=, bytes = std::move(bytes)] {
    COPYDATASTRUCT block{kind, static_cast<DWORD>(bytes.size()), const_cast<unsigned char*>(bytes.data())};
    ::SendMessage(companion, WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&block));
  });
}

void WaitForCompanionCourier() {
  Courier& courier = TheCourier();
  std::unique_lock lock(courier.mutex);
  // An empty queue is not enough: the last errand leaves it before it runs.
  courier.changed.wait(lock, [&] { return courier.errands.empty() && !courier.carrying; });
}
