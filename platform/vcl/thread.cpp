/*
 * Runs Execute on a std::thread, then OnTerminate through Synchronize, and only then either
 * deletes the object or marks it finished and wakes the waiters. A thread object runs once: Start
 * refuses a second time.
 */
#include "platform/vcl/thread.h"

#include <system_error>

#include "platform/vcl/application.h"
#include "platform/win/message_queue.h"

TThread::TThread() = default;

TThread::~TThread() {
  if (thread_.joinable()) {
    Terminate();
    WaitFor();
    thread_.join();
  }
}

bool TThread::Start() {
  if (thread_.joinable() || finished_.load()) return false;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void TThread::Run() {
  Execute();
  if (OnTerminate) Synchronize(OnTerminate);
  if (FreeOnTerminate) {
    // Nobody waits for a self-freeing thread: it leaves its std::thread and deletes itself.
    thread_.detach();
    // Already detached, so the destructor finds nothing joinable and does not wait for itself.
    delete this;
    return;
  }
  {
    // Set under the mutex so that a waiter cannot miss the wake-up between its check and its wait.
    std::lock_guard lock(mutex_);
    finished_.store(true);
  }
  done_.notify_all();
}

int TThread::WaitFor() {
  if (!thread_.joinable() && !finished_.load()) return 0;
  const bool onGuiThread = Application->IsGuiThread();
  std::unique_lock lock(mutex_);
  while (!finished_.load()) {
    if (!onGuiThread) {
      done_.wait(lock);
      continue;
    }
    // The worker may be waiting in Synchronize for this very thread.
    lock.unlock();
    MSG msg;
    // Peeking lets sent messages be handled and leaves posted ones in the queue.
    PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    lock.lock();
    done_.wait_for(lock, std::chrono::milliseconds(2));
  }
  return ReturnValue;
}

void TThread::Synchronize(const std::function<void()>& call) { Application->Synchronize(call); }

void TThread::Queue(std::function<void()> call) { Application->Queue(std::move(call)); }
