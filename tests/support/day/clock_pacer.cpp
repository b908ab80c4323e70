#include "tests/support/day/clock_pacer.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/clock.h"

namespace {

constexpr int kLookMs = 10;
// Every so many looks the processes of the groups are found anew, which reads every process's
// state: a program started during a hold (the companion) counts from then on.
constexpr int kLooksPerRound = 10;
// Processor time between two looks below which the processes count as quiet: a held clock's
// loops still look at it now and then.
constexpr unsigned long long kQuietNs = 500000;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      if (e->d_name[0] >= '0' && e->d_name[0] <= '9') names.emplace_back(e->d_name);
    }
    closedir(dir);
  }
  return names;
}

// The processes of the groups now.
std::vector<std::string> Members(const std::vector<pid_t>& groups) {
  std::vector<std::string> members;
  for (const std::string& pid : Entries("/proc")) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the command's closing parenthesis: state, parent, group.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    long parent = 0, group = 0;
    if ((rest >> state >> parent >> group) && std::count(groups.begin(), groups.end(), group) != 0) {
      members.push_back(pid);
    }
  }
  return members;
}

// Whether any thread of the members runs or waits for a processor (or the disk); their processor
// time so far in ns.
bool AnyAtWork(const std::vector<std::string>& members, unsigned long long& ns) {
  bool working = false;
  ns = 0;
  for (const std::string& pid : members) {
    const std::string tasks = "/proc/" + pid + "/task/";
    for (const std::string& tid : Entries(tasks)) {
      std::ifstream stat(tasks + tid + "/stat");
      std::string line;
      std::getline(stat, line);
      const std::size_t close = line.rfind(')');
      const char state = close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
      working = working || state == 'R' || state == 'D';
      unsigned long long run = 0;
      std::ifstream(tasks + tid + "/schedstat") >> run;
      ns += run;
    }
  }
  return working;
}

}  // namespace

ClockPacer::ClockPacer(std::vector<pid_t> groups, int stepRealMs, int holdLimitMs)
    : groups_(std::move(groups)), stepRealMs_(stepRealMs), holdLimitMs_(holdLimitMs), thread_([this] { Pace(); }) {}

ClockPacer::~ClockPacer() { Stop(); }

ClockPacer::Figures ClockPacer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  HoldFastClock(false);
  return figures_;
}

void ClockPacer::Pace() {
  while (!stop_) {
    HoldFastClock(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(stepRealMs_));
    HoldFastClock(true);
    ++figures_.holds;
    const ULONGLONG start = RealTickCount64();
    std::vector<std::string> members = Members(groups_);
    unsigned long long before = 0, after = 0;
    bool quietBefore = !AnyAtWork(members, before);
    for (int look = 1;; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kLookMs));
      if (look % kLooksPerRound == 0) {
        // Processor times of other members do not compare.
        members = Members(groups_);
        quietBefore = false;
      }
      const bool quiet = !AnyAtWork(members, after);
      if (quietBefore && quiet && after - before < kQuietNs) break;
      if (stop_) break;
      if (RealTickCount64() - start >= static_cast<ULONGLONG>(holdLimitMs_)) {
        ++figures_.limitsReached;
        break;
      }
      quietBefore = quiet;
      before = after;
    }
    figures_.longestHoldMs = std::max(figures_.longestHoldMs, static_cast<int>(RealTickCount64() - start));
  }
}
