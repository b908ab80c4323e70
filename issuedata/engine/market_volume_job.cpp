// The market volume of the two market pseudo-issues: every bar of the average (1001) gets the
// summed volumes of the first market's issues on its date, in thousands of shares, and every bar
// of TOPIX (1002) on one of those dates the same sum.
#include <cmath>
#include <cstdio>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/price_file_batch.h"
#include "libs/pricebase/pricebase.h"

namespace {

constexpr const char* kVolumeJobName = "平均株価出来高計算";
constexpr BrandId kAverage{1001, 0, 0};
constexpr BrandId kTopix{1002, 0, 0};

struct BarKind {
  int ringFirst;
  const char* title;        // above the progress bar
  const char* panelFormat;  // the status panel's line: position and code
};
constexpr BarKind kKinds[] = {{kDailyRingFirst, "日足計算中", "日足 %d code %d"},
                              {kWeeklyRingFirst, "週足計算中", "週足 %d code %d"},
                              {kMonthlyRingFirst, "月足計算中", "月足 %d code %d"}};

bool IsPseudoCode(WORD code) { return code == kAverage.code || code == kTopix.code; }

// Calls visit(i, bar) for every bar of block whose date is the date of dates.records[i]; both
// blocks are in ascending date order.
template <typename Visit>
void ForEachSharedDate(const PriceBlock& dates, PriceBlock& block, Visit visit) {
  int i = 0;
  for (int b = 0; b < block.count && i < dates.count; ++b) {
    while (i < dates.count && dates.records[i].date < block.records[b].date) ++i;
    if (i < dates.count && dates.records[i].date == block.records[b].date) visit(i, block.records[b]);
  }
}

// Sets the slots of a ring written linearly from its first slot.
void SetRingSlots(PriceFileControl& control, int ringFirst, int count) {
  LONG* pair = ringFirst == kDailyRingFirst    ? &control.dayFirst
               : ringFirst == kWeeklyRingFirst ? &control.weekFirst
                                               : &control.monthFirst;
  pair[0] = ringFirst;
  pair[1] = ringFirst + count - 1;
}

// Writes the ring of the issue linearly with its control, in one write of the file.
SHORT WriteRing(BrandId id, const PriceBlock& block, int ringFirst) {
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  if (const SHORT code = PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &id, &handle,
                                               PBS_MODE_READWRITE)) {
    return code;
  }
  PriceFileControl control{};
  SHORT code = PBS_ReadDataRecord(handle, &control, kControlSlot);
  if (code == 0) code = PBS_WriteAppointData(handle, &block, ringFirst);
  SetRingSlots(control, ringFirst, block.count);
  if (code == 0) code = PBS_WriteDataRecord(handle, &control, kControlSlot);
  const SHORT closed = PBS_CloseFile(handle);
  return code ? code : closed;
}

// Sums one bar kind: 1 when done (also when the average has no bars of it), 0 when stopped.
int SumKind(RunningDataJob& job, const BarKind& kind) {
  const char* folder = theIssueTable.PriceFolder;
  job.ShowTitleLine(kind.title);
  PriceBlock average{};
  if (const SHORT code = PBS_ReadBrandDataSel(folder, kAverage, &average, kind.ringFirst)) {
    return job.ShowPriceFileError(code, kAverage);
  }
  double sums[kPriceBlockCapacity] = {};
  const int issues = theIssueTable.MarketIssueCount[0];  // the first market's run of the table
  job.SetProgressRange(issues);
  int lastDone = -1;
  for (int i = 0; i < issues; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    if (IsPseudoCode(issue.code)) continue;
    if (!job.ConfirmCancel(kVolumeJobName, "計算", lastDone)) return 0;
    job.ShowIssueStatus(i);
    char panel[64];
    std::snprintf(panel, sizeof panel, kind.panelFormat, i, issue.code);
    job.ShowPanelStatus(panel);
    PriceBlock bars{};
    const BrandId id{issue.code, issue.Market(), 0};
    if (PBS_ReadBrandDataSel(folder, id, &bars, kind.ringFirst) == 0) {
      // A damaged volume adds nothing rather than spoil the market's sum.
      ForEachSharedDate(average, bars, [&](int d, const PriceRecord& bar) {
        if (std::isfinite(bar.volume) && bar.volume > 0) sums[d] += bar.volume * 0.001;
      });
    }
    lastDone = i;
  }
  for (int d = 0; d < average.count; ++d) average.records[d].volume = static_cast<float>(sums[d]);
  if (const SHORT code = WriteRing(kAverage, average, kind.ringFirst)) {
    if (!job.ShowPriceFileError(code, kAverage)) return 0;
  }
  PriceBlock topix{};
  SHORT code = PBS_ReadBrandDataSel(folder, kTopix, &topix, kind.ringFirst);
  if (code == 0) {
    ForEachSharedDate(average, topix, [&](int d, PriceRecord& bar) {
      bar.volume = average.records[d].volume;
    });
    code = WriteRing(kTopix, topix, kind.ringFirst);
  }
  return code == 0 || job.ShowPriceFileError(code, kTopix);
}

}  // namespace

int ComputeMarketVolume(RunningDataJob& job) {
  // Each pseudo-issue's file takes the sums of all three bar kinds in one write, the job's commit
  // at its end: a job that dies between two kinds leaves it as it was. A stopped job writes the
  // kinds it finished.
  CommitAtJobEnd commit(job, theIssueTable.PriceFolder);
  for (const BarKind& kind : kKinds) {
    if (!SumKind(job, kind)) return 0;
  }
  return commit.Commit() == 0 ? 1 : 0;
}
