/*
 * Exercises the per-thread message queue: posting, peeking by range, sending between threads, the
 * order of posted, paint and timer messages, and quitting. Windows are small structs that register
 * a procedure with themselves as context and unregister it when they go out of scope. A send from
 * another thread is run by the owning thread while it peeks, so the threaded tests keep the owner
 * peeking until the sender has its answer.
 */
#include "platform/win/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "tests/support/scratch_folder.h"
#include "platform/win/window_timers.h"

namespace {

// A window whose procedure records what it gets.
struct Recorder {
  std::vector<UINT> messages;
  HWND hwnd = 0;
  Recorder() { hwnd = RegisterWindow(&Proc, this); }
  ~Recorder() { UnregisterWindow(hwnd); }
  // The context is used here without a null check. One test registers this procedure with a null
  // context, which works because its send is answered without the procedure being run.
  static LRESULT Proc(void* context, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<Recorder*>(context);
    self->messages.push_back(message);
    return static_cast<LRESULT>(wParam + lParam);
  }
};

class MessageQueueTest : public testing::Test {
 protected:
  void SetUp() override {
    // Window handles come from the runtime folder, which must be the user's own.
    static ScratchFolder runtime;
    // The folder is static, so the path stays good for all tests of the fixture and is removed at
    // program end.
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    MSG msg;
    // Tests run on one thread and so share its queue; a message left by an earlier test would
    // upset the order checks of the next.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
  }
};

TEST_F(MessageQueueTest, HandlesAreUniqueAndNotZero) {
  Recorder a, b;
  EXPECT_NE(a.hwnd, 0u);
  EXPECT_NE(a.hwnd, b.hwnd);
  EXPECT_TRUE(IsLocalWindow(a.hwnd));
  EXPECT_EQ(GetWindowThreadId(a.hwnd), GetCurrentThreadId());
}

TEST_F(MessageQueueTest, PeekTakesTheFirstMessageInTheRangeAndKeepsTheOthersInOrder) {
  Recorder w;
  PostMessage(w.hwnd, WM_USER + 1, 0, 0);
  PostMessage(w.hwnd, WM_USER + 5, 0, 0);
  PostMessage(w.hwnd, WM_USER + 2, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  // PM_NOREMOVE leaves the message in place, which is why WM_USER + 1 turns up again at the head
  // of the order below.
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  std::vector<UINT> order;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) order.push_back(msg.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageQueueTest, PostToNoWindowFails) {
  EXPECT_FALSE(PostMessage(0x7FFFFFF0u, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(0x7FFFFFF0u, WM_USER, 1, 2), 0);
}

// A window whose procedure notes the thread it runs on and multiplies its
// parameters.
struct Probe {
  std::atomic<DWORD> ranOn{0};
  HWND hwnd = 0;
  Probe() { hwnd = RegisterWindow(&Proc, this); }
  ~Probe() { UnregisterWindow(hwnd); }
  static LRESULT Proc(void* c, HWND, UINT, WPARAM w, LPARAM l) {
    static_cast<Probe*>(c)->ranOn = GetCurrentThreadId();
    return static_cast<LRESULT>(w * static_cast<WPARAM>(l));
  }
};

// Lets the calling thread answer sends from other threads until done is set. The peek is what runs
// them, and PM_NOREMOVE leaves posted messages queued. The wait has a limit, so done is looked at
// again even when nothing arrives.
void ServeUntil(const std::atomic<bool>& done) {
  MSG msg;
  while (!done) {
    WaitForQueue(10);
    PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
  }
}

TEST_F(MessageQueueTest, SendFromAnotherThreadRunsOnTheOwnerAndWaitsForTheResult) {
  Probe target;
  std::atomic<LRESULT> result{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = SendMessage(target.hwnd, WM_USER, 6, 7);
    done = true;
  });
  // Serving must come before the join: the worker's send returns only once this thread has run
  // Proc, which yields 6 * 7 = 42.
  ServeUntil(done);
  worker.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(target.ranOn.load(), GetCurrentThreadId());
}

// A send to a window whose thread has ended is answered 0 at once: the sender found the window, but
// nobody is left to serve its queue (as when the thread ends between the look-up and the send).
TEST_F(MessageQueueTest, ASendToAWindowWhoseThreadHasEndedComesBackWithZero) {
  HWND orphan = 0;
  std::thread([&] { orphan = RegisterWindow(&Recorder::Proc, nullptr); }).join();
  ASSERT_NE(orphan, 0u);
  SetLastError(0);
  EXPECT_EQ(SendMessage(orphan, WM_USER, 1, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  UnregisterWindow(orphan);
}

TEST_F(MessageQueueTest, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  Probe mine;
  std::atomic<HWND> theirs{0};
  std::atomic<LRESULT> fromWorker{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    Probe own;
    theirs = own.hwnd;
    // While this waits for the main thread, the main thread's send to `own` is
    // served here.
    fromWorker = SendMessage(mine.hwnd, WM_USER, 3, 5);
    // The worker's own send may return before the main thread's send has been served. The worker
    // therefore goes on peeking, and keeps its window alive, until the main thread says it has
    // both results.
    while (!done) {
      WaitForQueue(10);
      MSG msg;
      PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
    }
  });
  while (theirs == 0) std::this_thread::yield();
  LRESULT fromMain = SendMessage(theirs, WM_USER, 4, 5);
  // In the other order, the main thread has its 20 while the worker still waits, so it must keep
  // serving. The expected 15 is not zero, so zero can stand for "no answer yet".
  while (fromWorker == 0) {
    WaitForQueue(10);
    MSG msg;
    PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
  }
  done = true;
  worker.join();
  EXPECT_EQ(fromMain, 20);
  EXPECT_EQ(fromWorker.load(), 15);
}

TEST_F(MessageQueueTest, PostedBeforePaintBeforeTimer) {
  VirtualClock clock;
  Recorder w;
  bool paintPending = true;
  ThreadQueueHooks hooks;
  hooks.nextPaint = [&](HWND, MSG* msg) {
    // The paint stays pending until the loop below has seen it; were the flag never cleared, each
    // further peek would give WM_PAINT again and the timer would not get its turn.
    if (!paintPending) return false;
    *msg = MSG{w.hwnd, WM_PAINT, 0, 0, 0, {0, 0}};
    return true;
  };
  hooks.drain = [] {};
  SetThreadQueueHooks(hooks);
  SetTimer(w.hwnd, 1, 10);
  clock.Advance(10);
  PostMessage(w.hwnd, WM_USER, 0, 0);
  std::vector<UINT> order;
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    if (msg.message == WM_PAINT) paintPending = false;
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
  // The hooks hold references to locals of this test, so they are taken off the thread before
  // those locals go.
  SetThreadQueueHooks({});
}

TEST_F(MessageQueueTest, GetMessageReturnsFalseForQuit) {
  PostQuitMessage(3);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
