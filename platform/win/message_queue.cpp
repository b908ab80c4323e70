/*
 * Gives each thread a Win32-style message queue and each window a procedure that runs on the
 * thread that registered it. Posted messages wait in the queue until PeekMessage or GetMessage
 * takes them; a message sent from another thread waits in a second list, is handled whenever the
 * owner looks at its queue or itself waits for an answer, and releases the sender through
 * Complete. Handles unknown here go to the remote link, if one is set. One mutex guards the window
 * and queue tables and another each queue; procedures and hooks are called with neither held,
 * since they may call back in here.
 */
#include "platform/win/message_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/win/answered_send.h"
#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/window_handle.h"
#include "platform/win/window_timers.h"

namespace {

struct ThreadQueue;

// A message sent from another thread, waiting for its owner thread to handle
// it.
struct SentMessage {
  MSG msg{};
  // result and done are guarded by the mutex of the sender's queue, not the receiver's, because
  // the sender waits on its own queue.
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
  std::function<void(LRESULT)> answered;  // SendMessageAnswered's
};

// Shared by its thread, its windows and the senders that wait on it, so it can outlive the thread.
// threadId is set before the queue is published and is read without the mutex; the lists, flags,
// hooks and descriptors are used under it.
struct ThreadQueue {
  DWORD threadId = 0;
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  bool quit = false;
  int quitCode = 0;
  ThreadQueueHooks hooks;
  int sentDescriptor = -1;  // SentMessageDescriptor, once asked for
  // Written while the thread waits polling descriptors (pollWaiting) instead of on its condition.
  int arrivalDescriptor = -1;
  bool pollWaiting = false;
  bool readsConnections = false;  // it has waited in WaitForQueue
  bool handedDescriptors = false;  // the remote link has new descriptors for its waits
  bool ended = false;  // its thread has ended: nothing sent to it from then on is served
  // Senders hold the queue while they signal, so the descriptors outlive every write to them.
  ~ThreadQueue() {
    if (sentDescriptor >= 0) close(sentDescriptor);
    if (arrivalDescriptor >= 0) close(arrivalDescriptor);
  }
};

// FindWindow hands out a copy, so the procedure can be called without the table's lock and the
// queue stays alive even if the window is unregistered meanwhile.
struct WindowEntry {
  WindowProcedure procedure = nullptr;
  void* context = nullptr;
  std::shared_ptr<ThreadQueue> queue;
};

std::mutex g_tableMutex;
// Call with g_tableMutex held. The map is never deleted, so it still stands when destructors run
// at the end of the process.
std::unordered_map<HWND, WindowEntry>& Windows() {
  static auto* windows = new std::unordered_map<HWND, WindowEntry>;
  return *windows;
}
// Also needs g_tableMutex. The pointers are weak so that the table alone does not keep a queue
// alive.
std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>>& Queues() {
  static auto* queues = new std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>>;
  return *queues;
}
std::atomic<RemoteWindowLink*> g_remote{nullptr};

void Complete(const std::shared_ptr<SentMessage>& item, LRESULT result);

// Owns the calling thread's queue; when the thread ends, senders still waiting
// get 0.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    {
      std::lock_guard lock(g_tableMutex);
      Queues().erase(queue->threadId);
    }
    std::deque<std::shared_ptr<SentMessage>> left;
    {
      std::lock_guard lock(queue->mutex);
      // Setting ended and taking the list under one lock leaves no gap: a sender either got its
      // message into left and is answered below, or sees ended and gives up.
      queue->ended = true;
      left.swap(queue->sent);
    }
    for (auto& item : left) Complete(item, 0);
  }
};
thread_local QueueHolder t_queue;

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!t_queue.queue) {
    auto queue = std::make_shared<ThreadQueue>();
    queue->threadId = GetCurrentThreadId();
    std::lock_guard lock(g_tableMutex);
    Queues()[queue->threadId] = queue;
    t_queue.queue = queue;
  }
  return t_queue.queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
  std::lock_guard lock(g_tableMutex);
  auto it = Queues().find(threadId);
  return it == Queues().end() ? nullptr : it->second.lock();
}

