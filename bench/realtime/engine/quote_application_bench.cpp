// A full quote block, 9,999 records for 9,999 issues, applied in its 200 batches with the hand-out
// of each batch to stand-in views, against the same records applied to issues whose indexes are
// known beforehand. The two should stay close: no record may scan the whole table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "protocol/records.h"
#include "realtime/engine/quote_application.h"
#include "realtime/engine/quote_state.h"

namespace {

constexpr int kIssues = kMaxIssues;
constexpr BYTE kMarkets[] = {0, 1, 2, 3, 5};
constexpr std::uint32_t kFlags[] = {1, 2, 4, 256, 512};

// Views that read what they are handed, as the board and the charts look up each listed issue.
struct StandInViews : QuoteViews {
  long long seen = 0;
  void CheckAlarm(int issue, LONG price) override { seen += issue ^ price; }
  // Four views look up each listed issue, the info panel only counts.
  void HandOut(const UpdatedIssueList& list) override {
    for (int view = 0; view < 4; ++view) {
      for (int i = 0; i < list.count; ++i) seen += IssueEntryTable[list.issue[i]]->current;
    }
    ++seen;
  }
};

// The table of 9,999 issues over the five markets and the block that quotes each of them once, in
// an order of its own; known[r] is the issue of record r.
struct Market {
  std::vector<int> known;
  Market() {
    std::mt19937 random(7);
    for (int i = 0; i < kIssues; ++i) {
      AllocIssueSlot(static_cast<SHORT>(i));
      IssueEntryTable[i]->code = static_cast<WORD>(1300 + i / 5);
      IssueEntryTable[i]->flags = kMarkets[i % 5];
    }
    theIssueTable.IssueCount = kIssues;
    known.resize(kIssues);
    std::iota(known.begin(), known.end(), 0);
    std::shuffle(known.begin(), known.end(), random);
    g_QuoteBlock.count = kIssues;
    for (int r = 0; r < kIssues; ++r) {
      QuoteRecord& q = g_QuoteBlock.records[r];
      const int issue = known[r];
      q = QuoteRecord{};
      q.code = IssueEntryTable[issue]->code;
      q.exchangeFlags = kFlags[issue % 5];
      q.month = 1;
      q.day = 3;
      q.hour = 10;
      q.minute = 15;
      q.open = 1000;
      q.high = 1010 + r % 7;
      q.low = 990;
      q.current = 1000 + r % 13;
      q.change = 5;
      q.volume = 12'000;
    }
  }
};

Market& TheMarket() {
  static VirtualClock clock;  // 2000-01-03 09:00, the day of the records
  static Market market;
  return market;
}

void BM_QuoteBlockByCodeAndMarket(benchmark::State& state) {
  TheMarket();
  StandInViews views;
  for (auto _ : state) {
    g_nQuoteBatchStart = 0;
    int batches = 1;
    while (!ApplyQuoteBatch(views)) ++batches;
    if (batches != 200) state.SkipWithError("not 200 batches");
  }
  benchmark::DoNotOptimize(views.seen);
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_QuoteBlockByCodeAndMarket)->Unit(benchmark::kMillisecond);

void BM_QuoteBlockWithKnownIssues(benchmark::State& state) {
  const Market& market = TheMarket();
  StandInViews views;
  for (auto _ : state) {
    for (int start = 0; start < kIssues; start += kQuoteBatchRecords) {
      g_UpdatedIssues.count = 0;
      const int end = std::min(start + kQuoteBatchRecords, kIssues);
      for (int r = start; r < end; ++r) ApplyQuoteRecord(kApplyQuote, r, market.known[r], views);
      views.HandOut(g_UpdatedIssues);
    }
  }
  benchmark::DoNotOptimize(views.seen);
  state.SetItemsProcessed(state.iterations() * kIssues);
}
BENCHMARK(BM_QuoteBlockWithKnownIssues)->Unit(benchmark::kMillisecond);

}  // namespace
