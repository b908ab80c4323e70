#include "tools/market-walk/market_walk.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "issuedata/engine/issue_entry.h"
#include "libs/pricebase/pricebase.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/registry_store.h"
#include "protocol/exchange_flags.h"
#include "tests/support/file_modes.h"
#include "tests/support/scratch_folder.h"
#include "tools/shipped-files/demo_history.h"
#include "tools/shipped-files/demo_issues.h"
#include "tools/shipped-files/shipped_issues.h"
#include "tools/shipped-files/shipped_system_files.h"

namespace {

SYSTEMTIME At(int date, int hour, int minute) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(date / 10000);
  t.wMonth = static_cast<WORD>(date / 100 % 100);
  t.wDay = static_cast<WORD>(date % 100);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

WalkQuote Quote(std::int32_t code, std::uint32_t flags, double close) {
  WalkQuote q;
  q.code = code;
  q.exchangeFlags = flags;
  q.name = "銘柄";
  q.previousClose = close;
  return q;
}

MarketWalk SmallMarket(std::uint32_t seed) {
  return MarketWalk({Quote(1379, 1, 2), Quote(3691, 256, 98000)}, {Quote(1002, 1, 1520.5), Quote(1001, 2, 15800)},
                    seed);
}

void ExpectSound(const WalkQuote& q) {
  EXPECT_GT(q.low, 0) << q.code;
  EXPECT_LE(q.low, q.open) << q.code;
  EXPECT_LE(q.open, q.high) << q.code;
  EXPECT_LE(q.low, q.current) << q.code;
  EXPECT_LE(q.current, q.high) << q.code;
}

TEST(MarketWalk, MovesOnlyInTradingHours) {
  struct Case {
    int date, hour, minute;
    bool moves;
  };
  const Case cases[] = {{20261215, 8, 59, false}, {20261215, 9, 0, true},    {20261215, 11, 29, true},
                        {20261215, 11, 30, false}, {20261215, 12, 29, false}, {20261215, 12, 30, true},
                        {20261215, 14, 59, true},  {20261215, 15, 0, false},  {20261219, 10, 0, false},
                        {20270104, 10, 0, true},   {20261231, 10, 0, false}};
  for (const Case& c : cases) {
    MarketWalk walk = SmallMarket(1);
    const double before = walk.Issues()[1].current;
    EXPECT_EQ(walk.Step(At(c.date, c.hour, c.minute)), c.moves) << c.date << " " << c.hour << ":" << c.minute;
    if (!c.moves) {
      EXPECT_EQ(walk.Issues()[1].current, before);
    }
  }
}

TEST(MarketWalk, TheDemoClockGoesToTheMorningOfTheDemosMarketDay) {
  struct Case {
    int date, hour, minute;
    std::int32_t newestBar;
    long long seconds;
  };
  const Case cases[] = {
      {20261215, 8, 0, 0, 3600},                             // a trading day before its opening
      {20261215, 22, 30, 20261214, -(13 * 3600 + 30 * 60)},  // the same day's morning, once it has passed
      {20261220, 10, 0, 20261217, -(2 * 86400 + 3600)},      // a Sunday: back to Friday
      {20270103, 9, 0, 0, -(4 * 86400)},                     // the year-end closure: back to 30 December
      // The day has been imported: the next trading day, past a weekend and past the closure.
      {20261215, 10, 0, 20261215, 86400 - 3600},
      {20261218, 10, 0, 20261218, 3 * 86400 - 3600},
      {20261220, 10, 0, 20261218, 86400 - 3600},
      {20261230, 10, 0, 20261230, 5 * 86400 - 3600},
      {20261215, 10, 0, 20261216, 2 * 86400 - 3600},  // a day ahead of the wall clock imported too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsToTradingMorning(At(c.date, c.hour, c.minute), c.newestBar), c.seconds)
        << c.date << " " << c.hour << " after " << c.newestBar;
  }
}

TEST(MarketWalk, PricesStayPositiveAndInsideTheDaysRangeOverManyDays) {
  MarketWalk walk = SmallMarket(7);
  for (const WalkQuote& q : walk.Issues()) ExpectSound(q);  // before the first trade
  for (int date : {20261214, 20261215, 20261216}) {
    const std::vector<WalkQuote> lastSession = walk.Issues();
    for (int minute = 9 * 60; minute < 15 * 60; ++minute) {
      if (!walk.Step(At(date, minute / 60, minute % 60))) continue;
      for (const auto* list : {&walk.Issues(), &walk.Indexes()})
        for (const WalkQuote& q : *list) ExpectSound(q);
    }
    // Each day opens from the close before it, and the open is where the day's first trade was.
    for (std::size_t i = 0; i < lastSession.size(); ++i) {
      EXPECT_EQ(walk.Issues()[i].previousClose, lastSession[i].current);
      EXPECT_NEAR(walk.Issues()[i].open, lastSession[i].current, lastSession[i].current * 0.05 + 1);
    }
  }
  EXPECT_EQ(walk.Issues()[1].hour, 14);
  EXPECT_EQ(walk.Issues()[1].minute, 59);
  EXPECT_EQ(std::fmod(walk.Issues()[1].current, 100), 0);  // a price step of 100 yen at that level
}

TEST(MarketWalk, TheSameSeedWalksTheSameWay) {
  MarketWalk a = SmallMarket(3), b = SmallMarket(3), c = SmallMarket(4);
  for (int minute = 0; minute < 60; ++minute) {
    a.Step(At(20261215, 10, minute));
    b.Step(At(20261215, 10, minute));
    c.Step(At(20261215, 10, minute));
  }
  EXPECT_EQ(a.QuotesText(), b.QuotesText());
  EXPECT_EQ(a.IndexesText(), b.IndexesText());
  EXPECT_NE(a.QuotesText(), c.QuotesText());
}

// The simulator's files are what the service client answers from.
TEST(MarketWalk, TheServiceAnswersTheWrittenMarket) {
  ScratchFolder dir;
  SetRegistryFolder(dir.path());
  const std::string service = dir + "service";
  std::filesystem::create_directories(service);
  dir.Put("service/accounts.txt", "demo,pw\n");
  ASSERT_EQ(SetQuotepullServiceFolder(service), 0);
  MarketWalk walk = SmallMarket(5);
  walk.Step(At(20261215, 9, 0));
  walk.Step(At(20261215, 9, 1));
  ASSERT_TRUE(WriteMarketFiles(service, walk));

  LoginRecord login{};
  std::strcpy(login.userId, "demo");
  std::strcpy(login.password, "pw");
  std::int32_t code = -1;
  ASSERT_EQ(AuthToRealTimeServer(&login, 0, &code), 0);
  RealDataRequest request{};
  request.kind = 1;
  request.lowCode = 1000;
  request.highCode = 9999;
  request.login = login;
  auto block = std::make_unique<QuoteBlock>();
  void* array = nullptr;
  std::int32_t inArray = 0, total = 0;
  ASSERT_EQ(ObtainRealData(&request, block.get(), &array, &inArray, &total, &code), 0);
  ASSERT_EQ(block->count, 2);
  const WalkQuote& expected = walk.Issues()[1];
  const QuoteRecord& r = block->records[1];
  EXPECT_EQ(r.code, 3691);
  EXPECT_EQ(r.exchangeFlags, 256u);
  EXPECT_EQ(r.current, expected.current);
  EXPECT_EQ(r.open, expected.open);
  EXPECT_EQ(r.high, expected.high);
  EXPECT_EQ(r.low, expected.low);
  EXPECT_EQ(r.change, expected.current - expected.previousClose);
  EXPECT_EQ(r.minute, 1);
  EXPECT_EQ(std::string(r.name), "銘柄");

  request.kind = 3;
  ASSERT_EQ(ObtainRealData(&request, block.get(), &array, &inArray, &total, &code), 0);
  ASSERT_EQ(block->count, 2);
  EXPECT_EQ(block->indexRecords[0].indexKind, 1u);
  EXPECT_NEAR(block->indexRecords[0].current, walk.Indexes()[0].current, 0.005);
  EXPECT_EQ(block->indexRecords[1].indexKind, 2u);
  SetRegistryFolder("");
}

std::string BlockText(const MarketWalk& walk, const SYSTEMTIME& t) {
  char head[32];
  std::snprintf(head, sizeof head, "block,%d,%02d:%02d:00\r\n", walk.Blocks(), t.wHour, t.wMinute);
  return head + walk.QuotesText();
}

// Every step is a numbered block of the record, with the quotes the service then held; the record
// holds one walk's day: a new day, or a simulator started again on the same day, starts it anew.
TEST(MarketWalk, TheRecordHoldsTheNumberedBlocksOfTheWalksDay) {
  ScratchFolder dir;
  const mode_t mask = umask(022);
  MarketWalk walk = SmallMarket(2);
  EXPECT_FALSE(walk.Step(At(20261215, 8, 59)));
  EXPECT_EQ(walk.Blocks(), 0);
  std::string expected;
  for (int minute : {0, 1}) {
    const SYSTEMTIME t = At(20261215, 9, minute);
    ASSERT_TRUE(walk.Step(t));
    ASSERT_TRUE(RecordBlock(dir.path(), walk, t));
    expected += BlockText(walk, t);
  }
  EXPECT_EQ(walk.Blocks(), 2);
  EXPECT_EQ(dir.Get("blocks.txt"), expected);
  EXPECT_EQ(ModeOf(dir + "blocks.txt"), 0600u);

  MarketWalk again = SmallMarket(2);
  const SYSTEMTIME opening = At(20261215, 9, 0);
  ASSERT_TRUE(again.Step(opening));
  ASSERT_TRUE(RecordBlock(dir.path(), again, opening));
  EXPECT_EQ(dir.Get("blocks.txt"), BlockText(again, opening));

  const SYSTEMTIME nextDay = At(20261216, 9, 0);
  ASSERT_TRUE(walk.Step(nextDay));
  EXPECT_EQ(walk.Blocks(), 1);
  ASSERT_TRUE(RecordBlock(dir.path(), walk, nextDay));
  EXPECT_EQ(dir.Get("blocks.txt"), BlockText(walk, nextDay));
  EXPECT_FALSE(RecordBlock(dir + "missing", walk, nextDay));
  umask(mask);
}

// A record that would grow past its bound keeps its newest whole blocks, the latest one last.
TEST(MarketWalk, TheRecordKeepsItsNewestBlocksWithinItsBound) {
  ScratchFolder dir;
  MarketWalk walk = SmallMarket(3);
  const std::size_t bound = 2000;  // about fifteen blocks of this market
  std::vector<std::string> blocks;
  for (int minute = 0; minute < 60; ++minute) {
    const SYSTEMTIME t = At(20261215, 10, minute);
    ASSERT_TRUE(walk.Step(t));
    ASSERT_TRUE(RecordBlock(dir.path(), walk, t, bound));
    blocks.push_back(BlockText(walk, t));
    const std::string record = dir.Get("blocks.txt");
    ASSERT_LE(record.size(), bound) << minute;
    std::string newest;
    std::size_t kept = 0;
    while (newest.size() < record.size()) newest = blocks[blocks.size() - ++kept] + newest;
    ASSERT_EQ(record, newest) << minute;
  }
}

// A demo market of 60 issues and both indexes, opening from the history make-demo writes.
class MarketWalkOnHistory : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(price);
    std::filesystem::create_directories(margin);
    ASSERT_TRUE(WriteShippedSystemFiles(price + "SysDt/", list.Issues()));
    ASSERT_EQ(WriteDemoHistory(price, margin, 20261211, list.Issues()), 0);
    ReadDemoMarket(price, issues, indexes);
  }
  // The volumes of the issue's days, least first.
  std::vector<double> SortedDayVolumes(const BrandId& id) const {
    PriceBlock days{};
    EXPECT_EQ(PBS_ReadBrandDataSel(price.c_str(), id, &days, 1), 0);
    std::vector<double> volumes;
    for (int i = 0; i < days.count; ++i) volumes.push_back(days.records[i].volume);
    std::sort(volumes.begin(), volumes.end());
    return volumes;
  }

  ScratchFolder dir;
  const std::string price = dir + "price/", margin = dir + "margin/";
  const DemoIssueList list = DemoIssueList(60);
  std::vector<WalkQuote> issues, indexes;
};