bool FindWindow(HWND hwnd, WindowEntry* entry) {
  std::lock_guard lock(g_tableMutex);
  auto it = Windows().find(hwnd);
  if (it == Windows().end()) return false;
  *entry = it->second;
  return true;
}

// Wakes the thread however it waits: on its condition, or polling its descriptors; and its own
// loop through the wake hook.
void Wake(ThreadQueue& queue) {
  // The hook is copied and called after the lock is released, so it may use this queue itself
  // without deadlock.
  std::function<void()> wake;
  int arrival = -1;
  {
    std::lock_guard lock(queue.mutex);
    wake = queue.hooks.wake;
    if (queue.pollWaiting) arrival = queue.arrivalDescriptor;
  }
  queue.arrived.notify_all();
  if (arrival >= 0) eventfd_write(arrival, 1);
  if (wake) wake();
}

void Complete(const std::shared_ptr<SentMessage>& item, LRESULT result) {
  // Runs on the receiving window's thread and before done is set, so the sender cannot return
  // until the callback has finished.
  if (item->answered) item->answered(result);
  int arrival = -1;
  {
    std::lock_guard lock(item->sender->mutex);
    item->result = result;
    item->done = true;
    if (item->sender->pollWaiting) arrival = item->sender->arrivalDescriptor;
  }
  item->sender->arrived.notify_all();
  if (arrival >= 0) eventfd_write(arrival, 1);
}

// The most descriptors of the remote link one wait watches.
constexpr int kMaxWatched = 64;

// Waits until ready() holds (it is called under the queue's lock) or timeoutMs has passed (-1:
// without limit). Where connections from other processes rest with the thread, the wait polls
// them too and serves what comes on them here, on the thread of the windows they go to. False
// when the time ran out.
template <typename Ready>
bool WaitServing(ThreadQueue& queue, Ready ready, int timeoutMs) {
  RemoteWindowLink* remote = g_remote.load();
  int fds[kMaxWatched];
  const int count = remote != nullptr ? remote->WaitDescriptors(fds, kMaxWatched) : 0;
  std::unique_lock lock(queue.mutex);
  // New descriptors end the wait, so that the next one watches them.
  auto readyOrHanded = [&] { return ready() || std::exchange(queue.handedDescriptors, false); };
  if (queue.arrivalDescriptor < 0 && count > 0) queue.arrivalDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // With no connections to watch, or no eventfd to be woken by, the condition variable alone is
  // enough to wait on.
  if (count == 0 || queue.arrivalDescriptor < 0) {
    if (timeoutMs < 0) {
      queue.arrived.wait(lock, readyOrHanded);
      return true;
    }
    return queue.arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), readyOrHanded);
  }
  if (readyOrHanded()) return true;
  // Set under the same lock as the check just above. Whatever arrives later therefore finds
  // pollWaiting true and writes to the eventfd, whose count stays until it is read, so an arrival
  // between the unlock and the poll still ends it.
  queue.pollWaiting = true;
  const int arrival = queue.arrivalDescriptor;
  lock.unlock();
  pollfd watched[kMaxWatched + 1];
  watched[0] = {arrival, POLLIN, 0};
  for (int i = 0; i < count; ++i) watched[i + 1] = {fds[i], POLLIN, 0};
  const int r = poll(watched, static_cast<nfds_t>(count + 1), timeoutMs);
  lock.lock();
  queue.pollWaiting = false;
  lock.unlock();
  eventfd_t drained = 0;
  if ((watched[0].revents & POLLIN) != 0) eventfd_read(arrival, &drained);
  int readable[kMaxWatched];
  int readableCount = 0;
  for (int i = 1; i <= count && r > 0; ++i) {
    if (watched[i].revents != 0) readable[readableCount++] = watched[i].fd;
  }
  if (readableCount > 0) remote->Serve(readable, readableCount);
  // True means that something ended the wait, a signal or served connection included, not that
  // ready() holds; SendMessageAnswered and GetMessage check again in their loops.
  return r != 0;
}

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{hwnd, message, wParam, lParam, GetTickCount(), {0, 0}};
  return msg;
}

