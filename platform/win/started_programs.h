// The programs this process started, which end with it when it is ended from outside (SIGTERM or
// SIGHUP at a session's end): none is left running, and no socket of theirs or its own is left in
// the runtime folder.
#pragma once

#include <sys/types.h>

#include "platform/win/types.h"

// Notes a program this process has just started.
void NoteStartedProgram(pid_t pid);

// Ends every noted program that still runs: SIGTERM, up to waitMs for each to end by itself, then
// SIGKILL; the message sockets they leave go, and so does this process's own.
void EndStartedPrograms(DWORD waitMs);
