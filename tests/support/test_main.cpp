// Entry point of every test program: the market's time zone and a private scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/win/test_hooks.h"

namespace {

// Every test starts with an empty script and an empty record of what was shown.
class FreshTestHooks : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { testhooks::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  // ctest hands a discovered test only the first of several environment values, so the rest are
  // set here: windows are offscreen unless a test asks for X, and tests find the source tree.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TESVANE_SOURCE_DIR", TESVANE_SOURCE_ROOT, 0);
  testing::InitGoogleTest(&argc, argv);
  // A box the script does not answer fails the running test instead of waiting for a person.
  testhooks::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
  testing::UnitTest::GetInstance()->listeners().Append(new FreshTestHooks);
  return RUN_ALL_TESTS();
}
