// The trading day of both real programs (tests/support/day) held against the simulator's record:
// every minute of the intraday store is one whole block, later minutes later blocks, none lost
// beyond the companion's restart; the after-close import puts each issue's day into its price file
// as the simulator made it; the programs end with the main program's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "libs/pricebase/pricebase.h"
#include "realtime/engine/real_tick.h"
#include "tests/support/day/trading_day.h"
#include "tests/support/scratch_folder.h"
#include "tools/shipped-files/shipped_issues.h"

namespace {

constexpr int kRealLimitMs = 240000;

std::string HourMinute(int minute) { return TradingDay::HourMinute(minute); }

// One block of the simulator's record: its number, minute of the day, every issue's price and its
// day so far (open, high, low, close and volume).
struct SimBlock {
  int number = 0;
  int minute = 0;
  std::map<int, long> price;
  std::map<int, PriceRecord> day;
};

std::vector<SimBlock> ReadSimRecord(const std::string& path) {
  std::vector<SimBlock> blocks;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    if (f.size() == 3 && f[0] == "block") {
      blocks.push_back({std::stoi(f[1]), std::stoi(f[2].substr(0, 2)) * 60 + std::stoi(f[2].substr(3, 2)), {}, {}});
    } else if (f.size() == 15 && !blocks.empty()) {
      const int code = std::stoi(f[0]);
      blocks.back().price[code] = std::stol(f[10]);
      blocks.back().day[code] =
          PriceRecord{0, std::stoi(f[7]), std::stoi(f[8]), std::stoi(f[9]), std::stoi(f[10]), std::stof(f[12]), 1.0f};
    }
  }
  return blocks;
}

// and the index the program wrote at its end.
std::map<int, std::map<int, long>> ReadIntradayStore(const std::string& folder) {
  std::map<int, std::map<int, long>> issues;
  std::ifstream index(folder + "/KBREAL.HED", std::ios::binary), data(folder + "/KBREAL.DAT", std::ios::binary);
  const std::string head((std::istreambuf_iterator<char>(index)), {});
  const std::string file((std::istreambuf_iterator<char>(data)), {});
  auto u16 = [](const std::string& s, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
  };
  if (head.size() < 34) return issues;
  for (std::size_t at = 34; at + 8 <= head.size(); at += 8) {
    const std::size_t offset = u16(head, at + 4) | static_cast<std::size_t>(u16(head, at + 6)) << 16;
    if (offset == 0 || offset + sizeof(RealBlock) > file.size()) continue;
    RealBlock block{};
    file.copy(reinterpret_cast<char*>(&block), sizeof block, offset);
    if (block.last == 0) continue;
    std::map<int, long>& records = issues[static_cast<int>(u16(head, at))];
    for (int slot = block.first;; slot = slot % kRealRingSize + 1) {
      // The packed time's minute is bits 0-5, its hour bits 6-10.
      const DWORD time = block.records[slot - 1].time;
      records[static_cast<int>((time >> 6 & 31) * 60 + (time & 63))] = block.records[slot - 1].price;
      if (slot == block.last) break;
    }
  }
  return issues;
}

std::string FindFile(const std::string& root, const std::string& name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename() == name) return entry.path().parent_path().string();
  }
  return {};
}


