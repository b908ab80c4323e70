// The main frame under load: 4,000 issues on the stock board and a price block for all of them
// every second of the virtual clock. Each block must be applied whole, 50 records a 10 ms tick,
// before the next one comes; the longest tick (real time, sanitized build) is printed. The suite
// runs the first minutes of the morning; TESVANE_LOAD_MINUTES runs longer.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame_reception_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "protocol/messages.h"
#include "realtime/engine/quote_state.h"

namespace {

constexpr int kIssues = 4000;
constexpr WORD kFirstCode = 1300;

double RealMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// The frame, timing each run of its quote batch timer.
class TimedFrame : public CVtr_Frame {
 public:
  std::vector<double> tickUs;  // every run of timer 7, in real microseconds

 protected:
  DECLARE_MESSAGE_MAP()
  void OnTimer(UINT_PTR id) {
    const double start = RealMicroseconds();
    CVtr_Frame::OnTimer(id);
    if (id != 7) return;
    tickUs.push_back(RealMicroseconds() - start);
  }
};

BEGIN_MESSAGE_MAP(TimedFrame, CVtr_Frame)
ON_WM_TIMER()
END_MESSAGE_MAP()

class FrameLoad : public FrameReceptionTest {
 protected:
  void TearDown() override {
    FrameReceptionTest::TearDown();
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
    g_nQuoteBatchStart = 0;
  }
  // The price block of the second: every issue quoted at its own price, which moves each second.
  void FillBlock(QuoteBlock& block, int second) const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    block.count = kIssues;
    for (int r = 0; r < kIssues; ++r) {
      QuoteRecord& q = block.records[r];
      q.code = kFirstCode + r;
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
  static LONG PriceAt(int r, int second) { return 900 + (r + second) % 300; }

  VirtualClock clock_;
};

TEST_F(FrameLoad, FourThousandIssuesTakeABlockEverySecondWithoutFallingBehind) {
  std::vector<WORD> codes;
  for (int r = 0; r < kIssues; ++r) codes.push_back(static_cast<WORD>(kFirstCode + r));
  PutMarket0Dictionary(codes);
  ASSERT_TRUE(clock_.SetLocal(2026, 12, 14, 9, 0, 0));
  QueueCreationAnswers();
  auto* f = new TimedFrame;
  frame_ = f;
  ASSERT_TRUE(f->LoadFrame(1000, WS_OVERLAPPEDWINDOW));
  f->KillTimer(3);
  f->ApplyWindowPlacement(1);
  PumpPendingMessages();
  testhooks::Reset();
  ASSERT_GE(theIssueTable.IssueCount, kIssues);
  g_bReceiving = 1;

  const char* asked = std::getenv("TESVANE_LOAD_MINUTES");
  const int seconds = 60 * std::max(1, asked != nullptr ? std::atoi(asked) : 1);
  auto block = std::make_unique<QuoteBlock>();
  for (int second = 0; second < seconds; ++second) {
    FillBlock(*block, second);
    COPYDATASTRUCT data{COPYKIND_PRICE_DATA, sizeof *block, block.get()};
    f->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    clock_.Advance(1000);
    // The whole block is in before the next one comes.
    int behind = 0;
    for (int i = 0; i < theIssueTable.IssueCount; ++i) {
      const IssueEntry* e = IssueEntryTable[i];
      if (e != nullptr && e->code >= kFirstCode && e->code < kFirstCode + kIssues) {
        behind += e->current != PriceAt(e->code - kFirstCode, second) ? 1 : 0;
      }
    }
    ASSERT_EQ(behind, 0) << "issues without the block of second " << second;
    ASSERT_EQ(g_nQuoteBatchStart, 0);
  }
  // The first block gives every issue its intraday block and the board its first cells.
  std::vector<double>& ticks = f->tickUs;
  const std::size_t firstBlock = std::min<std::size_t>(ticks.size(), kIssues / 50 + 1);
  const double first = *std::max_element(ticks.begin(), ticks.begin() + static_cast<long>(firstBlock));
  std::sort(ticks.begin() + static_cast<long>(firstBlock), ticks.end());
  const double later = ticks.size() > firstBlock ? ticks.back() : 0;
  const double p99 = ticks.size() > firstBlock ? ticks[firstBlock + (ticks.size() - firstBlock) * 99 / 100] : 0;
  std::printf("%d blocks of %d issues, %zu ticks; longest tick %.2f ms in the first block, %.2f ms after it "
              "(99 %% within %.2f ms)\n",
              seconds, kIssues, ticks.size(), first / 1000, later / 1000, p99 / 1000);
}

}  // namespace
