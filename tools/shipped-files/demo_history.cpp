/*
 * Makes up daily bars for each issue, derives weekly and monthly bars from them, and writes all
 * three into its price file; issues other than the two indexes also get a file of weekly margin
 * balances. The random numbers are seeded from the issue itself, so its bars do not depend on
 * which other issues are written. WriteDemoHistory handles the indexes last, because their volumes
 * are the sums of the first section's.
 */
#include "tools/shipped-files/demo_history.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "issuedata/engine/bar_aggregation.h"
#include "issuedata/engine/issue_entry.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/calendar.h"
#include "platform/win/clock.h"

namespace {

// Days are the platform calendar's day numbers.
using DayNumber = std::int64_t;

// Enough weekdays for 190 months.
constexpr int kHistoryYears = 16;

// Only weekends are left out: a public holiday on a weekday gets a bar like any other day.
bool IsWeekday(DayNumber day) { return WeekdayOfDayNumber(day) >= 1 && WeekdayOfDayNumber(day) <= 5; }

// The last weekday before today, on the platform's clock (the demo's shifted clock included).
DayNumber LastTradingDay() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  // Today is left out at any hour, so the history never holds a bar of the running day. On a
  // Monday the result is the Friday before.
  DayNumber day = DayNumberOf(local.wYear, local.wMonth, local.wDay) - 1;
  while (!IsWeekday(day)) --day;
  return day;
}

// A random walk of daily bars from first to last, weekdays only, around basePrice.
std::vector<PriceRecord> DailyBars(const ShippedIssue& issue, DayNumber first, DayNumber last) {
  std::mt19937 random(issue.code * 7919u + issue.market);
  // The drift of 0.0003 less half the square of 0.018 leaves about 0.00014 a day in the logarithm.
  // Over the roughly 4170 weekdays of 16 years a typical walk grows about 1.8 times, from 0.6 of
  // the base price to slightly above it.
  std::normal_distribution<double> move(0.0003, 0.018);
  std::uniform_real_distribution<double> spread(0.0, 0.015);
  std::lognormal_distribution<double> volume(std::log(issue.market == 3 ? 300.0 : 800.0), 0.6);
  std::vector<PriceRecord> bars;
  // The walk starts below the base so that it ends near it.
  double close = issue.basePrice * 0.6;
  // Keeps the close at a tenth of the base price or more, and at least at 1, so that a long fall
  // cannot take it to zero.
  const double floor = std::max(1.0, issue.basePrice * 0.1);
  for (DayNumber day = first; day <= last; ++day) {
    if (!IsWeekday(day)) continue;
    // The open moves a third as far from the previous close as a full day's draw. The close is
    // drawn from that same previous close, not from the open.
    const double open = close * (1.0 + move(random) / 3.0);
    close = std::max(floor, close * (1.0 + move(random)));
    const double high = std::max(open, close) * (1.0 + spread(random));
    const double low = std::min(open, close) * (1.0 - spread(random));
    auto yen = [](double v) { return static_cast<LONG>(std::lround(v)); };
    bars.push_back({DateOfDayNumber(day), yen(open), yen(high), yen(std::max(floor, low)), yen(close),
                    static_cast<float>(std::round(volume(random))), 1.0f});
  }
  return bars;
}

// The number of a day's week, counted in weeks from Monday to Sunday.
long WeekKey(DayNumber day) { return (day + 3) / 7; }

// The weekly bars (dated by each week's Friday) and the monthly bars of the daily ones.
void PeriodBars(const std::vector<PriceRecord>& daily, std::vector<PriceRecord>& weeks,
                std::vector<PriceRecord>& months) {
  // Expects the daily bars oldest first: a period is closed when a bar of another one arrives, so
  // bars out of order would split it.
  std::vector<PriceRecord> week, month;
  auto flushWeek = [&] {
    if (week.empty()) return;
    std::reverse(week.begin(), week.end());  // newest first
    // Week k starts on day 7k - 3, its Monday, and four days later is Friday; week 1 gives day 8.
    // A week that is still incomplete also gets its Friday's date, which can lie after its last
    // bar.
    const DayNumber friday = WeekKey(DayNumberOfDate(week.front().date)) * 7 - 3 + 4;
    PriceRecord bar{};
    if (AggregateWeekBar(bar, week.data(), static_cast<int>(week.size()), DateOfDayNumber(friday))) weeks.push_back(bar);
    week.clear();
  };
  auto flushMonth = [&] {
    if (month.empty()) return;
    std::reverse(month.begin(), month.end());
    PriceRecord bar{};
    if (AggregateMonthBar(bar, month.data(), static_cast<int>(month.size()))) months.push_back(bar);
    month.clear();
  };
  for (const PriceRecord& bar : daily) {
    if (!week.empty() && WeekKey(DayNumberOfDate(week.back().date)) != WeekKey(DayNumberOfDate(bar.date))) flushWeek();
    // Dividing YYYYMMDD by 100 drops the day, so a change of month or year ends the period.
    if (!month.empty() && month.back().date / 100 != bar.date / 100) flushMonth();
    week.push_back(bar);
    month.push_back(bar);
  }
  // The last week and month have no following bar to close them, so they are flushed here.
  flushWeek();
  flushMonth();
}

// The newest 190 bars as a ring block.
PriceBlock NewestBlock(const std::vector<PriceRecord>& bars) {
  PriceBlock block{};
  const std::size_t count = std::min<std::size_t>(bars.size(), kPriceBlockCapacity);
  // Copied oldest first from slot 0; with fewer bars than the block holds, the rest stays zero.
  std::copy(bars.end() - static_cast<std::ptrdiff_t>(count), bars.end(), block.records);
  block.count = static_cast<WORD>(count);
  return block;
}

