/*
 * Walks the demo's prices on from their last daily closes and writes them out as the service
 * folder's text files. ReadDemoMarket gathers issues and indexes with the scale ScaleOfDays takes
 * from their bars; a MarketWalk built from them is advanced by Step, and WriteMarketFiles and
 * RecordBlock then write the state that step left. Issues and indexes draw from one generator, so
 * the order of quotes and draws shapes the walk as much as the seed does. RecordBlock belongs
 * after a Step that returned true, since it takes the block's number from the walk.
 */
#include "tools/market-walk/market_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_entry.h"
#include "libs/pricebase/pricebase.h"
#include "libs/tradedays/tradedays.h"
#include "platform/win/calendar.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "protocol/exchange_flags.h"

namespace {

// The exchange's price steps: finer for cheap issues.
double TickOf(double price) {
  // A limit belongs to the finer step: 3000 still moves by 1, while 3001 already moves by 5.
  if (price <= 3000) return 1;
  if (price <= 5000) return 5;
  if (price <= 30000) return 10;
  if (price <= 50000) return 50;
  return 100;
}

// Rounds an issue to its price step and an index to hundredths, with one such unit as the floor,
// so that a shown price stays above zero. 3007.4 has a step of 5 and becomes 3005.
double OnTick(double price, bool whole) {
  if (!whole) return std::max(0.01, std::round(price * 100) / 100);
  const double tick = TickOf(price);
  return std::max(tick, std::round(price / tick) * tick);
}

std::int32_t DateOf(const SYSTEMTIME& t) { return t.wYear * 10000 + t.wMonth * 100 + t.wDay; }

// The sessions' seconds gone by at local: 0 until 09:00, 9000 from 11:30 to 12:30, 18000 from 15:00.
constexpr int kSessionSeconds = 18000;
// Each session is clamped to its own 9000 seconds, so the lunch break adds nothing: 13:00 gives
// 9000 + 1800 = 10800.
int SessionSeconds(const SYSTEMTIME& local) {
  const int second = (local.wHour * 60 + local.wMinute) * 60 + local.wSecond;
  return std::clamp(second - 9 * 3600, 0, 9000) + std::clamp(second - (12 * 3600 + 1800), 0, 9000);
}

// The share of a day's volume that its opening auction trades.
constexpr double kOpeningShare = 0.04;

// The mean and the standard deviation of the values.
std::pair<double, double> Spread(const std::vector<double>& values) {
  // Divides by the count, so it needs at least one value; ScaleOfDays checks that before its
  // calls.
  double sum = 0, squares = 0;
  for (double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  for (double v : values) squares += (v - mean) * (v - mean);
  return {mean, std::sqrt(squares / static_cast<double>(values.size()))};
}

}  // namespace

DailyScale ScaleOfDays(const PriceRecord* days, int count) {
  std::vector<PriceRecord> bars(days, days + count);
  // Moves and gaps are measured against the close of the bar before, so the copy has to be in date
  // order.
  std::sort(bars.begin(), bars.end(), [](const PriceRecord& a, const PriceRecord& b) { return a.date < b.date; });
  std::vector<double> moves, gaps, volumes;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // The logarithm needs a positive volume: a day without trades is left out here but can still
    // count for the moves.
    if (bars[i].volume > 0) volumes.push_back(std::log(bars[i].volume * 1000.0));
    if (i == 0 || bars[i - 1].close <= 0 || bars[i].close <= 0 || bars[i].open <= 0) continue;
    moves.push_back(std::log(static_cast<double>(bars[i].close) / bars[i - 1].close));
    gaps.push_back(std::log(static_cast<double>(bars[i].open) / bars[i - 1].close));
  }
  DailyScale scale;
  // Fewer than two moves have no spread to measure, and the defaults of DailyScale stay. The gap
  // is capped at the move because Move takes the root of the difference of their squares, which
  // must not be negative.
  if (moves.size() >= 2) {
    scale.move = Spread(moves).second;
    scale.gap = std::min(scale.move, Spread(gaps).second);
  }
  if (!volumes.empty()) {
    const auto [mean, spread] = Spread(volumes);
    // The exponential of the mean logarithm is the median: days of 100,000 and 400,000 shares give
    // 200,000.
    scale.volume = std::exp(mean);
    scale.volumeSpread = spread;
  }
  return scale;
}

bool IsTradingTime(const SYSTEMTIME& local) {
  const int minute = local.wHour * 60 + local.wMinute;
  // The closing minute is outside its session: 11:29 trades, 11:30 does not.
  const bool session = (minute >= 9 * 60 && minute < 11 * 60 + 30) || (minute >= 12 * 60 + 30 && minute < 15 * 60);
  return session && IsTradingDay(DateOf(local));
}