TEST(TradingDay, BothProgramsFrom0826ToTheEndWithTheCompanionKilledAt1100) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
  if (XDisplayName().empty()) GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
  ScratchFolder scratch;
  TradingDay day(TESVANE_BIN_DIR, scratch.path() + "/");
  std::string why;
  ASSERT_TRUE(day.Prepare(why)) << why;
  XInput x;
  ASSERT_TRUE(x.Ready());
  const TradingDayRecord r = day.Run(x, kRealLimitMs);
  for (const std::string& e : r.events) std::printf("%s\n", e.c_str());
  std::printf("resident KiB at 09:30 and 17:00: program %ld, %ld; companion %ld, %ld\n", r.programKiB0930,
              r.programKiB1700, r.companionKiB0930, r.companionKiB1700);
  ASSERT_TRUE(r.endedEarly.empty()) << "the program ended at " << r.endedEarly;
  ASSERT_FALSE(r.ranOutOfTime) << "the day ran out of real time at " << HourMinute(TradingDay::MinuteNow());
  EXPECT_TRUE(r.mainWindowSeen);
  ASSERT_NE(r.restartedCompanion, 0) << "the watchdog did not start the companion again";
  EXPECT_LE(r.restartMinute, 11 * 60 + 6);
  EXPECT_EQ(r.exitStatus, 0) << "the program did not end at its close";
  EXPECT_FALSE(r.companionOutlived);

  // Every minute at which the store holds an issue's price is one whole block of the simulator
  // (each issue's price that block's), later blocks at later minutes. The two index entries take
  // the index blocks, which the simulator does not number.
  const std::vector<SimBlock> sim = ReadSimRecord(day.Root() + "service/blocks.txt");
  ASSERT_FALSE(sim.empty());
  const std::string folder = FindFile(day.Root(), "KBREAL.DAT");
  ASSERT_FALSE(folder.empty());
  const std::map<int, std::map<int, long>> store = ReadIntradayStore(folder);
  const std::map<int, long>& codes = sim.front().price;
  std::set<int> minutes;
  for (const auto& [code, records] : store) {
    if (codes.count(code) == 0) continue;
    for (const auto& [minute, price] : records) minutes.insert(minute);
  }
  int previousBlock = 0;
  for (const int minute : minutes) {
    int matched = 0;
    for (const SimBlock& b : sim) {
      bool whole = b.minute == minute;
      for (const auto& [code, price] : b.price) {
        const auto issue = store.find(code);
        const auto record = issue == store.end() ? std::map<int, long>::const_iterator{} : issue->second.find(minute);
        whole = whole && issue != store.end() && record != issue->second.end() && record->second == price;
      }
      if (whole) matched = b.number;
    }
    std::string prices;
    for (const auto& [code, records] : store) {
      const auto record = records.find(minute);
      prices += " " + std::to_string(code) + "=" + (record == records.end() ? "-" : std::to_string(record->second));
    }
    EXPECT_NE(matched, 0) << "the records of " << HourMinute(minute) << " are no whole block:" << prices;
    EXPECT_GT(matched, previousBlock) << HourMinute(minute);
    if (matched != 0) previousBlock = matched;
  }
  // A poll comes a little over a minute after the one before, so now and then a minute of the
  // sessions goes by without a block; two in a row are blocks lost, unless the companion was down
  // in either (a minute gone by just before the kill is no loss) or the clock had just been set
  // forward.
  std::string missing, lost;
  const auto companionDown = [&](int minute) { return minute >= 11 * 60 && minute <= r.restartMinute + 2; };
  for (int minute = 9 * 60; minute < 15 * 60; ++minute) {
    if (!day.InSession(minute) || minutes.count(minute) != 0) continue;
    missing += " " + HourMinute(minute);
    const bool stretchStart = !day.InSession(minute - 1);
    if (!companionDown(minute) && !companionDown(minute + 1) && !stretchStart && day.InSession(minute + 1) &&
        minutes.count(minute + 1) == 0) {
      lost += " " + HourMinute(minute);
    }
  }
  std::printf("%zu minutes of blocks from %zu simulated; session minutes without one:%s\n", minutes.size(), sim.size(),
              missing.c_str());
  EXPECT_TRUE(lost.empty()) << "no block in two session minutes from" << lost;

  // The import's day in every issue's price file is the simulator's day: the last block's open,
  // high, low, close and volume.
  const std::map<int, PriceRecord>& expected = sim.back().day;
  for (const ShippedIssue& issue : ShippedIssues()) {
    const auto want = expected.find(issue.code);
    if (want == expected.end()) continue;
    PriceBlock days{};
    ASSERT_EQ(PBS_ReadBrandDataSel(day.PriceFolder().c_str(), BrandId{issue.code, issue.market, 0}, &days,
                                   kDailyRingFirst),
              0);
    ASSERT_GT(days.count, 0);
    const PriceRecord& got = *std::max_element(days.records, days.records + days.count,
                                               [](const PriceRecord& a, const PriceRecord& b) { return a.date < b.date; });
    const PriceRecord& made = want->second;
    EXPECT_EQ(std::vector<long>({got.open, got.high, got.low, got.close}),
              std::vector<long>({made.open, made.high, made.low, made.close}))
        << issue.code;
    // Price files count the volume in thousands of shares.
    EXPECT_FLOAT_EQ(got.volume, made.volume / 1000) << issue.code;
  }
}

}  // namespace
