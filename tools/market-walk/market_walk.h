// The demo's market: a seeded random walk of every issue's price from its last close, and of the
// two indexes, moving only in trading hours; written into the data service's folder as the
// service client reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "libs/pricebase/price_records.h"
#include "platform/win/types.h"

// How far an issue's history moves in a day: the spread (standard deviation) of a day's return
// from close to close and of its opening gap, and the day's volume in shares, log-normal: its
// median (0 without a history of it) and the spread of its logarithm.
struct DailyScale {
  double move = 0.018, gap = 0.006;
  double volume = 0, volumeSpread = 0;
};

// The scale of the daily bars (volumes in thousands of shares, in any order).
DailyScale ScaleOfDays(const PriceRecord* days, int count);

// One walking price. Before the day's first trade it shows the last session's close as every
// price; from the first trade on, low <= open, current <= high, and every price is positive.
struct WalkQuote {
  std::int32_t code = 0;
  std::uint32_t exchangeFlags = 0;  // for an index: its kind, 1 or 2
  std::string name;
  double previousClose = 0;
  double open = 0, high = 0, low = 0, current = 0;
  std::uint32_t volume = 0;  // shares
  std::int32_t month = 0, day = 0, hour = 0, minute = 0;
  DailyScale scale;
  double level = 0;      // the walk's price, between the exchange's price steps
  double dayVolume = 0;  // the shares this day trades, drawn at its opening
};

// The morning and afternoon sessions (09:00 to 11:30, 12:30 to 15:00) of a trading day.
bool IsTradingTime(const SYSTEMTIME& local);

// Seconds from local to 09:00 of the demo's market day (negative when that morning has passed):
// the latest trading day on or before local's date, or, once the demo holds a bar of that day or
// later (newestBar, YYYYMMDD, its newest daily bar; 0 for none), the first trading day after
// newestBar, so that a kept demo never replays a day it has imported.
std::int64_t SecondsToTradingMorning(const SYSTEMTIME& local, std::int32_t newestBar = 0);

class MarketWalk {
 public:
  // Issues and indexes at their last close; the same seed gives the same walk.
  MarketWalk(std::vector<WalkQuote> issues, std::vector<WalkQuote> indexes, std::uint32_t seed);

  // Moves every price one step when local is in trading hours: the first step of a date opens
  // the day near the previous close. Each step moves and trades as much of the issue's day as the
  // sessions' time since the step before, so that a day goes as the issue's history did, however
  // long the steps are. False, nothing moved, outside trading hours.
  bool Step(const SYSTEMTIME& local);

  const std::vector<WalkQuote>& Issues() const { return issues_; }
  // The steps made so far on the date of the last: the number of the latest block of quotes.
  int Blocks() const { return blocks_; }
  const std::vector<WalkQuote>& Indexes() const { return indexes_; }

  // The service folder's quotes.txt and indexes.txt.
  std::string QuotesText() const;
  std::string IndexesText() const;

 private:
  void Move(WalkQuote& quote, const SYSTEMTIME& local, bool newDay, double share, bool whole);

  std::vector<WalkQuote> issues_;
  std::vector<WalkQuote> indexes_;
  std::mt19937 random_;
  std::int32_t date_ = 0;  // the date of the last step
  int sessionSeconds_ = 0;  // the sessions' seconds gone by at the last step
  int blocks_ = 0;
};

// Writes both files safely into the service folder; FALSE with the last error.
BOOL WriteMarketFiles(const std::string& serviceFolder, const MarketWalk& walk);

// The simulator's own record of its day, "blocks.txt" of the service folder, the user's alone: each
// block as the line "block,<number>,<hh>:<mm>:<ss>" of its local time, then its quotes as
// quotes.txt holds them. Adds the latest block; the first block of a day starts the record anew (a
// simulator started again walks the day again from its opening), and a record that would pass
// maxBytes keeps the newest whole blocks of half of it. False when the record cannot be written.
constexpr std::size_t kBlockRecordBytes = 32 << 20;
bool RecordBlock(const std::string& serviceFolder, const MarketWalk& walk, const SYSTEMTIME& local,
                 std::size_t maxBytes = kBlockRecordBytes);

// The issues of the demo's dictionaries in the system folder under priceRoot (ending in '/'),
// without the two index entries, and the two indexes, each at the last daily close of its price
// file under priceRoot and on the scale of its daily bars; an issue without one is left out.
// Returns the date of the newest of those closes (0 when there is none).
std::int32_t ReadDemoMarket(const std::string& priceRoot, std::vector<WalkQuote>& issues, std::vector<WalkQuote>& indexes);