// A day of the demo's market moves and trades as much as the days of the history it opens from,
// whatever the length of the simulator's steps: each issue's volume on the scale of its own.
TEST_F(MarketWalkOnHistory, ADayMovesAndTradesOnTheScaleOfTheIssuesHistory) {
  ASSERT_GE(issues.size(), 50u);
  for (const int stepSeconds : {10, 60}) {
    SCOPED_TRACE(stepSeconds);
    MarketWalk walk(issues, indexes, 11);
    for (int second = 9 * 3600; second < 15 * 3600; second += stepSeconds) {
      SYSTEMTIME t = At(20261214, second / 3600, second / 60 % 60);
      t.wSecond = static_cast<WORD>(second % 60);
      walk.Step(t);
    }
    std::vector<double> volumeRatios, moves, historyMoves;
    for (const WalkQuote& q : walk.Issues()) {
      const ShippedIssue& listed = *std::find_if(list.Issues().begin(), list.Issues().end(), [&](const ShippedIssue& s) {
        return s.code == q.code && static_cast<std::uint32_t>(ExchangeFlagsOfMarket(s.market)) == q.exchangeFlags;
      });
      const std::vector<double> volumes = SortedDayVolumes(BrandId{listed.code, listed.market, 0});
      ASSERT_FALSE(volumes.empty()) << q.code;
      // The quote's volume is in shares, the bars' in thousands.
      const double thousands = q.volume / 1000.0;
      EXPECT_GE(thousands, volumes.front() / 2) << q.code;
      EXPECT_LE(thousands, volumes.back() * 2) << q.code;
      EXPECT_EQ(q.volume % 100, 0u) << q.code;
      volumeRatios.push_back(thousands / volumes[volumes.size() / 2]);
      moves.push_back(std::log(q.current / q.previousClose));
      historyMoves.push_back(q.scale.move);
    }
    std::sort(volumeRatios.begin(), volumeRatios.end());
    EXPECT_GT(volumeRatios[volumeRatios.size() / 2], 0.6);
    EXPECT_LT(volumeRatios[volumeRatios.size() / 2], 1.6);
    // The spread of the issues' returns of the day is that of the days of their history.
    double squares = 0, history = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) squares += moves[i] * moves[i], history += historyMoves[i];
    const double spread = std::sqrt(squares / moves.size()), historySpread = history / moves.size();
    EXPECT_GT(spread, historySpread * 0.6);
    EXPECT_LT(spread, historySpread * 1.6);
  }
}

