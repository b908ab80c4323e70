#include "platform/win/started_programs.h"

#include <signal.h>
#include <time.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/ipc_link.h"
#include "platform/win/process.h"
#include "platform/win/window_records.h"

namespace {

struct Started {
  pid_t pid;
  std::uint64_t start;  // tells the program from a later process that reuses its id
};

std::mutex g_mutex;
std::vector<Started>& StartedList() {
  static auto* list = new std::vector<Started>;
  return *list;
}

bool StillRuns(const Started& s) {
  std::uint64_t start = 0;
  return ProcessStartTime(s.pid, &start) && start == s.start;
}

}  // namespace

void NoteStartedProgram(pid_t pid) {
  Started s{pid, 0};
  if (!ProcessStartTime(pid, &s.start)) return;
  std::lock_guard lock(g_mutex);
  auto& list = StartedList();
  std::erase_if(list, [](const Started& other) { return !StillRuns(other); });
  list.push_back(s);
}

void EndStartedPrograms(DWORD waitMs) {
  std::vector<Started> started, running;
  {
    std::lock_guard lock(g_mutex);
    started = StartedList();
  }
  for (const Started& s : started) {
    if (StillRuns(s)) running.push_back(s);
  }
  for (const Started& s : running) kill(s.pid, SIGTERM);
  // Real time: a virtual clock must not cut the programs' own ends short.
  const ULONGLONG limit = RealTickCount64() + waitMs;
  for (bool any = true; any && RealTickCount64() < limit;) {
    any = false;
    for (const Started& s : running) any = any || StillRuns(s);
    timespec pause{0, 10000000};
    if (any) nanosleep(&pause, nullptr);
  }
  for (const Started& s : running) {
    if (StillRuns(s)) kill(s.pid, SIGKILL);
  }
  // A program killed outright (the companion, which the session's end ends so) is gone once it is
  // a zombie; its socket and window records go with it.
  for (const Started& s : running) {
    for (int tries = 0; StillRuns(s) && tries < 100; ++tries) {
      timespec pause{0, 1000000};
      nanosleep(&pause, nullptr);
    }
  }
  for (const Started& s : started) RemoveStaleMessageSocket(s.pid);
  RemoveOwnAndEndedWindowRecords();
  StopServingMessages();
}
