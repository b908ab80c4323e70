/*
 * Tells which week and month bars an imported day completes, and which margin week is the latest
 * published. Sample price files are opened and closed one after another, their spans merged into
 * the oldest daily, newest daily and newest weekly date, and a function without file access turns
 * these and the day into flags.
 */
#include "realtime/engine/import_calendar.h"

#include <algorithm>

#include "issuedata/engine/bulk_text_fields.h"
#include "issuedata/engine/friday_table.h"
#include "issuedata/engine/issue_table.h"
#include "libs/daywheel/daywheel.h"
#include "libs/pricebase/pricebase.h"

namespace {

constexpr int kSampledIssues = 5;

// The dates of one issue's first daily, last daily and last weekly bar; false when its file is
// missing or a read fails. An empty weekly ring gives 0.
bool ReadSpan(const char* folder, const IssueEntry& issue, LONG& first, LONG& last, LONG& week) {
  const BrandId id{issue.code, issue.Market(), 0};
  PBS_HANDLE handle{};
  if (PBS_OpenBrandDataFile(folder, &id, &handle, 1) != 0) return false;
  PriceFileControl control{};
  PriceRecord bar{};
  bool ok = PBS_ReadDataRecord(handle, &control, kControlSlot) == 0;
  // A failed read stops the chain, because the bar slots come from the control record; the handle
  // is still closed below.
  if (ok && (ok = PBS_ReadDataRecord(handle, &bar, control.dayFirst) == 0)) first = bar.date;
  if (ok && (ok = PBS_ReadDataRecord(handle, &bar, control.dayLast) == 0)) last = bar.date;
  if (ok) {
    const SHORT read = PBS_ReadDataRecord(handle, &bar, control.weekLast);
    ok = read == 0 || read == PBS_ERR_EMPTY;
    week = read == 0 ? bar.date : 0;
  }
  PBS_CloseFile(handle);
  return ok && IsCalendarDate(first) && IsCalendarDate(last) && (week == 0 || IsCalendarDate(week));
}

bool IsFriday(LONG d) { return WeekKeyOf(d) == d; }

}  // namespace

DWORD AggregationFlagsOf(LONG p, LONG q, LONG r, LONG d) {
  if (q == 0 || p == 0 || p == q) return 0;
  DWORD flags = 0;
  if (q == r) {
    if (q == d || (q < d && IsFriday(d))) flags = AGGREGATE_WEEK_BEFORE;
  } else {
    // Returns before the month test below, so days of a single week give no month bit either.
    if (WeekKeyOf(p) == WeekKeyOf(q)) return 0;
    const LONG f = WeekKeyOf(q);
    if (f == d) {
      flags = AGGREGATE_WEEK_BEFORE;
    } else if (f < d) {
      // With q 20240118 and r 20240112, the week's Friday is 20240119: d 20240122 gives only
      // WEEK_AFTER, while d 20240126, itself a Friday, gives both week bits.
      flags = AGGREGATE_WEEK_AFTER | (IsFriday(d) ? AGGREGATE_WEEK_BEFORE : 0);
    } else if (r == d) {
      flags = AGGREGATE_WEEK_BEFORE;
    }
  }
  if (q / 100 < d / 100) flags |= AGGREGATE_MONTH;
  return flags;
}

DWORD GetAggregationFlags(const char* priceFolder, LONG d) {
  LONG p = 0, q = 0, r = 0;
  const int n = std::min<int>(kSampledIssues, theIssueTable.IssueCount);
  for (int i = 0; i < n; ++i) {
    LONG first = 0, last = 0, week = 0;
    // Fresh locals for each issue keep half-read dates out of the merge.
    if (IssueEntryTable[i] == nullptr || !ReadSpan(priceFolder, *IssueEntryTable[i], first, last, week)) continue;
    if (first != 0 && (p == 0 || first < p)) p = first;
    q = std::max(q, last);
    r = std::max(r, week);
  }
  return AggregationFlagsOf(p, q, r, d);
}

LONG PublishedMarginWeek(LONG today, int dayOfWeek) {
  // Sunday to Saturday: a week's margin data come out on the Tuesday evening after it.
  static constexpr int kDaysBack[7] = {9, 10, 4, 5, 6, 7, 8};
  int year = 0, month = 0, day = 0;
  date_ConvDate2(today, &year, &month, &day);
  // Tuesday 20240116 goes back 4 days to 20240112, Monday 20240115 goes back 10 to 20240105.
  for (int i = 0; i < kDaysBack[dayOfWeek % 7]; ++i) date_GetAddAndSubtractDate(DATE_STEP_DAY_DOWN, &year, &month, &day);
  return date_ConvDate1(year, month, day);
}
