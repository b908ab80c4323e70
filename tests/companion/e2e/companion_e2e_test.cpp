// A second start of the companion, and the environment every end-to-end test shares.
#include "tests/companion/e2e/companion_fixture.h"
#include "tests/support/runtime_folder_environment.h"

namespace {

// Registers the shared runtime folder environment during static initialisation, before any test
// runs, and GoogleTest owns it from then on. The test checks that a second companion exits with
// code 1 while the first keeps running with its window.
[[maybe_unused]] testing::Environment* const g_runtime =
    testing::AddGlobalTestEnvironment(new RuntimeFolderEnvironment);

TEST_F(CompanionEndToEnd, SecondStartRaisesTheFirstAndEndsWithCodeOne) {
  ChildProcess& first = started_[0];
  const HWND companion = StartCompanion(first);
  ASSERT_NE(companion, 0u);
  ChildProcess& second = started_[1];
  ASSERT_TRUE(second.Start(GetProgramFolder() + "norrow", {}, GetProgramFolder(), SW_SHOWNORMAL));
  // Wait(0) only polls, so this thread goes on serving its queue meanwhile.
  ASSERT_TRUE(ServeUntil([&] { return second.Wait(0) == WAIT_OBJECT_0; }));
  DWORD code = 0;
  ASSERT_TRUE(second.GetExitCode(&code));
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(FindCompanion(), companion);
  EXPECT_TRUE(first.IsRunning());
}

}  // namespace