std::int64_t SecondsToTradingMorning(const SYSTEMTIME& local, std::int32_t newestBar) {
  std::int32_t date = DateOf(local);
  while (!IsTradingDay(date)) date = PreviousCalendarDay(date);
  if (newestBar >= date) {
    date = NextCalendarDay(newestBar);
    while (!IsTradingDay(date)) date = NextCalendarDay(date);
  }
  // Negative when the market day lies ahead. On a Saturday at 10:00, going back to Friday gives
  // 32400 - 36000 - 86400 = -90000, and going on to Monday gives 32400 - 36000 + 172800 = 169200.
  const std::int64_t daysBack = DayNumberOfDate(DateOf(local)) - DayNumberOfDate(date);
  const std::int64_t secondsIntoDay = local.wHour * 3600 + local.wMinute * 60 + local.wSecond;
  return 9 * 3600 - secondsIntoDay - daysBack * 86400;
}

MarketWalk::MarketWalk(std::vector<WalkQuote> issues, std::vector<WalkQuote> indexes, std::uint32_t seed)
    : issues_(std::move(issues)), indexes_(std::move(indexes)), random_(seed) {
  // level and dayVolume need no value yet: date_ starts at 0, so the first Step opens a new day
  // and sets both.
  for (auto* list : {&issues_, &indexes_}) {
    for (WalkQuote& q : *list) q.open = q.high = q.low = q.current = q.previousClose;
  }
}

// The unrounded level carries the walk and current is only its rounded image, so moves too small
// for a price step add up instead of being lost. With a move of 0.018 and a gap of 0.006, intraday
// is about 0.017, and a one-minute step (share 1/300) has a spread of about 0.001.
void MarketWalk::Move(WalkQuote& q, const SYSTEMTIME& local, bool newDay, double share, bool whole) {
  std::normal_distribution<double> normal;
  // The opening gap and the moves of the sessions add up to the spread of a day's return.
  const double intraday = std::sqrt(q.scale.move * q.scale.move - q.scale.gap * q.scale.gap);
  if (newDay) {
    // Must come before current is overwritten below: it still holds the last session's closing
    // price.
    q.previousClose = q.current;
    q.level = q.previousClose * std::exp(q.scale.gap * normal(random_));
    q.open = q.high = q.low = q.current = OnTick(q.level, whole);
    q.dayVolume = q.scale.volume * std::exp(q.scale.volumeSpread * normal(random_));
    q.volume = 0;
  }
  // Variances add up, so the root of each share makes a full day's steps reach the intraday spread
  // whatever their length. A share of 0 leaves the level alone.
  q.level *= std::exp(intraday * std::sqrt(share) * normal(random_));
  q.current = OnTick(q.level, whole);
  q.high = std::max(q.high, q.current);
  q.low = std::min(q.low, q.current);
  // Traded in units of 100 shares, at a rate that varies from step to step.
  std::exponential_distribution<double> pace(1.0);
  // The pace averages 1, so a whole day trades about dayVolume, with the opening auction on top.
  const double traded = q.dayVolume * (share + (newDay ? kOpeningShare : 0)) * pace(random_);
  q.volume += static_cast<std::uint32_t>(std::lround(traded / 100)) * 100;
  q.month = local.wMonth;
  q.day = local.wDay;
  q.hour = local.wHour;
  q.minute = local.wMinute;
}

bool MarketWalk::Step(const SYSTEMTIME& local) {
  if (!IsTradingTime(local)) return false;
  // Compared before date_ is replaced. A new day also sets sessionSeconds_ back to 0, so a first
  // step at 10:00 covers the whole hour since the opening: 3600 / 18000 = 0.2 of the day.
  const bool newDay = DateOf(local) != date_;
  date_ = DateOf(local);
  if (newDay) blocks_ = sessionSeconds_ = 0;
  const int seconds = SessionSeconds(local);
  const double share = static_cast<double>(seconds - sessionSeconds_) / kSessionSeconds;
  sessionSeconds_ = seconds;
  for (WalkQuote& q : issues_) Move(q, local, newDay, share, true);
  for (WalkQuote& q : indexes_) Move(q, local, newDay, share, false);
  ++blocks_;
  return true;
}

std::string MarketWalk::QuotesText() const {
  std::string text;
  for (const WalkQuote& q : issues_) {
    char line[256];
    const double tick = TickOf(q.current);
    // The change from the previous close stands before the volume; the last two fields are one
    // price step above the current price, and that price itself.
    std::snprintf(line, sizeof line, "%d,%u,%s,%d,%d,%d,%d,%.0f,%.0f,%.0f,%.0f,%.0f,%u,%.0f,%.0f\r\n", q.code,
                  q.exchangeFlags, q.name.c_str(), q.month, q.day, q.hour, q.minute, q.open, q.high, q.low,
                  q.current, q.current - q.previousClose, q.volume, q.current + tick, q.current);
    text += line;
  }
  return text;
}

