// Every test of the companion's framework runs in one application, offscreen, with a runtime
// folder of its own (window handles, records and sockets).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/vcl/application.h"
#include "tests/support/scratch_folder.h"

namespace {

class VclEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    ASSERT_TRUE(Application->Initialize(argc_, argv_));
  }

 private:
  int argc_ = 1;
  char name_[16] = "test_vcl";
  char* argv_[2] = {name_, nullptr};
};

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new VclEnvironment);

}  // namespace
