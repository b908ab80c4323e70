// The calculation pass's results over many random price files, to the last bit as the pass has
// always given them.
#include "analysis/engine/bda_data.h"

#include "chart/engine/chart_kenri_hosei.h"
#include "issue_fixture.h"
#include "price_ring.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A fixed generator, so the files are the same on every machine and library.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : state_(seed) {}
  int Pick(int low, int high) {
    state_ = state_ * 1664525u + 1013904223u;
    return low + static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(high - low + 1));
  }

 private:
  std::uint32_t state_;
};

// Bars of one ring: a random walk, closes with many ties, or a walk with bars without trading;
// rights-offs on some bars, and now and then a damage the price check refuses (a number that is no
// volume, a factor of 0, a date below the one before it).
PriceBlock RandomRing(Draw& draw) {
  PriceBlock block{};
  const int kind = draw.Pick(0, 2);
  const int count = draw.Pick(1, kPriceBlockCapacity);
  const bool damaged = draw.Pick(0, 9) == 0;
  constexpr float kFactors[] = {0.5f, 2.0f, 0.3333333f, 1.1f, 10.0f};
  int close = draw.Pick(5, 3000);
  for (int i = 0; i < count; ++i) {
    const int open = close;
    if (kind == 1) {
      close = draw.Pick(1, 4);
    } else {
      close = std::max(1, close + draw.Pick(-25, 25));
    }
    PriceRecord& r = block.records[i];
    r.date = 20200101 + (i / 28) * 100 + i % 28;  // 28 days a month
    r.open = open;
    r.close = close;
    r.high = std::max(open, close) + draw.Pick(0, 4);
    r.low = std::max(0, std::min(open, close) - draw.Pick(0, 4));
    r.volume = static_cast<float>(draw.Pick(0, 90000)) * 0.5f;
    r.factor = draw.Pick(0, 20) == 0 ? kFactors[draw.Pick(0, 4)] : 1.0f;
    if (kind == 2 && draw.Pick(0, 12) == 0) r = {r.date, 0, 0, 0, 0, 0.0f, 1.0f};
  }
  if (damaged) {
    const int at = draw.Pick(0, count - 1);
    PriceRecord& r = block.records[at];
    switch (draw.Pick(0, 2)) {
      case 0: r.volume = std::numeric_limits<float>::quiet_NaN(); break;
      case 1: r.factor = 0.0f; break;
      default: r.date = at == 1 ? 20191231 : 20200101; break;  // before the bar before it
    }
  }
  block.count = count;
  return block;
}

// Periods of one run: the defaults of the bar kind, or random ones from below 1 to the ring's length.
CalcPeriodRec RandomPeriods(Draw& draw, int kind, bool defaults) {
  CalcPeriodRec periods{};
  CCalcPeriodSet{}.SetDefaults(&periods, static_cast<std::uint16_t>(kind));
  if (defaults) return periods;
  std::int16_t words[19];
  for (std::int16_t& w : words) {
    const int roll = draw.Pick(0, 19);
    w = static_cast<std::int16_t>(roll == 0 ? draw.Pick(-1, 0) : roll == 1 ? draw.Pick(150, 191) : draw.Pick(1, 40));
  }
  std::memcpy(&periods, words, sizeof words);
  return periods;
}

// FNV-1a over bytes.
void Digest(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t k = 0; k < size; ++k) hash = (hash ^ bytes[k]) * 0x100000001b3ull;
}

}  // namespace

// 150 issues with a daily and a weekly ring each, run with the rights-off setting on and off, on
// both bar kinds, with the default periods and three random sets, on a date each issue may lack:
// the stored part of every entry and every result, digested.
TEST(BDACalc, ItemsKeepTheValuesTheyHaveAlwaysGiven) {
  constexpr int kIssues = 150;
  ScratchFolder folder;
  const std::string root = folder.path() + "/";
  std::vector<FixtureIssue> list;
  for (int k = 0; k < kIssues; ++k) list.push_back({static_cast<WORD>(1300 + k), 0, "x"});
  IssueFixture issues(list, root.c_str());
  Draw draw(20261217);
  std::vector<int> counts[2];
  for (int k = 0; k < kIssues; ++k) {
    for (int kind = 0; kind < 2; ++kind) {
      const PriceBlock ring = RandomRing(draw);
      WriteRing(root, {static_cast<WORD>(1300 + k), 0, 0}, ring, kind == 0 ? 1 : 191);
      counts[kind].push_back(ring.count);
    }
  }
  CBDAData data(kIssues, -1);
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const int setting : {1, 0}) {
    ChartKenriHosei = setting;
    for (int kind = 0; kind < 2; ++kind) {
      for (int run = 0; run < 4; ++run) {
        const CalcPeriodRec periods = RandomPeriods(draw, kind, run == 0);
        data.barKind = static_cast<SHORT>(kind);
        data.SetCalcPeriods(&periods);
        for (int k = 0; k < kIssues; ++k) {
          // Any bar of the ring, now and then one past it.
          const int bar = draw.Pick(0, counts[kind][k]);
          data.analysisDate = static_cast<DWORD>(20200101 + (bar / 28) * 100 + bar % 28);
          const LONG result = data.CalcEntry(static_cast<SHORT>(k));
          Digest(hash, &result, sizeof result);
          Digest(hash, g_BDAEntries[k], kBDAEntryStoredSize);
        }
      }
    }
  }
  ChartKenriHosei = 1;
  EXPECT_EQ(hash, 15880198302612152727ull);
}
