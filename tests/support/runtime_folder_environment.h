// One runtime folder for a whole test program whose tests start other programs: window handles
// are taken in blocks per process and folder, so the program and its children must share one
// counter. A test program registers it once:
//   [[maybe_unused]] testing::Environment* const g_runtime =
//       testing::AddGlobalTestEnvironment(new RuntimeFolderEnvironment);
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/scratch_folder.h"

class RuntimeFolderEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
  }
};