bool Enqueue(ThreadQueue& queue, const MSG& msg) {
  {
    std::lock_guard lock(queue.mutex);
    queue.posted.push_back(msg);
  }
  Wake(queue);
  return true;
}

// Handles every message other threads have sent to this one.
void ServeSent(ThreadQueue& queue) {
  for (;;) {
    std::shared_ptr<SentMessage> item;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.sent.empty()) return;
      // Items are taken one by one, and the lock is dropped before the procedure runs. A procedure
      // that itself sends a message re-enters this function and goes on with the rest of the list.
      item = queue.sent.front();
      queue.sent.pop_front();
    }
    WindowEntry entry;
    LRESULT result = 0;
    if (FindWindow(item->msg.hwnd, &entry)) {
      result = entry.procedure(entry.context, item->msg.hwnd, item->msg.message, item->msg.wParam,
                               item->msg.lParam);
    }
    Complete(item, result);
  }
}

bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  // A window of 0 matches any message, and two zero filters match any number. Otherwise both ends
  // count: 0x100 to 0x109 takes 0x109 but not 0x10A.
  if (hwnd != 0 && msg.hwnd != hwnd) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

}  // namespace

DWORD GetCurrentThreadId() {
  thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

HWND RegisterWindow(WindowProcedure procedure, void* context) {
  HWND hwnd = AllocateWindowHandle();
  if (hwnd == 0) return 0;
  // Must come before the lock: CurrentQueue may take g_tableMutex itself, and that mutex is not
  // recursive.
  auto queue = CurrentQueue();
  std::lock_guard lock(g_tableMutex);
  Windows()[hwnd] = WindowEntry{procedure, context, queue};
  return hwnd;
}

// Messages already posted to the window stay queued; DispatchMessage finds no entry for them and
// returns 0.
void UnregisterWindow(HWND hwnd) {
  {
    std::lock_guard lock(g_tableMutex);
    Windows().erase(hwnd);
  }
  KillWindowTimers(hwnd);
}

bool IsLocalWindow(HWND hwnd) {
  std::lock_guard lock(g_tableMutex);
  return Windows().count(hwnd) != 0;
}

BOOL IsWindow(HWND hwnd) {
  if (hwnd == 0) return FALSE;
  if (IsLocalWindow(hwnd)) return TRUE;
  RemoteWindowLink* remote = g_remote.load();
  return remote != nullptr && remote->Exists(hwnd) ? TRUE : FALSE;
}

DWORD GetWindowThreadId(HWND hwnd) {
  WindowEntry entry;
  return FindWindow(hwnd, &entry) ? entry.queue->threadId : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg = MakeMsg(hwnd, message, wParam, lParam);
  // Without a window the message goes to the calling thread's own queue.
  if (hwnd == 0) return Enqueue(*CurrentQueue(), msg) ? TRUE : FALSE;
  WindowEntry entry;
  if (FindWindow(hwnd, &entry)) return Enqueue(*entry.queue, msg) ? TRUE : FALSE;
  RemoteWindowLink* remote = g_remote.load();
  if (remote != nullptr) return remote->Post(msg) ? TRUE : FALSE;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = QueueOfThread(threadId);
  // A queue exists only once its thread has called something here that needs it, so a thread that
  // never did cannot be posted to.
  if (!queue) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Enqueue(*queue, MakeMsg(0, message, wParam, lParam)) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageAnswered(hwnd, message, wParam, lParam, {});
}

LRESULT SendMessageAnswered(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                            const std::function<void(LRESULT)>& answered) {
  WindowEntry entry;
  if (!FindWindow(hwnd, &entry)) {
    RemoteWindowLink* remote = g_remote.load();
    LRESULT result = 0;
    if (hwnd != 0 && remote != nullptr && remote->Send(MakeMsg(hwnd, message, wParam, lParam), &result)) {
      return result;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto self = CurrentQueue();
  // A window of the same thread is called directly, ahead of anything posted; queueing would leave
  // the thread waiting for itself.
  if (entry.queue == self) {
    const LRESULT result = entry.procedure(entry.context, hwnd, message, wParam, lParam);
    if (answered) answered(result);
    return result;
  }

  auto item = std::make_shared<SentMessage>();
  item->msg = MakeMsg(hwnd, message, wParam, lParam);
  item->sender = self;
  item->answered = answered;
  int sentDescriptor = -1;
  {
    std::lock_guard lock(entry.queue->mutex);
    // The owner's thread may have ended since the window was found (a window it never destroyed,
    // or one destroyed just now): nobody would ever answer.
    if (entry.queue->ended) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    entry.queue->sent.push_back(item);
    // Copied under the lock for the write below; entry holds the queue, which keeps the descriptor
    // open until then.
    sentDescriptor = entry.queue->sentDescriptor;
  }
  if (sentDescriptor >= 0) eventfd_write(sentDescriptor, 1);
  Wake(*entry.queue);
  // While waiting, messages sent to this thread are served, so two threads
  // sending to each other never deadlock.
  for (;;) {
    // Must come before the wait, which ends at once while sent is not empty. The wait needs no
    // time limit, because a receiver whose thread ends answers with 0.
    ServeSent(*self);
    WaitServing(*self, [&] { return item->done || !self->sent.empty(); }, -1);
    std::lock_guard lock(self->mutex);
    if (item->done) return item->result;
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  auto queue = CurrentQueue();
  if (RemoteWindowLink* remote = g_remote.load()) remote->Poll();
  ServeSent(*queue);
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  // The high word picks the kinds to look for: PM_REMOVE | (QS_PAINT << 16) takes only a paint.
  // Zero means all kinds. Messages sent from other threads have been served by now whatever is
  // picked.
  const UINT kinds = removeFlags >> 16;
  const bool posted = kinds == 0 || (kinds & QS_POSTMESSAGE) != 0;
  const bool paint = kinds == 0 || (kinds & QS_PAINT) != 0;
  const bool timer = kinds == 0 || (kinds & QS_TIMER) != 0;
  std::function<bool(HWND, MSG*)> nextPaint;
  if (posted) {
    std::lock_guard lock(queue->mutex);
    for (auto it = queue->posted.begin(); it != queue->posted.end(); ++it) {
      if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
      *msg = *it;
      if (remove) queue->posted.erase(it);
      return TRUE;
    }
    // Quit is a flag, not a queue entry, so it shows only when no posted message matched. Under a
    // message filter it is held back until an unfiltered look.
    if (queue->quit && (filterMin == 0 && filterMax == 0)) {
      *msg = MakeMsg(0, WM_QUIT, static_cast<WPARAM>(queue->quitCode), 0);
      if (remove) queue->quit = false;
      return TRUE;
    }
  }
  {
    std::lock_guard lock(queue->mutex);
    nextPaint = queue->hooks.nextPaint;
  }
  // The made-up WM_PAINT only tests the filter range; the hook then finds the window and fills in
  // msg.
  if (paint && nextPaint && Matches(MakeMsg(hwnd, WM_PAINT, 0, 0), hwnd, filterMin, filterMax) &&
      nextPaint(hwnd, msg)) {
    return TRUE;
  }
  // Timers come last, so a busy queue delays them.
  return timer && TakeTimerMessage(queue->threadId, hwnd, filterMin, filterMax, remove, msg) ? TRUE : FALSE;
}

// WaitForQueue once the queue has just been looked at: what arrives from then on ends the wait.
BOOL WaitAfterLooking(ThreadQueue& queue, DWORD timeoutMs) {
  {
    std::lock_guard lock(queue.mutex);
    queue.readsConnections = true;
  }
  auto ready = [&] { return !queue.posted.empty() || !queue.sent.empty() || queue.quit; };
  // 0xFFFFFFFF means no limit and becomes -1. Other values must fit an int: 3000000000 is cut to
  // 2147483647.
  const int wait = timeoutMs == 0xFFFFFFFFu ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX));
  return WaitServing(queue, ready, wait) ? TRUE : FALSE;
}

BOOL WaitForQueue(DWORD timeoutMs) {
  auto queue = CurrentQueue();
  MSG msg;
  if (PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) return TRUE;
  return WaitAfterLooking(*queue, timeoutMs);
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  for (;;) {
    if (PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE))
      return msg->message == WM_QUIT ? FALSE : TRUE;
    // A timer of this thread may come due while nothing else arrives.
    DWORD wait = 0xFFFFFFFFu;
    std::uint64_t due = 0;
    if (!IsClockVirtual() && NextTimerDue(GetCurrentThreadId(), &due)) {
      // The cap keeps a very distant timer from turning into 0xFFFFFFFF, which would mean no
      // limit.
      wait = static_cast<DWORD>(std::min<std::uint64_t>(RealMsUntil(due), 0xFFFFFFFEu));
    }
    // The result is not needed: after an arrival or a timeout alike, the next PeekMessage finds
    // what is ready.
    WaitAfterLooking(*CurrentQueue(), wait);
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  WindowEntry entry;
  if (msg->hwnd == 0 || !FindWindow(msg->hwnd, &entry)) return 0;
  return entry.procedure(entry.context, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// A second call before the quit is taken replaces the exit code; it does not queue another quit.
void PostQuitMessage(int exitCode) {
  auto queue = CurrentQueue();
  {
    std::lock_guard lock(queue->mutex);
    queue->quit = true;
    queue->quitCode = exitCode;
  }
  Wake(*queue);
}

void SetThreadQueueHooks(ThreadQueueHooks hooks) {
  auto queue = CurrentQueue();
  std::lock_guard lock(queue->mutex);
  queue->hooks = std::move(hooks);
}

void DrainThreadQueue() {
  auto queue = CurrentQueue();
  std::function<void()> drain;
  {
    std::lock_guard lock(queue->mutex);
    drain = queue->hooks.drain;
  }
  if (drain) {
    drain();
    return;
  }
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit just removed is put back with its code, so the caller's own message loop still
      // sees it and ends.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    DispatchMessage(&msg);
  }
}

void WakeThreadQueue(DWORD threadId) {
  if (auto queue = QueueOfThread(threadId)) Wake(*queue);
}

// The eventfd is made on the first call and the same one returned from then on. The queue's
// destructor closes it, so callers must not.
int SentMessageDescriptor() {
  auto queue = CurrentQueue();
  std::lock_guard lock(queue->mutex);
  if (queue->sentDescriptor < 0) queue->sentDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return queue->sentDescriptor;
}

bool ThreadReadsConnections(DWORD threadId) {
  auto queue = QueueOfThread(threadId);
  if (!queue) return false;
  std::lock_guard lock(queue->mutex);
  return queue->readsConnections || queue->hooks.watch;
}

void HandDescriptors(DWORD threadId) {
  auto queue = QueueOfThread(threadId);
  if (!queue) return;
  int sentDescriptor = -1;
  {
    std::lock_guard lock(queue->mutex);
    // Set before Wake, so that the woken wait finds the flag and ends even though no message has
    // come.
    queue->handedDescriptors = true;
    sentDescriptor = queue->sentDescriptor;
  }
  Wake(*queue);
  // A thread that waits for another process's answer watches this one: it looks again too.
  if (sentDescriptor >= 0) eventfd_write(sentDescriptor, 1);
}

// Does nothing on a thread without a watch hook; such a thread picks its descriptors up through
// WaitServing.
void WatchDescriptor(int fd, DescriptorWatch watch) {
  auto queue = CurrentQueue();
  std::function<void(int, DescriptorWatch)> hook;
  {
    std::lock_guard lock(queue->mutex);
    hook = queue->hooks.watch;
  }
  if (hook) hook(fd, watch);
}

// Only the pointer is stored, so the link must outlive every thread that may still use it.
void SetRemoteWindowLink(RemoteWindowLink* link) { g_remote.store(link); }

// Queues the message as it came, its time included, and returns false when the window is no longer
// here.
bool EnqueueReceivedMessage(const MSG& msg) {
  WindowEntry entry;
  if (!FindWindow(msg.hwnd, &entry)) return false;
  return Enqueue(*entry.queue, msg);
}
