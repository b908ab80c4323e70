// The window tests of this folder run inside one instance of the window layer, offscreen, with a
// runtime folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/afx/app_init.h"
#include "tests/support/scratch_folder.h"

namespace {

class LayerEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    AfxInitLayer(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[16] = "test_widgets";
  char* argv_[2] = {name_, nullptr};
};

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new LayerEnvironment);

}  // namespace
