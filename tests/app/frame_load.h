// The main frame under load: 4,000 issues on the stock board and a price block for all of them
// every second of the virtual clock, each block applied 50 records a 10 ms tick. The load test
// runs a few minutes of it; the load benchmark runs a whole trading day on the optimised build.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/vtr_frame.h"
#include "platform/win/clock.h"

constexpr int kLoadIssues = 4000;
constexpr WORD kLoadFirstCode = 1300;

// The codes of the load's issues, for market 0's dictionary.
std::vector<WORD> LoadCodes();

// The minutes of load TESVANE_LOAD_MINUTES asks for (at least one), or `unasked` without it.
int LoadMinutes(int unasked);

// The runs of the frame's quote batch timer, in microseconds: real time, and the time the thread
// ran on the processor (the rest it waited: for the disk, or for other programs). A day holds
// some two million runs, so they are kept as counts in 10-microsecond steps, which keeps the
// record's size fixed: the run's resident size is then the frame's alone.
class TickRecord {
 public:
  static constexpr double kStepUs = 10;
  static constexpr int kSteps = 10000;  // to 100 ms; longer runs count in the last step

  void Add(double realUs, double cpuUs);
  std::size_t Count() const { return count_; }
  // The longest real time of the first block's runs (the first kLoadIssues / 50 + 1), which give
  // every issue its intraday block and the board its first cells.
  double firstLongestUs = 0;
  // Of the rest: the longest real time and its time on the processor, the longest time on the
  // processor, and how many ran over 10 ms on it.
  double laterLongestUs = 0, laterLongestCpuUs = 0, longestCpuUs = 0;
  int cpuOver10Ms = 0;
  // The rest's counts by step of real time and of time on the processor.
  std::vector<int> realSteps = std::vector<int>(kSteps), cpuSteps = std::vector<int>(kSteps);

 private:
  std::size_t count_ = 0;
};

// The frame, timing each run of its quote batch timer.
class TimedFrame : public CVtr_Frame {
 public:
  TickRecord ticks;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnTimer(UINT_PTR id);
};

struct LoadOutcome {
  int blocks = 0;
  int notWhole = 0;       // blocks that some issue of the load lacked when the next one came
  int firstNotWhole = -1;  // the second of the first of them
  double longestSecondMs = 0;  // real time of the longest virtual second: its block and its timers
};

// Sends the blocks of `seconds` seconds to the frame, one a second of the clock, and checks after
// each second that every issue of the load holds its block's price and no batch is left over.
LoadOutcome RunFrameLoad(TimedFrame& frame, VirtualClock& clock, int seconds);

// The ticks' figures: the longest in the first block (which gives every issue its intraday block
// and the board its first cells); of the rest, the longest (and its time on the processor), the
// 99th percentile, and their times on the processor: the median, the 99.9th percentile, the
// longest and how many took over 10 ms. The percentiles are the upper ends of their 10 µs steps.
struct TickFigures {
  std::size_t ticks = 0;
  double firstMs = 0, laterMs = 0, laterCpuMs = 0, p99Ms = 0;
  double cpuMedianMs = 0, cpuP999Ms = 0, longestCpuMs = 0;
  int cpuOver10Ms = 0;
};
TickFigures FigureTicks(const TickRecord& ticks);

// One line of both, as the test and the benchmark print it.
std::string DescribeLoad(const LoadOutcome& outcome, const TickFigures& figures);