// Writes the three rings first and the control record only when all of them succeeded, since it
// tells where each ring begins and ends.
SHORT WritePriceFile(const std::string& root, BrandId id, const std::vector<PriceRecord>& daily) {
  std::vector<PriceRecord> weeks, months;
  PeriodBars(daily, weeks, months);
  const PriceBlock blocks[3] = {NewestBlock(daily), NewestBlock(weeks), NewestBlock(months)};
  if (SHORT r = PBS_CreateEnptyFile(root.c_str(), id); r != PBS_OK) return r;
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  if (SHORT r = PBS_OpenBrandDataFile(root.c_str(), &id, &handle, PBS_MODE_READWRITE); r != PBS_OK) return r;
  SHORT result = PBS_OK;
  LONG ends[3][2] = {};
  for (int ring = 0; ring < 3 && result == PBS_OK; ++ring) {
    result = PBS_WriteAppointData(handle, &blocks[ring], RingFirstSlot(ring));
    // Both ends are inclusive: 190 bars from slot s end at s + 189. An empty ring keeps 0 and 0.
    if (blocks[ring].count > 0) ends[ring][0] = RingFirstSlot(ring), ends[ring][1] = RingFirstSlot(ring) + blocks[ring].count - 1;
  }
  const PriceFileControl control{ends[0][0], ends[0][1], ends[1][0], ends[1][1], ends[2][0], ends[2][1], 0};
  if (result == PBS_OK) result = PBS_WriteDataRecord(handle, &control, kControlSlot);
  const SHORT closed = PBS_CloseFile(handle);
  // The file is closed in either case, and an earlier write error takes precedence over the result
  // of closing.
  return result != PBS_OK ? result : closed;
}

// Weekly balances of the last 190 Fridays up to last, in thousands of shares.
SHORT WriteMarginFile(const std::string& root, BrandId id, DayNumber last) {
  std::mt19937 random(id.code * 104729u);
  std::normal_distribution<double> move(0.0, 0.06);
  MarginFileBuffer buffer{};
  buffer.capacity = kMarginCapacity;
  buffer.source = 1;
  buffer.unitFlags = MARGIN_UNIT_THOUSANDS;
  // Steps back to the latest Friday on or before last, then to the first of the weeks to fill. For
  // a Monday (1 + 2) % 7 = 3 days lead back to Friday; for a Friday it is 0.
  DayNumber friday = last - (WeekdayOfDayNumber(last) + 2) % 7 - 7 * (kMarginCapacity - 1);
  double sell = 120 + id.code % 300, buy = 400 + id.code % 900;
  for (int w = 0; w < kMarginCapacity; ++w, friday += 7) {
    sell = std::max(1.0, sell * (1.0 + move(random)));
    buy = std::max(1.0, buy * (1.0 + move(random)));
    buffer.records[w] = {DateOfDayNumber(friday), static_cast<float>(std::round(sell)), static_cast<float>(std::round(buy)), 0};
  }
  buffer.count = buffer.countCopy = kMarginCapacity;
  return MGQ_OpenAndWriteData(root.c_str(), id, &buffer);
}

}  // namespace

SHORT WriteDemoHistory(const std::string& priceRoot, const std::string& marginRoot, LONG lastDay,
                       std::span<const ShippedIssue> issues, const DemoProgress& progress) {
  const DayNumber last = lastDay != 0 ? DayNumberOfDate(lastDay) : LastTradingDay();
  // Taking 16 from the year keeps month and day; as 16 is a multiple of 4, a 29 February normally
  // lands in another leap year.
  const DayNumber first = DayNumberOfDate(DateOfDayNumber(last) - kHistoryYears * 10000);
  const auto isIndex = [](const ShippedIssue& issue) {
    return issue.code == ISSUE_CODE_AVERAGE || issue.code == ISSUE_CODE_TOPIX;
  };
  // The program's live volume of the indexes is what the first section's issues trade, so their
  // days hold that sum too (in millions of shares; the issues' in thousands).
  std::map<LONG, double> firstSectionVolume;
  std::size_t written = 0;
  if (progress) progress("writing the history", 0, issues.size());
  // The issues go first, so each day's sum is complete before an index reads it. All bars cover
  // the same weekdays, so the dates match.
  for (const bool indexes : {false, true}) {
    for (const ShippedIssue& issue : issues) {
      if (isIndex(issue) != indexes) continue;
      const BrandId id{issue.code, issue.market, 0};
      std::vector<PriceRecord> bars = DailyBars(issue, first, last);
      for (PriceRecord& bar : bars) {
        if (indexes) {
          // 250,000 thousand shares become 250 million. The volume must be set before
          // WritePriceFile, which builds the weekly and monthly bars from these.
          bar.volume = static_cast<float>(firstSectionVolume[bar.date] / 1000);
        } else if (issue.market == 0) {
          firstSectionVolume[bar.date] += bar.volume;
        }
      }
      // The first error ends the run with its code, and files already written stay.
      if (SHORT r = WritePriceFile(priceRoot, id, bars); r != PBS_OK) return r;
      if (SHORT r = indexes ? MGQ_OK : WriteMarginFile(marginRoot, id, last); r != MGQ_OK) return r;
      if (progress) progress("writing the history", ++written, issues.size());
    }
  }
  return 0;
}
