// Entry point of every test program: the market's time zone and a private scratch folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/win/test_hooks.h"
#include "tests/support/x_input.h"

namespace {

// Every test starts with an empty script and an empty record of what was shown.
class FreshTestHooks : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { testhooks::Reset(); }
};

// A run asked for on X where no X display was given: every test is skipped, none fails. A skip in
// the global set-up marks no single test skipped, so the line ctest looks for is printed here.
class NoXDisplay : public testing::Environment {
  void SetUp() override {
    std::printf("[  SKIPPED ] no X display (TESVANE_X_DISPLAY) for a run on X\n");
    GTEST_SKIP();
  }
};

// A program registered to run on X (TESVANE_TEST_ON_X) puts its windows on the display the test
// script started. Without one the layer still starts offscreen, so that the skip is clean.
bool ChooseXDisplay() {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) return true;
  const char* display = std::getenv("TESVANE_X_DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  setenv("DISPLAY", display, 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  // The tests' environment is set here, whoever starts them: windows are offscreen unless the
  // program runs on X, and tests find the source tree.
  const bool displayReady = ChooseXDisplay();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TESVANE_SOURCE_DIR", TESVANE_SOURCE_ROOT, 0);
  testing::InitGoogleTest(&argc, argv);
  if (!displayReady) testing::AddGlobalTestEnvironment(new NoXDisplay);
  // A box the script does not answer fails the running test instead of waiting for a person.
  testhooks::SetFailureReporter(&ReportScriptFailure);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshTestHooks);
  return RUN_ALL_TESTS();
}
