// A second start of the companion, and the environment every end-to-end test shares.
#include "tests/companion/e2e/companion_fixture.h"

namespace {

// One runtime folder for the whole program: window handles are taken in blocks per process and
// folder, so this process and the companions it starts share one counter.
class RuntimeFolder : public testing::Environment {
 public:
  void SetUp() override {
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
  }
};
[[maybe_unused]] testing::Environment* const g_runtime = testing::AddGlobalTestEnvironment(new RuntimeFolder);

TEST_F(CompanionEndToEnd, SecondStartRaisesTheFirstAndEndsWithCodeOne) {
  ChildProcess first;
  const HWND companion = StartCompanion(first);
  ASSERT_NE(companion, 0u);
  ChildProcess second;
  ASSERT_TRUE(second.Start(GetProgramFolder() + "norrow", {}, GetProgramFolder(), SW_SHOWNORMAL));
  ASSERT_TRUE(ServeUntil([&] { return second.Wait(0) == WAIT_OBJECT_0; }));
  DWORD code = 0;
  ASSERT_TRUE(second.GetExitCode(&code));
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(FindCompanion(), companion);
  EXPECT_TRUE(first.IsRunning());
}

}  // namespace

