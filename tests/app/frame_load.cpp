#include "tests/app/frame_load.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "issuedata/engine/issue_table.h"
#include "protocol/messages.h"
#include "realtime/engine/quote_state.h"

namespace {

double Microseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}
double RealMicroseconds() { return Microseconds(CLOCK_MONOTONIC); }
double ThreadMicroseconds() { return Microseconds(CLOCK_THREAD_CPUTIME_ID); }

// Every issue is quoted at its own price, which moves each second.
LONG PriceAt(int r, int second) { return 900 + (r + second) % 300; }

void FillBlock(QuoteBlock& block, int second) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  block.count = kLoadIssues;
  for (int r = 0; r < kLoadIssues; ++r) {
    QuoteRecord& q = block.records[r];
    q.code = kLoadFirstCode + r;
    q.exchangeFlags = 1;
    q.month = now.wMonth;
    q.day = now.wDay;
    q.hour = now.wHour;
    q.minute = now.wMinute;
    q.open = 1000;
    q.high = 1200;
    q.low = 900;
    q.current = PriceAt(r, second);
    q.volume = static_cast<std::uint32_t>(1000 + second);
  }
}

bool AppliedWhole(int second) {
  if (g_nQuoteBatchStart != 0) return false;
  for (int i = 0; i < theIssueTable.IssueCount; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e != nullptr && e->code >= kLoadFirstCode && e->code < kLoadFirstCode + kLoadIssues &&
        e->current != PriceAt(e->code - kLoadFirstCode, second)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<WORD> LoadCodes() {
  std::vector<WORD> codes;
  for (int r = 0; r < kLoadIssues; ++r) codes.push_back(static_cast<WORD>(kLoadFirstCode + r));
  return codes;
}

int LoadMinutes(int unasked) {
  const char* asked = std::getenv("TESVANE_LOAD_MINUTES");
  return std::max(1, asked != nullptr ? std::atoi(asked) : unasked);
}

BEGIN_MESSAGE_MAP(TimedFrame, CVtr_Frame)
ON_WM_TIMER()
END_MESSAGE_MAP()

void TimedFrame::OnTimer(UINT_PTR id) {
  const double start = RealMicroseconds(), startCpu = ThreadMicroseconds();
  CVtr_Frame::OnTimer(id);
  if (id == kQuoteBatchTimer) ticks.Add(RealMicroseconds() - start, ThreadMicroseconds() - startCpu);
}

void TickRecord::Add(double realUs, double cpuUs) {
  if (count_++ < static_cast<std::size_t>(kLoadIssues / 50 + 1)) {
    firstLongestUs = std::max(firstLongestUs, realUs);
    return;
  }
  if (realUs > laterLongestUs) {
    laterLongestUs = realUs;
    laterLongestCpuUs = cpuUs;
  }
  longestCpuUs = std::max(longestCpuUs, cpuUs);
  if (cpuUs > 10000) ++cpuOver10Ms;
  auto step = [](double us) { return std::clamp(static_cast<int>(us / kStepUs), 0, kSteps - 1); };
  ++realSteps[step(realUs)];
  ++cpuSteps[step(cpuUs)];
}

LoadOutcome RunFrameLoad(TimedFrame& frame, VirtualClock& clock, int seconds) {
  LoadOutcome outcome;
  auto block = std::make_unique<QuoteBlock>();
  for (int second = 0; second < seconds; ++second) {
    FillBlock(*block, second);
    const double start = RealMicroseconds();
    COPYDATASTRUCT data{COPYKIND_PRICE_DATA, sizeof *block, block.get()};
    frame.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    clock.Advance(1000);
    outcome.longestSecondMs = std::max(outcome.longestSecondMs, (RealMicroseconds() - start) / 1000);
    ++outcome.blocks;
    if (!AppliedWhole(second)) {
      if (outcome.notWhole++ == 0) outcome.firstNotWhole = second;
    }
  }
  return outcome;
}

namespace {

// The upper end, in ms, of the step that holds the run at `rank` (0 the shortest) of the counts.
double RankMs(const std::vector<int>& steps, std::size_t rank) {
  std::size_t below = 0;
  for (int k = 0; k < TickRecord::kSteps; ++k) {
    below += static_cast<std::size_t>(steps[k]);
    if (below > rank) return (k + 1) * TickRecord::kStepUs / 1000;
  }
  return TickRecord::kSteps * TickRecord::kStepUs / 1000;
}

}  // namespace

TickFigures FigureTicks(const TickRecord& ticks) {
  TickFigures figures;
  figures.ticks = ticks.Count();
  figures.firstMs = ticks.firstLongestUs / 1000;
  std::size_t rest = 0;
  for (int n : ticks.realSteps) rest += static_cast<std::size_t>(n);
  if (rest == 0) return figures;
  figures.laterMs = ticks.laterLongestUs / 1000;
  figures.laterCpuMs = ticks.laterLongestCpuUs / 1000;
  figures.p99Ms = RankMs(ticks.realSteps, rest * 99 / 100);
  figures.cpuMedianMs = RankMs(ticks.cpuSteps, rest / 2);
  figures.cpuP999Ms = RankMs(ticks.cpuSteps, rest * 999 / 1000);
  figures.longestCpuMs = ticks.longestCpuUs / 1000;
  figures.cpuOver10Ms = ticks.cpuOver10Ms;
  return figures;
}

std::string DescribeLoad(const LoadOutcome& outcome, const TickFigures& figures) {
  char line[500];
  std::snprintf(line, sizeof line,
                "%d blocks of %d issues, %zu ticks; longest tick %.2f ms in the first block, %.2f ms after it "
                "(%.2f ms of it on the processor; 99 %% within %.2f ms); on the processor after it: median %.2f ms, "
                "99.9 %% within %.2f ms, the longest %.2f ms, %d over 10 ms; longest second %.1f ms; %d blocks not "
                "applied whole",
                outcome.blocks, kLoadIssues, figures.ticks, figures.firstMs, figures.laterMs, figures.laterCpuMs,
                figures.p99Ms, figures.cpuMedianMs, figures.cpuP999Ms, figures.longestCpuMs, figures.cpuOver10Ms,
                outcome.longestSecondMs, outcome.notWhole);
  return line;
}
