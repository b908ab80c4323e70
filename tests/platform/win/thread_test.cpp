/*
 * Checks the life of a WorkerThread: start, cancel, wait, join, restart and destruction.
 * Cancelling is cooperative: RequestCancel sets a flag that the body must read, and the body's
 * return value becomes the exit code given by Join.
 */
#include "platform/win/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

DWORD UntilCancelled(const std::atomic<bool>& cancel) {
  while (!cancel.load()) std::this_thread::yield();
  return 42;
}

TEST(WorkerThread, RunsUntilCancelledAndGivesItsExitCode) {
  WorkerThread t;
  EXPECT_EQ(t.Wait(0), WAIT_FAILED);
  ASSERT_TRUE(t.Start(UntilCancelled));
  EXPECT_TRUE(t.IsRunning());
  // The body cannot end before the cancel below, so this wait has to time out.
  EXPECT_EQ(t.Wait(20), WAIT_TIMEOUT);
  EXPECT_FALSE(t.Start(UntilCancelled));  // one body at a time
  EXPECT_EQ(GetLastError(), ERROR_BUSY);
  t.RequestCancel();
  EXPECT_EQ(t.Wait(INFINITE), WAIT_OBJECT_0);
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(t.Join(), 42u);
}

TEST(WorkerThread, RestartsWithTheFlagClearedAndSurvivesAThrowingBody) {
  WorkerThread t;
  ASSERT_TRUE(t.Start([](const std::atomic<bool>&) -> DWORD { throw std::runtime_error("x"); }));
  EXPECT_EQ(t.Join(), ERROR_INVALID_FUNCTION);
  // Leaves the flag set with no body running. The next body returns 2 only if Start cleared it,
  // and 1 if the old request leaked through.
  t.RequestCancel();
  ASSERT_TRUE(t.Start([](const std::atomic<bool>& cancel) -> DWORD { return cancel.load() ? 1 : 2; }));
  EXPECT_EQ(t.Join(), 2u);
}

TEST(WorkerThread, DestructionCancelsAndWaitsForTheBody) {
  // Lives outside the inner block so that the body can still write to it while the destructor of t
  // waits.
  std::atomic<bool> returned{false};
  {
    WorkerThread t;
    ASSERT_TRUE(t.Start([&](const std::atomic<bool>& cancel) {
      DWORD code = UntilCancelled(cancel);
      returned = true;
      return code;
    }));
  }
  EXPECT_TRUE(returned.load());
}

}  // namespace
