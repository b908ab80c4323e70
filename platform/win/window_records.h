// The records of the user's top-level windows, one file per window in the runtime folder, so that
// every process finds the windows of every other (FindWindow) and knows which process owns one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "platform/win/types.h"

// One record as stored, little-endian; the class name and the title (CP932) follow it.
struct WindowRecordHeader {
  char magic[4];          // "TWR1"
  std::uint32_t hwnd;
  std::uint32_t pid;
  std::uint32_t startLow;  // the owner's start time (clock ticks after boot), so that a
  std::uint32_t startHigh; // reused process id is not taken for the owner
  std::uint32_t classLength;
  std::uint32_t titleLength;
};
static_assert(sizeof(WindowRecordHeader) == 28);
static_assert(offsetof(WindowRecordHeader, hwnd) == 4);
static_assert(offsetof(WindowRecordHeader, pid) == 8);
static_assert(offsetof(WindowRecordHeader, startLow) == 12);
static_assert(offsetof(WindowRecordHeader, classLength) == 20);
static_assert(offsetof(WindowRecordHeader, titleLength) == 24);

// Writes (or rewrites, for a new title) the record of a top-level window of this process and
// starts this process's message socket, so other processes can reach the window. FALSE with the
// last error when the runtime folder or the socket cannot be used.
BOOL PublishWindowRecord(HWND hwnd, const char* className, const char* title);
// Removes the record of a window of this process (when it is destroyed).
void RemoveWindowRecord(HWND hwnd);
// Removes every record of this process, and those (with their sockets) of processes that have
// ended: for a process about to end without destroying its windows.
void RemoveOwnAndEndedWindowRecords();

// The process that owns hwnd by its record; false (ERROR_INVALID_WINDOW_HANDLE) when there is no
// record or its process no longer runs (the record is then removed).
bool FindWindowOwner(HWND hwnd, pid_t* pid);

// Ends the process that owns hwnd by its record, one an earlier run left: SIGTERM, up to waitMs
// for it to go, then SIGKILL. The record names the process by id and start time, so a later
// process that took the id is never hit, and the runtime folder is the user's alone. False when
// no other process owns hwnd or it could not be ended.
bool EndWindowOwner(HWND hwnd, DWORD waitMs);

// Whether a record of hwnd is there, without asking whether its process runs: the quick check of
// a window whose owner is known.
bool WindowRecordExists(HWND hwnd);
// Whether this process has published a record of its window hwnd and not removed it: what a
// message from another process may reach, known without looking at the folder.
bool IsPublishedHere(HWND hwnd);

// The first top-level window of the user's processes whose class and title match (compared
// without letter case; a null one matches any); 0 (ERROR_FILE_NOT_FOUND) for none. Records of
// processes that no longer run are removed on the way.
HWND FindWindow(const char* className, const char* windowName);

// Waits until the process pid has published a window ("idle" after its start), at most
// timeoutMs and never more than kInputIdleLimitMs: WAIT_OBJECT_0 when it has, WAIT_TIMEOUT when
// the time ran out, WAIT_FAILED when the process does not run (any more).
constexpr DWORD kInputIdleLimitMs = 5000;
DWORD WaitForInputIdle(pid_t pid, DWORD timeoutMs);
