// Worker threads: calls synchronised onto the GUI thread, the end of a thread and self-freeing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/vcl/label.h"
#include "platform/vcl/thread.h"
#include "vcl_test_support.h"

namespace {

// Counts up in its label through Synchronize until it is told to stop.
class CountingThread : public TThread {
 public:
  explicit CountingThread(TLabel* label) : label_(label) {}
  ~CountingThread() override {
    Terminate();
    WaitFor();
  }
  std::thread::id syncThread;
  std::atomic<int> rounds{0};

 protected:
  void Execute() override {
    while (!Terminated()) {
      const int n = ++rounds;
      Synchronize([&] {
        syncThread = std::this_thread::get_id();
        label_->SetCaption(std::to_string(n));
      });
      if (n == 1000) break;
    }
    ReturnValue = 42;
  }

 private:
  TLabel* label_;
};

TEST(Thread, SynchronizeRunsOnTheGuiThreadWhileWaitForServesIt) {
  FreeFormsAfterTest cleanup;
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  auto* label = new TLabel(form);
  CountingThread thread(label);
  bool terminatedOnGui = false;
  thread.OnTerminate = [&] { terminatedOnGui = Application->IsGuiThread(); };
  ASSERT_TRUE(thread.Start());
  EXPECT_FALSE(thread.Start());
  ASSERT_TRUE(ProcessUntil([&] { return thread.rounds.load() >= 3; }));
  EXPECT_EQ(thread.syncThread, std::this_thread::get_id());
  thread.Terminate();
  // The worker may be inside Synchronize right now: WaitFor serves it rather than deadlock.
  EXPECT_EQ(thread.WaitFor(), 42);
  EXPECT_TRUE(thread.Finished());
  EXPECT_TRUE(terminatedOnGui);
  EXPECT_EQ(label->Caption(), std::to_string(thread.rounds.load()));
}

// Queues three calls without waiting for the GUI thread, then synchronises one more.
class QueueingThread : public TThread {
 public:
  ~QueueingThread() override {
    Terminate();
    WaitFor();
  }
  std::vector<int> ran;  // on the GUI thread
  std::atomic<bool> queued{false};

 protected:
  void Execute() override {
    for (int i = 0; i < 3; ++i) Queue([log = &ran, i] { log->push_back(i); });
    queued = true;
    Synchronize([this] { ran.push_back(99); });
  }
};

TEST(Thread, QueuedCallsLeaveAtOnceAndRunInOrderBeforeALaterSynchronizedOne) {
  QueueingThread thread;
  ASSERT_TRUE(thread.Start());
  // The GUI thread serves nothing meanwhile: a queue that waited for it would never get here.
  for (int spins = 0; !thread.queued.load() && spins < 10'000'000; ++spins) std::this_thread::yield();
  EXPECT_TRUE(thread.queued.load());
  EXPECT_TRUE(thread.ran.empty());
  thread.WaitFor();
  EXPECT_EQ(thread.ran, (std::vector<int>{0, 1, 2, 99}));
}

class OneShotThread : public TThread {
 public:
  explicit OneShotThread(std::atomic<int>* freed) : freed_(freed) {}
  ~OneShotThread() override { ++*freed_; }

 protected:
  void Execute() override {}

 private:
  std::atomic<int>* freed_;
};

TEST(Thread, FreeOnTerminateDeletesItAfterOnTerminate) {
  std::atomic<int> freed{0};
  bool ended = false;
  auto* thread = new OneShotThread(&freed);
  thread->FreeOnTerminate = true;
  thread->OnTerminate = [&] { ended = freed.load() == 0; };
  ASSERT_TRUE(thread->Start());
  ASSERT_TRUE(ProcessUntil([&] { return freed.load() == 1; }));
  EXPECT_TRUE(ended);
}

}  // namespace
