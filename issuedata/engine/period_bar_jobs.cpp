// Weekly and monthly bars from the daily ring: rebuilding them all, or building the newest.
#include <algorithm>

#include "issuedata/engine/bar_aggregation.h"
#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/friday_table.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"

namespace {

struct PeriodKind {
  int ringFirst;  // 191 or 381
  int maxBars;    // daily bars of one period: 7 or 30
  bool monthly;

  int RingLast() const { return ringFirst + kPriceBlockCapacity - 1; }
  LONG KeyOf(LONG date) const { return monthly ? MonthKeyOf(date) : WeekKeyOf(date); }
  // True when date lies in the period of the newest bar dated newest.
  bool InPeriodOf(LONG newest, LONG date) const {
    return monthly ? date > newest / 100 * 100 : date > PreviousFridayOf(newest);
  }
  // One bar from the period's daily bars, newest first (at most maxBars used).
  void Aggregate(PriceRecord& out, const PriceRecord* newestFirst, int count, LONG key) const {
    count = std::min(count, maxBars);
    if (monthly) {
      AggregateMonthBar(out, newestFirst, count);
    } else {
      AggregateWeekBar(out, newestFirst, count, key);
    }
  }
};

PeriodKind KindOf(bool monthly) {
  return monthly ? PeriodKind{kMonthlyRingFirst, kMonthMaxDailyBars, true}
                 : PeriodKind{kWeeklyRingFirst, kWeekMaxDailyBars, false};
}

LONG& RingFirstOf(PriceFileControl& control, const PeriodKind& kind) {
  return kind.monthly ? control.monthFirst : control.weekFirst;
}
LONG& RingLastOf(PriceFileControl& control, const PeriodKind& kind) {
  return kind.monthly ? control.monthLast : control.weekLast;
}

BrandId IdOf(int issue) {
  const IssueEntry* entry = IssueEntryTable[issue];
  return BrandId{entry->code, entry->Market(), 0};
}

// Runs body(handle) on the issue's file opened read-write and closes it: the first non-zero code.
template <typename Body>
SHORT WithPriceFile(BrandId id, Body body) {
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  if (const SHORT code = PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &id, &handle,
                                               PBS_MODE_READWRITE)) {
    return code;
  }
  const SHORT code = body(handle);
  const SHORT closed = PBS_CloseFile(handle);
  return code ? code : closed;
}

SHORT RebuildIssue(PBS_HANDLE handle, const PeriodKind& kind) {
  PriceFileControl control{};
  if (const SHORT code = PBS_ReadDataRecord(handle, &control, kControlSlot)) return code;
  PriceBlock daily{};
  if (const SHORT code = PBS_ReadAppointData(handle, &daily, kDailyRingFirst)) return code;
  PriceBlock target{};
  const SHORT read = PBS_ReadAppointData(handle, &target, kind.ringFirst);
  if (read == PBS_ERR_EMPTY) {
    target.count = 0;
  } else if (read) {
    return read;
  }
  const int count = daily.count;
  // The oldest period may have begun before the ring: it is never built.
  const LONG oldestKey = kind.KeyOf(daily.records[0].date);
  int start = 0;
  while (start < count && daily.records[start].date <= oldestKey) ++start;
  if (start == count) return 0;
  PriceRecord newestFirst[kPriceBlockCapacity];
  while (start < count) {
    const LONG key = kind.KeyOf(daily.records[start].date);
    int end = start;
    while (end < count && daily.records[end].date <= key) ++end;
    if (end == count) break;  // the running period is left to the newest-bar job
    const int bars = end - start;
    for (int i = 0; i < bars; ++i) newestFirst[i] = daily.records[end - 1 - i];
    PriceRecord bar{};
    kind.Aggregate(bar, newestFirst, bars, key);
    PBS_InsertBrandData(&bar, &target);  // a bar older than a full ring is refused and dropped
    start = end;
  }
  if (const SHORT code = PBS_WriteAppointData(handle, &target, kind.ringFirst)) return code;
  RingFirstOf(control, kind) = target.count ? kind.ringFirst : 0;
  RingLastOf(control, kind) = target.count ? kind.ringFirst + target.count - 1 : 0;
  return PBS_WriteDataRecord(handle, &control, kControlSlot);
}

