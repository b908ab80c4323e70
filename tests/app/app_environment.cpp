// Every window test of the main program runs in one application layer (offscreen), with the
// main program's resources and a runtime folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/afx/app_init.h"
#include "resources/frame_resources.h"
#include "resources/main_resources.h"
#include "tests/support/scratch_folder.h"

namespace {

class AppEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    AfxInitLayer(argc_, argv_);
    AfxAddResourceSet(MainProgramResources());
    AfxAddResourceSet(FrameResources());
  }

 private:
  int argc_ = 1;
  char name_[16] = "test_app";
  char* argv_[2] = {name_, nullptr};
};

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
