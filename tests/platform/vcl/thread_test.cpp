// Worker threads: calls synchronised onto the GUI thread, the end of a thread and self-freeing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
