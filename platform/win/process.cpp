#include "platform/win/process.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "platform/win/started_programs.h"
#include "platform/win/text.h"

extern char** environ;

namespace {

DWORD ExitCodeOf(int status) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<DWORD>(WTERMSIG(status));
  return STILL_ACTIVE;
}

bool HasName(const char* entry, const std::string& prefix) {
  return std::strncmp(entry, prefix.c_str(), prefix.size()) == 0;
}

// The read end of this process's lifeline, which every program it starts inherits; its write end
// is this process's alone (CLOEXEC). -1 when no pipe could be made.
int OwnLifeline() {
  static const int readEnd = [] {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    fcntl(ends[0], F_SETFD, 0);
    return ends[0];
  }();
  return readEnd;
}

// This process's environment with the show state, the placement and the lifeline replaced.
std::vector<std::string> ChildEnvironment(int showCmd, const RECT* placement) {
  std::vector<std::string> env;
  const std::string show = std::string(kShowStateVariable) + "=";
  const std::string place = std::string(kStartPlacementVariable) + "=";
  const std::string lifeline = std::string(kParentLifelineVariable) + "=";
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (!HasName(*e, show) && !HasName(*e, place) && !HasName(*e, lifeline)) env.emplace_back(*e);
  }
  if (OwnLifeline() >= 0) env.push_back(lifeline + std::to_string(OwnLifeline()));
  env.push_back(show + std::to_string(showCmd));
  if (placement != nullptr) {
    env.push_back(place + std::to_string(placement->left) + "," + std::to_string(placement->top) + "," +
                  std::to_string(placement->right - placement->left) + "," +
                  std::to_string(placement->bottom - placement->top));
  }
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (std::string& t : texts) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

std::atomic<pid_t> g_ownPid{0};

}  // namespace

pid_t OwnProcessId() {
  pid_t pid = g_ownPid.load(std::memory_order_relaxed);
  if (pid == 0) {
    static const bool watched = pthread_atfork(nullptr, nullptr, [] { g_ownPid.store(0); }) == 0;
    pid = getpid();
    if (watched) g_ownPid.store(pid, std::memory_order_relaxed);
  }
  return pid;
}

int TakeParentLifeline() {
  static const int readEnd = [] {
    const char* text = std::getenv(kParentLifelineVariable);
    char* end = nullptr;
    const long fd = text != nullptr ? std::strtol(text, &end, 10) : -1;
    struct stat st {};
    // Only a pipe counts: a descriptor of that number that is something else is no lifeline.
    if (fd <= STDERR_FILENO || fd > INT32_MAX || *end != '\0' || fstat(static_cast<int>(fd), &st) != 0 ||
        !S_ISFIFO(st.st_mode)) {
      return -1;
    }
    fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }();
  return readEnd;
}

BOOL GetStartPlacement(RECT* rect) {
  const char* text = std::getenv(kStartPlacementVariable);
  int left = 0, top = 0, width = 0, height = 0;
  char rest = 0;
  if (text == nullptr || std::sscanf(text, "%d,%d,%d,%d%c", &left, &top, &width, &height, &rest) != 4 ||
      width <= 0 || height <= 0) {
    return FALSE;
  }
  *rect = RECT{left, top, left + width, top + height};
  return TRUE;
}

namespace {

// The state letter (field 3) and the start time (field 22) of /proc/pid/stat; false when the
// process is not there.
bool ReadProcessStat(pid_t pid, char* state, unsigned long long* startTime) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[1024];
  ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return false;
  buf[n] = '\0';
  // The command name may hold blanks and parentheses; the fields start after the last ')'.
  const char* p = std::strrchr(buf, ')');
  if (p == nullptr) return false;
  return std::sscanf(p + 1, " %c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu",
                     state, startTime) == 2;
}

}  // namespace

bool ProcessStartTime(pid_t pid, std::uint64_t* start) {
  char state = 0;
  unsigned long long startTime = 0;
  if (!ReadProcessStat(pid, &state, &startTime) || state == 'Z' || state == 'X') return false;
  *start = startTime + 1;  // never 0, which stands for "not running"
  return true;
}

ChildProcess::~ChildProcess() {
  if (pid_ == 0 || ended_) return;
  Reap(false);
  if (ended_) return;
  pid_t pid = pid_;
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

BOOL ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir, int showCmd, const RECT* placement,
                         DWORD priorityClass) {
  if (program.empty() || program[0] != '/') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (IsRunning()) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  const std::string fsProgram = ResolvePath(program);
  const std::string fsDir = workDir.empty() ? std::string() : ResolvePath(workDir);
  struct stat st {};
  if (!fsDir.empty() && (stat(fsDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  std::vector<std::string> argv{fsProgram};
  for (const std::string& a : args) argv.push_back(Cp932ToUtf8(a));
  std::vector<std::string> env = ChildEnvironment(showCmd, placement);
  std::vector<char*> argp = Pointers(argv), envp = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (!fsDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, fsDir.c_str());
  // The program starts with no blocked signals and default handlers, whatever this process set.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = 0;
  auto spawn = [&] { rc = posix_spawn(&pid, fsProgram.c_str(), &actions, &attr, argp.data(), envp.data()); };
  if (priorityClass == IDLE_PRIORITY_CLASS) {
    // Linux keeps the nice value per thread and a new process takes its creating thread's: spawned
    // from a thread that lowered only its own priority, the program runs at the lowest one from
    // its first instruction.
    std::thread([&] {
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
      spawn();
    }).join();
  } else {
    spawn();
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastError(ErrorFromErrno(rc));
    return FALSE;
  }
  pid_ = pid;
  NoteStartedProgram(pid);
  ended_ = false;
  exitCode_ = STILL_ACTIVE;
  return TRUE;
}

void ChildProcess::Reap(bool block) {
  if (pid_ == 0 || ended_) return;
  int status = 0;
  pid_t r;
  while ((r = waitpid(pid_, &status, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  if (r == pid_) {
    ended_ = true;
    exitCode_ = ExitCodeOf(status);
  } else if (r < 0) {
    ended_ = true;  // reaped elsewhere: nothing is left to wait for
  }
}

DWORD ChildProcess::Wait(DWORD timeoutMs) {
  if (pid_ == 0) return WAIT_FAILED;
  if (timeoutMs == INFINITE) {
    Reap(true);
    return WAIT_OBJECT_0;
  }
  // Real time on purpose: a virtual clock must not make a wait on a real program end early.
  const ULONGLONG limit = RealTickCount64() + timeoutMs;
  for (;;) {
    Reap(false);
    if (ended_) return WAIT_OBJECT_0;
    if (RealTickCount64() >= limit) return WAIT_TIMEOUT;
    timespec pause{0, 2000000};
    nanosleep(&pause, nullptr);
  }
}

BOOL ChildProcess::Terminate(UINT exitCode) {
  if (pid_ == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Reap(false);
  if (ended_) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  kill(pid_, SIGKILL);
  Reap(true);
  exitCode_ = exitCode;
  return TRUE;
}

BOOL ChildProcess::GetExitCode(DWORD* code) {
  if (pid_ == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Reap(false);
  *code = exitCode_;
  return TRUE;
}

bool ChildProcess::IsRunning() {
  Reap(false);
  return pid_ != 0 && !ended_;
}

bool ChildProcess::IsStopped() {
  char state = 0;
  unsigned long long startTime = 0;
  return IsRunning() && ReadProcessStat(pid_, &state, &startTime) &&
         (state == 'T' || state == 't');
}
