// Every window test runs inside one QApplication (offscreen unless a test asks
// for X).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/afx/app_init.h"
#include "tests/support/scratch_folder.h"

namespace {

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // Window handles come from the runtime folder, which must be the user's own.
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    // So is the settings folder, where the toolkit's own settings go.
    static ScratchFolder settings;
    setenv("TESVANE_CONFIG_DIR", settings.path().c_str(), 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    AfxInitLayer(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[16] = "test_afx";
  char* argv_[2] = {name_, nullptr};
};

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