// Puts the bar into the ring: in place for the newest date, appended for a newer one, or the
// ring rewritten in date order for an older one.
SHORT StoreNewestBar(PBS_HANDLE handle, PriceFileControl& control, const PeriodKind& kind,
                     const PriceRecord& bar) {
  LONG& first = RingFirstOf(control, kind);
  LONG& last = RingLastOf(control, kind);
  if (first == 0 && last == 0) {
    first = last = kind.ringFirst;
    if (const SHORT code = PBS_WriteDataRecord(handle, &bar, last)) return code;
    return PBS_WriteDataRecord(handle, &control, kControlSlot);
  }
  PriceRecord newest{};
  if (const SHORT code = PBS_ReadDataRecord(handle, &newest, last)) return code;
  if (bar.date == newest.date) return PBS_WriteDataRecord(handle, &bar, last);
  if (bar.date < newest.date) {
    PriceBlock block{};
    if (const SHORT code = PBS_ReadAppointData(handle, &block, kind.ringFirst)) return code;
    if (const SHORT code = PBS_InsertBrandData(&bar, &block)) return code;
    if (const SHORT code = PBS_WriteAppointData(handle, &block, kind.ringFirst)) return code;
    first = kind.ringFirst;
    last = kind.ringFirst + block.count - 1;
    return PBS_WriteDataRecord(handle, &control, kControlSlot);
  }
  last = last == kind.RingLast() ? kind.ringFirst : last + 1;
  if (last == first) first = first == kind.RingLast() ? kind.ringFirst : first + 1;
  if (const SHORT code = PBS_WriteDataRecord(handle, &bar, last)) return code;
  return PBS_WriteDataRecord(handle, &control, kControlSlot);
}

SHORT BuildNewestBar(RunningDataJob& job, PBS_HANDLE handle, const PeriodKind& kind) {
  PriceFileControl control{};
  if (const SHORT code = PBS_ReadDataRecord(handle, &control, kControlSlot)) return code;
  if (control.dayFirst == control.dayLast) return 0;  // empty, or a single bar
  PriceRecord newestFirst[kMonthMaxDailyBars];
  int bars = 0;
  LONG slot = control.dayLast;
  for (;;) {
    PriceRecord bar{};
    if (const SHORT code = PBS_ReadDataRecord(handle, &bar, slot)) return code;
    if (bars > 0 && !kind.InPeriodOf(newestFirst[0].date, bar.date)) break;
    // The oldest bar still in the period: the period may have begun before the ring.
    if (slot == control.dayFirst) return PBS_ERR_EMPTY;
    newestFirst[bars++] = bar;
    if (bars == kind.maxBars) break;
    slot = slot == kDailyRingFirst ? kDailyRingLast : slot - 1;
  }
  PriceRecord bar{};
  kind.Aggregate(bar, newestFirst, bars, kind.KeyOf(newestFirst[0].date));
  if (static_cast<DWORD>(bar.date) > job.date1) job.date1 = static_cast<DWORD>(bar.date);
  return StoreNewestBar(handle, control, kind, bar);
}

// Runs step(handle) for every coded issue in table order, with the stop question and the status
// line per issue.
template <typename Step>
int ForEachCodedIssue(RunningDataJob& job, Step step) {
  const char* jobName = RunningDataJob::GetJobName(job.op);
  CommitAtJobEnd commit(job, theIssueTable.PriceFolder);
  for (int issue = 0; issue < theIssueTable.CodedIssueCount; ++issue) {
    if (!job.ConfirmCancel(jobName, "変換", issue - 1)) return 0;
    job.ShowIssueStatus(issue);
    const BrandId id = IdOf(issue);
    const SHORT code = WithPriceFile(id, step);
    if (code && !job.ShowPriceFileError(code, id)) return 0;
  }
  return 1;
}

}  // namespace

int RebuildPeriodBars(RunningDataJob& job, bool monthly) {
  const PeriodKind kind = KindOf(monthly);
  job.SetProgressRange(theIssueTable.CodedIssueCount);
  return ForEachCodedIssue(job, [&](PBS_HANDLE handle) { return RebuildIssue(handle, kind); });
}

int BuildNewestPeriodBar(RunningDataJob& job, bool monthly) {
  const PeriodKind kind = KindOf(monthly);
  job.SetProgressRange(theIssueTable.CodedIssueCount);
  return ForEachCodedIssue(job,
                           [&](PBS_HANDLE handle) { return BuildNewestBar(job, handle, kind); });
}
