// The companion's form tests run in one application (offscreen unless on X).
#include "tests/support/vcl_environment.h"

namespace {

[[maybe_unused]] testing::Environment* const g_env =
    testing::AddGlobalTestEnvironment(new VclEnvironment("test_companion"));

}  // namespace
