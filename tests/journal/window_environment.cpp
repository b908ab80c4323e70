// The window tests of the folder run inside the window layer, offscreen, with window handles from
// a runtime folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/afx/app_init.h"
#include "platform/afx/resources.h"
#include "resources/journal_dialog_resources.h"
#include "tests/support/scratch_folder.h"

namespace {

class WindowEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static ScratchFolder runtime;
    setenv("TESVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    AfxInitLayer(argc_, argv_);
    AfxAddResourceSet(JournalDialogResources());
  }

 private:
  int argc_ = 1;
  char name_[16] = "test_journal";
  char* argv_[2] = {name_, nullptr};
};

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new WindowEnvironment);

}  // namespace