std::string MarketWalk::IndexesText() const {
  std::string text;
  for (const WalkQuote& q : indexes_) {
    char line[256];
    std::snprintf(line, sizeof line, "%u,%d,%d,%d,%d,%.2f,%.2f,%.2f,%.2f,%.2f\r\n", q.exchangeFlags, q.month, q.day,
                  q.hour, q.minute, q.open, q.high, q.low, q.current, q.current - q.previousClose);
    text += line;
  }
  return text;
}

BOOL WriteMarketFiles(const std::string& serviceFolder, const MarketWalk& walk) {
  // Both texts show the same step, but the files are replaced one after the other: a failure on
  // the second leaves new quotes beside the old indexes.
  const std::string quotes = walk.QuotesText(), indexes = walk.IndexesText();
  return WriteFileSafely(serviceFolder + "/quotes.txt", quotes.data(), quotes.size(), false) &&
         WriteFileSafely(serviceFolder + "/indexes.txt", indexes.data(), indexes.size(), false);
}

bool RecordBlock(const std::string& serviceFolder, const MarketWalk& walk, const SYSTEMTIME& local, std::size_t maxBytes) {
  char head[64];
  std::snprintf(head, sizeof head, "block,%d,%02d:%02d:%02d\r\n", walk.Blocks(), local.wHour, local.wMinute, local.wSecond);
  const std::string text = head + walk.QuotesText();
  const std::string path = serviceFolder + "/blocks.txt";
  ULONGLONG size = 0;
  const bool anew = walk.Blocks() == 1 || !GetFileSizeOf(path, size);
  if (anew || size + text.size() <= maxBytes) {
    // Appended, so that a reader sees whole blocks up to the one being added.
    const int fd = OpenFileDescriptor(path, GENERIC_WRITE, anew ? CREATE_ALWAYS : OPEN_ALWAYS);
    if (fd < 0) return false;
    const bool written = lseek(fd, 0, SEEK_END) >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close runs first, so the descriptor is released after a failed or short write too.
    return close(fd) == 0 && written;
  }
  // The oldest blocks go: the record keeps its newest whole blocks within half of maxBytes, and at
  // least the one added.
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  std::string record(bytes.begin(), bytes.end());
  const std::size_t added = record.size();
  record += text;
  std::size_t from = 0;
  // Moves from block to block, never past the new one at added. With maxBytes 100, three old
  // blocks of 30 bytes and a new one of 30, from goes to 30, 60 and 90: 60 bytes would still be
  // over the 50 allowed, so only the new block stays.
  while (from < added && record.size() - from > maxBytes / 2) {
    const std::size_t next = record.find("\nblock,", from);
    from = next == std::string::npos ? added : std::min(next + 1, added);
  }
  return WriteFileSafely(path, record.data() + from, record.size() - from, false);
}

std::int32_t ReadDemoMarket(const std::string& priceRoot, std::vector<WalkQuote>& issues, std::vector<WalkQuote>& indexes) {
  std::int32_t newestDate = 0;
  const std::string system = priceRoot + kSystemFolderName + "/";
  for (const WORD market : kDictionaryMarkets) {
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(DictionaryFilePath(system.c_str(), market), bytes)) continue;
    // An incomplete record at the end is ignored.
    for (std::size_t at = 0; at + sizeof(DictionaryFileRecord) <= bytes.size(); at += sizeof(DictionaryFileRecord)) {
      DictionaryFileRecord record;
      std::memcpy(&record, bytes.data() + at, sizeof record);
      PriceBlock days{};
      if (PBS_ReadBrandDataSel(priceRoot.c_str(), BrandId{record.code, static_cast<BYTE>(market), 0}, &days, 1) != 0 ||
          days.count == 0 || days.count > kPriceBlockCapacity) {
        continue;
      }
      WalkQuote q;
      q.code = record.code;
      q.name.assign(record.name, sizeof record.name);
      q.name.erase(q.name.find_last_not_of(' ') + 1);
      // Found by date, so the order of the bars in the block does not matter.
      const PriceRecord* newest = std::max_element(
          days.records, days.records + days.count, [](const PriceRecord& a, const PriceRecord& b) { return a.date < b.date; });
      q.previousClose = newest->close;
      if (q.previousClose <= 0) continue;
      q.scale = ScaleOfDays(days.records, days.count);
      newestDate = std::max(newestDate, newest->date);
      // The service's index kind 1 carries TOPIX, kind 2 the average.
      if (record.code == ISSUE_CODE_TOPIX || record.code == ISSUE_CODE_AVERAGE) {
        q.exchangeFlags = record.code == ISSUE_CODE_TOPIX ? 1 : 2;
        indexes.push_back(q);
      } else {
        q.exchangeFlags = static_cast<std::uint32_t>(ExchangeFlagsOfMarket(static_cast<BYTE>(market)));
        issues.push_back(q);
      }
    }
  }
  return newestDate;
}
