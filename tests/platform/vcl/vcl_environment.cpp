// Every test of the companion's framework runs in one application, offscreen, with a runtime
// folder of its own (window handles, records and sockets).
#include "tests/support/vcl_environment.h"

namespace {

[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new VclEnvironment("test_vcl"));

}  // namespace