// The indexes' live volume, which the program sums from the first section's quotes (in millions of
// shares), is on the scale of the days of their history.
TEST_F(MarketWalkOnHistory, TheIndexesTradeOnTheScaleOfTheirHistory) {
  ASSERT_EQ(indexes.size(), 2u);
  MarketWalk walk(issues, indexes, 11);
  for (int minute = 9 * 60; minute < 15 * 60; ++minute) walk.Step(At(20261214, minute / 60, minute % 60));
  double live = 0;
  for (const WalkQuote& q : walk.Issues()) {
    if (q.exchangeFlags == static_cast<std::uint32_t>(ExchangeFlagsOfMarket(0))) live += q.volume / 1e6;
  }
  for (const WalkQuote& index : indexes) {
    SCOPED_TRACE(index.code);
    const std::vector<double> volumes = SortedDayVolumes(BrandId{static_cast<WORD>(index.code), 0, 0});
    ASSERT_FALSE(volumes.empty());
    EXPECT_GT(live, volumes[volumes.size() / 2] * 0.6);
    EXPECT_LT(live, volumes[volumes.size() / 2] * 1.6);
  }
}

// The market is the demo's dictionaries' issues, the made-up ones of a larger demo included.
TEST(MarketWalk, StartsEveryDemoIssueAtItsLastClose) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{45}}) {
    SCOPED_TRACE(count);
    ScratchFolder dir;
    const std::string price = dir + "price/", margin = dir + "margin/";
    std::filesystem::create_directories(price);
    std::filesystem::create_directories(margin);
    const DemoIssueList list(count);
    ASSERT_TRUE(WriteShippedSystemFiles(price + "SysDt/", list.Issues()));
    ASSERT_EQ(WriteDemoHistory(price, margin, 20261211, list.Issues()), 0);
    std::vector<WalkQuote> issues, indexes;
    EXPECT_EQ(ReadDemoMarket(price, issues, indexes), 20261211);
    ASSERT_EQ(issues.size() + indexes.size(), list.Issues().size());
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(indexes[0].code, ISSUE_CODE_AVERAGE);
    EXPECT_EQ(indexes[0].exchangeFlags, 2u);
    EXPECT_EQ(indexes[1].exchangeFlags, 1u);
    for (const WalkQuote& q : issues) {
      const ShippedIssue& listed = *std::find_if(list.Issues().begin(), list.Issues().end(),
                                                 [&](const ShippedIssue& s) { return s.code == q.code; });
      EXPECT_EQ(q.name, listed.name);
      PriceBlock days{};
      ASSERT_EQ(PBS_ReadBrandDataSel(price.c_str(), BrandId{listed.code, listed.market, 0}, &days, 1), 0);
      EXPECT_EQ(days.records[days.count - 1].date, 20261211);
      EXPECT_EQ(q.previousClose, days.records[days.count - 1].close) << q.code;
    }
  }
}

}  // namespace
