// What the layers keep from one dialog to the next in a run (a printer chosen) is forgotten at
// every testhooks::Reset, so that each test starts as a fresh run.
#pragma once

#include <functional>

namespace testhooks {

void AtReset(std::function<void()> forget);

}  // namespace testhooks
