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

constexpr UINT_PTR kQuoteBatchTimer = 7;

double RealMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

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
  const double start = RealMicroseconds();
  CVtr_Frame::OnTimer(id);
  if (id == kQuoteBatchTimer) tickUs.push_back(RealMicroseconds() - start);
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

TickFigures FigureTicks(std::vector<double> tickUs) {
  TickFigures figures;
  figures.ticks = tickUs.size();
  const auto firstBlock = static_cast<long>(std::min<std::size_t>(tickUs.size(), kLoadIssues / 50 + 1));
  if (firstBlock > 0) figures.firstMs = *std::max_element(tickUs.begin(), tickUs.begin() + firstBlock) / 1000;
  std::sort(tickUs.begin() + firstBlock, tickUs.end());
  const std::size_t rest = tickUs.size() - static_cast<std::size_t>(firstBlock);
  if (rest > 0) {
    figures.laterMs = tickUs.back() / 1000;
    figures.p99Ms = tickUs[static_cast<std::size_t>(firstBlock) + rest * 99 / 100] / 1000;
  }
  return figures;
}

std::string DescribeLoad(const LoadOutcome& outcome, const TickFigures& figures) {
  char line[320];
  std::snprintf(line, sizeof line,
                "%d blocks of %d issues, %zu ticks; longest tick %.2f ms in the first block, %.2f ms after it "
                "(99 %% within %.2f ms); longest second %.1f ms; %d blocks not applied whole",
                outcome.blocks, kLoadIssues, figures.ticks, figures.firstMs, figures.laterMs, figures.p99Ms,
                outcome.longestSecondMs, outcome.notWhole);
  return line;
}
