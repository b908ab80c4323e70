// A request to end the program from outside (SIGTERM: a log-off or shut-down without a session
// manager, or `kill`) reaches the program's loop as a session's end does.
#pragma once

#include <functional>

// From now on each SIGTERM runs onRequest inside the loop of the calling (GUI) thread.
void WhenTerminationRequested(std::function<void()> onRequest);
