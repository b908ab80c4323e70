// Ops 18 and 48: bars or margin weeks of a date range deleted from the listed issues' files.
#include <algorithm>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/issue_table.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"

namespace {

// Ties one bit of the job's ring mask to a ring's first slot and, through member pointers, to the
// two control fields that bound it, so a single loop can serve all three rings.
struct RingSlots {
  BYTE bit;
  int firstSlot;
  LONG PriceFileControl::*first;
  LONG PriceFileControl::*last;
};

constexpr RingSlots kRings[] = {
    {RING_DAILY, kDailyRingFirst, &PriceFileControl::dayFirst, &PriceFileControl::dayLast},
    {RING_WEEKLY, kWeeklyRingFirst, &PriceFileControl::weekFirst, &PriceFileControl::weekLast},
    {RING_MONTHLY, kMonthlyRingFirst, &PriceFileControl::monthFirst, &PriceFileControl::monthLast},
};

// Removes the records of the range, the later ones moving down; the count that remains.
template <typename Record>
int RemoveDated(Record* records, int count, DWORD from, DWORD to) {
  // Both ends of the range go: from 20240105 to 20240110 removes the bars of both days. Survivors
  // keep their order, but leftovers stay behind the returned count, so the caller must store that
  // count.
  Record* end = std::remove_if(records, records + count, [from, to](const Record& r) {
    return static_cast<DWORD>(r.date) >= from && static_cast<DWORD>(r.date) <= to;
  });
  return static_cast<int>(end - records);
}

// The rings of the mask without the bars of the range, written linearly with the control: 0 or
// the library's code.
SHORT DeleteBarsOfRange(PBS_HANDLE handle, const RunningDataJob& job) {
  // The control is read first because it is written back whole: the bounds of rings outside the
  // mask must go back as they were.
  PriceFileControl control{};
  SHORT code = PBS_ReadDataRecord(handle, &control, kControlSlot);
  if (code != PBS_OK) return code;
  for (const RingSlots& ring : kRings) {
    if ((job.ringMask & ring.bit) == 0) continue;
    PriceBlock block{};
    if (PBS_ReadAppointData(handle, &block, ring.firstSlot) != PBS_OK) continue;  // empty ring
    block.count = static_cast<WORD>(RemoveDated(block.records, block.count, job.date1, job.date2));
    code = PBS_WriteAppointData(handle, &block, ring.firstSlot);
    if (code != PBS_OK) return code;
    // The block was written from the ring's first slot on, so the old bounds no longer hold. Three
    // bars left in a ring starting at slot 191 give 191 and 193; an emptied ring gives 0 and 0.
    control.*ring.first = block.count > 0 ? ring.firstSlot : 0;
    control.*ring.last = block.count > 0 ? ring.firstSlot + block.count - 1 : 0;
  }
  return PBS_WriteDataRecord(handle, &control, kControlSlot);
}

// The listed issues in turn, each after the stop checkpoint and the status line: 0 when the job
// ends.
template <typename PerIssue>
int ForEachListedIssue(RunningDataJob& job, PerIssue perIssue) {
  job.SetProgressRange(job.issueCount);
  int previous = -1;
  for (int i = 0; i < job.issueCount && static_cast<std::size_t>(i) < job.issueList.size(); ++i) {
    const int issue = job.issueList[static_cast<std::size_t>(i)];
    // The stop question gets the issue handled before this one, -1 ahead of the first.
    if (!job.ConfirmCancel(RunningDataJob::GetJobName(job.op), "削除", previous)) return 0;
    previous = issue;
    job.ShowIssueStatus(issue);
    if (issue >= theIssueTable.IssueCount) continue;
    if (!perIssue(IssueBrandId(issue))) return 0;
  }
  return 1;
}

}  // namespace

int DeletePricePeriod(RunningDataJob& job) {
  // Constructed before the first file is opened and destroyed on return, so it spans the whole
  // loop, also when the job is stopped.
  CommitAtJobEnd commit(job, theIssueTable.PriceFolder);
  return ForEachListedIssue(job, [&job](const BrandId& id) {
    PBS_HANDLE handle = PBS_INVALID_HANDLE;
    const SHORT opened = PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &id, &handle, PBS_MODE_READWRITE);
    if (opened != PBS_OK) return job.ShowPriceFileError(opened, id);
    const SHORT changed = DeleteBarsOfRange(handle, job);
    // The file is closed even after a failed change, and the earlier failure is the one reported.
    const SHORT closed = PBS_CloseFile(handle);
    return job.ShowPriceFileError(changed != PBS_OK ? changed : closed, id);
  });
}

int DeleteMarginPeriod(RunningDataJob& job) {
  CommitAtJobEnd commit(job, theIssueTable.MarginFolder);
  return ForEachListedIssue(job, [&job](const BrandId& id) {
    MGQ_HANDLE handle = MGQ_INVALID_HANDLE;
    const SHORT opened = MGQ_OpenBrandDataFile(theIssueTable.MarginFolder, id, &handle, MGQ_MODE_OPEN);
    // An issue without a margin file has nothing to delete; 1 lets the loop go on to the next.
    if (opened == MGQ_ERR_NO_FILE) return 1;
    if (opened != MGQ_OK) return job.ShowPriceFileError(opened, id);
    MarginFileBuffer buffer{};
    SHORT code = MGQ_ReadAllData(handle, &buffer);
    if (code == MGQ_OK) {
      // The count comes from the file, so it is capped at kMarginCapacity before the records are
      // walked.
      buffer.count = static_cast<WORD>(RemoveDated(buffer.records, std::min<int>(buffer.count, kMarginCapacity),
                                                   job.date1, job.date2));
      buffer.source = buffer.count > 0 ? 29 : 0;
      // Copied only after the removal, so that both stored counts agree.
      buffer.countCopy = buffer.count;
      code = MGQ_WriteAllData(handle, &buffer);
    }
    const SHORT closed = MGQ_CloseDataFile(handle);
    return job.ShowPriceFileError(code != MGQ_OK ? code : closed, id);
  });
}
