// The window layer for a test program whose tests make windows (offscreen unless a test asks for
// X), with the resource sets they need. A window test folder registers it once:
//   [[maybe_unused]] testing::Environment* const g_env =
//       testing::AddGlobalTestEnvironment(new LayerEnvironment("test_name", {SomeResources()}));
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "platform/afx/app_init.h"
#include "platform/afx/resources.h"
#include "tests/support/scratch_folder.h"

class LayerEnvironment : public testing::Environment {
 public:
  explicit LayerEnvironment(const char* programName, std::initializer_list<const ResourceSet*> sets = {})
      : sets_(sets) {
    std::snprintf(name_, sizeof name_, "%s", programName);
  }

  void SetUp() override {
    // Window handles come from the runtime folder, which must be the user's own.
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    AfxInitLayer(argc_, argv_);
    for (const ResourceSet* set : sets_) AfxAddResourceSet(set);
  }

 private:
  std::vector<const ResourceSet*> sets_;
  int argc_ = 1;
  char name_[32] = {};
  char* argv_[2] = {name_, nullptr};
};
