// Drives the shared fast clock of a simulated day in steps: the clock runs for one step, then
// stands until every process of the given process groups is quiet (no thread running or waiting
// for a processor at two looks in a row, and next to no processor time between them), and runs
// the next step. What the programs do in a step then takes at most that step of the clock however
// slow the machine is, as their work takes next to none of a real minute. A hold that lasts
// holdLimitMs of real time lets the clock go on all the same.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <thread>
#include <vector>

class ClockPacer {
 public:
  // Starts pacing the clock of this process's file of holds.
  ClockPacer(std::vector<pid_t> groups, int stepRealMs, int holdLimitMs);
  // Stops, the clock running.
  ~ClockPacer();
  ClockPacer(const ClockPacer&) = delete;
  ClockPacer& operator=(const ClockPacer&) = delete;

  struct Figures {
    int holds = 0;
    int longestHoldMs = 0;
    int limitsReached = 0;  // holds ended by the limit, with something still at work
  };
  // After the pacing has stopped.
  Figures Stop();

 private:
  void Pace();

  const std::vector<pid_t> groups_;
  const int stepRealMs_, holdLimitMs_;
  std::atomic<bool> stop_{false};
  Figures figures_;
  std::thread thread_;
};
