// A request to end the program from outside (SIGTERM: a log-off or shut-down without a session
// manager, or `kill`; SIGHUP: its terminal or session went; the end of the program that started
// it) reaches the program's loop as a session's end does. The loss of the display ends it too.
#pragma once

#include <functional>

// The time the programs a process started get to end by themselves when it is ended so.
constexpr unsigned kStartedProgramsEndMs = 2000;

// From now on each SIGTERM or SIGHUP runs onRequest inside the loop of the calling (GUI) thread,
// and so does the end of the program that started this one (its lifeline, see process.h).
void WhenTerminationRequested(std::function<void()> onRequest);

// Runs the toolkit's loop; its result. When the display goes (a lost X connection), the toolkit
// ends the process itself from inside that loop with exit(1), whose handlers would destroy the
// program's objects of static storage (a dialog that keeps its window for the run) after the
// toolkit's own state and crash on it: such an end goes at once instead, with that status, the
// programs this one started ended with it and no window unwound.
int RunToolkitLoop();
