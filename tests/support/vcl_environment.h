// The companion's framework for a test program whose tests make forms: one application (offscreen
// unless on X) with a runtime folder of its own (window handles, records and sockets). A test
// folder registers it once:
//   [[maybe_unused]] testing::Environment* const g_env =
//       testing::AddGlobalTestEnvironment(new VclEnvironment("test_name"));
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/vcl/application.h"
#include "tests/support/scratch_folder.h"

class VclEnvironment : public testing::Environment {
 public:
  explicit VclEnvironment(const char* programName) { std::snprintf(name_, sizeof name_, "%s", programName); }

  void SetUp() override {
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    ASSERT_TRUE(Application->Initialize(argc_, argv_));
  }

 private:
  int argc_ = 1;
  char name_[32] = {};
  char* argv_[2] = {name_, nullptr};
};
