// Other programs, started by absolute path with an argument list and never through a shell, so no
// text of the system's (an address, a file name) is ever read as a command.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/error.h"
#include "platform/win/types.h"

// The environment variable that carries the requested show state (an SW_ value) to the started
// program, which applies it to its main window as Win32 applies STARTUPINFO's.
constexpr const char kShowStateVariable[] = "TESVANE_SHOW_STATE";
// The requested position and size of the started program's main window ("left,top,width,height"
// in screen pixels), as STARTUPINFO's with its position and size flags.
constexpr const char kStartPlacementVariable[] = "TESVANE_START_PLACEMENT";

// The environment variable that names, to a started program, the descriptor of its starter's
// lifeline: a pipe whose write end only the starter holds, so that it reads end-of-file once the
// starter has gone, however it went (a crash, SIGKILL). The program watches it and ends then.
constexpr const char kParentLifelineVariable[] = "TESVANE_PARENT_LIFELINE";

// The read end of the lifeline that the program which started this process left it (CLOEXEC from
// now on, so it goes no further); -1 when there is none.
int TakeParentLifeline();

// Priority classes of a started program.
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;
constexpr DWORD IDLE_PRIORITY_CLASS = 0x40;  // runs only when nothing else wants the processor

// Reads kStartPlacementVariable of this process: TRUE with *rect when it holds four numbers and a
// positive size.
BOOL GetStartPlacement(RECT* rect);

// This process's id, kept in memory instead of asked of the kernel at every call; a forked child
// gets its own.
pid_t OwnProcessId();

// The start time of a running process (clock ticks after boot, never 0), which tells it from a
// later process that reuses its id; false when it does not run (zombies do not).
bool ProcessStartTime(pid_t pid, std::uint64_t* start);

class ChildProcess {
 public:
  ChildProcess() = default;
  // Does not end the program (as closing a process handle does not); a program still running is
  // handed to a reaper, so it leaves no zombie when it ends.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts program, an absolute path, with args as its arguments after its own name, in workDir
  // (empty: this process's folder), with the show state showCmd, the main window's placement
  // (nullptr: the program's own) and a priority class (IDLE_PRIORITY_CLASS: the lowest). Paths and arguments are CP932
  // and reach the program as UTF-8; the paths are resolved as every path is (any letter case). FALSE with the last error: a
  // relative or empty path (ERROR_INVALID_PARAMETER), this object still has a running program
  // (ERROR_BUSY), a working folder that is no folder (ERROR_DIRECTORY), or the start's own error
  // (ERROR_FILE_NOT_FOUND for a missing program, ERROR_ACCESS_DENIED for one not executable).
  BOOL Start(const std::string& program, const std::vector<std::string>& args,
             const std::string& workDir, int showCmd, const RECT* placement = nullptr,
             DWORD priorityClass = NORMAL_PRIORITY_CLASS);
  // WAIT_OBJECT_0 when the program has ended within timeoutMs (INFINITE: no limit),
  // WAIT_TIMEOUT when it still runs, WAIT_FAILED when none was started.
  DWORD Wait(DWORD timeoutMs);
  // Ends the program at once; its exit code becomes exitCode. FALSE when none was started
  // (ERROR_INVALID_HANDLE) or it had already ended (ERROR_ACCESS_DENIED, as Win32).
  BOOL Terminate(UINT exitCode);
  // Sets *code to the exit code, STILL_ACTIVE while it runs; a program ended by a signal gives
  // 128 + the signal. FALSE when none was started.
  BOOL GetExitCode(DWORD* code);
  bool IsRunning();
  // Whether the program runs but is stopped (SIGSTOP, or a debugger's stop): it answers nothing
  // until it is continued.
  bool IsStopped();
  // The process id; 0 when none was started.
  pid_t Pid() const { return pid_; }

 private:
  // Collects the exit status if the program has ended; blocks when block is set.
  void Reap(bool block);

  pid_t pid_ = 0;
  bool ended_ = false;
  DWORD exitCode_ = STILL_ACTIVE;
};
