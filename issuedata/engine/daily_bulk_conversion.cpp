// Daily bulk files into price files. A line of an existing date replaces that bar, a newer date
// appends one slot, and only a line older than the newest bar (or a no-trade line) rewrites the
// daily ring, so the common case writes one slot and the control record.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/bulk_file_loading.h"
#include "issuedata/engine/daily_bulk_file.h"
#include "issuedata/engine/friday_table.h"
#include "issuedata/engine/issue_lookup.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/user.h"

namespace {

constexpr const char* kConversionCaption = "株価日々データ→株価データ変換";

// Reads and checks one bulk file; on failure tells the user and gives false.
bool LoadDailyBulk(RunningDataJob& job, const char* path, DailyBulkFile& file) {
  std::string bytes;
  const LoadResult loaded = LoadBulkFile(path, kBulkMaxFileBytes, bytes);
  if (loaded == LoadResult::CannotOpen) {
    job.ShowMessageBox("株価日々データファイルのオープンに失敗しました。\n処理を中断します。",
                       kConversionCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (loaded == LoadResult::TooLarge || file.Parse(std::move(bytes)) != BulkFileStatus::Ok) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s\nは株価日々データファイルとして正しくありません。\n処理を中断します。", path);
    job.ShowMessageBox(text, kConversionCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// Marks the weekly and monthly bars that a line of this date falls into or before.
SHORT MarkReconversions(RunningDataJob& job, PBS_HANDLE handle, const PriceFileControl& control,
                        LONG date) {
  PriceRecord bar{};
  if (control.weekLast != 0 && !(job.reconversionFlags & RECONVERT_WEEKS)) {
    if (const SHORT code = PBS_ReadDataRecord(handle, &bar, control.weekLast)) return code;
    if (WeekKeyOf(date) <= WeekKeyOf(bar.date)) job.reconversionFlags |= RECONVERT_WEEKS;
  }
  if (control.monthLast != 0 && !(job.reconversionFlags & RECONVERT_MONTHS)) {
    if (const SHORT code = PBS_ReadDataRecord(handle, &bar, control.monthLast)) return code;
    if (MonthKeyOf(date) <= bar.date) job.reconversionFlags |= RECONVERT_MONTHS;
  }
  return 0;
}

// Puts the record among the daily bars in date order by rewriting the ring linearly. A no-trade
// record takes the close of the newest bar older than it; one older than every bar is skipped,
// as nothing tells its price.
SHORT InsertIntoDailyRing(PBS_HANDLE handle, PriceFileControl& control, PriceRecord record) {
  PriceBlock block{};
  if (const SHORT code = PBS_ReadAppointData(handle, &block, kDailyRingFirst)) return code;
  if (record.close == 0) {
    const PriceRecord* previous = nullptr;
    for (int i = 0; i < block.count && block.records[i].date < record.date; ++i) {
      previous = &block.records[i];
    }
    if (!previous) return 0;
    record.open = record.high = record.low = record.close = previous->close;
    record.volume = 0.0f;
    record.factor = 1.0f;
  }
  if (const SHORT code = PBS_InsertBrandData(&record, &block)) return code;
  if (const SHORT code = PBS_WriteAppointData(handle, &block, kDailyRingFirst)) return code;
  control.dayFirst = kDailyRingFirst;
  control.dayLast = block.count;
  return PBS_WriteDataRecord(handle, &control, kControlSlot);
}

SHORT ConvertOpenFile(RunningDataJob& job, PBS_HANDLE handle, const PriceRecord& record,
                      bool markReconversions) {
  PriceFileControl control{};
  if (const SHORT code = PBS_ReadDataRecord(handle, &control, kControlSlot)) return code;
  if (markReconversions) {
    if (const SHORT code = MarkReconversions(job, handle, control, record.date)) return code;
  }
  if (control.dayFirst == 0 && control.dayLast == 0) {
    if (record.volume == 0) return 0;
    if (const SHORT code = PBS_WriteDataRecord(handle, &record, kDailyRingFirst)) return code;
    control.dayFirst = control.dayLast = kDailyRingFirst;
    return PBS_WriteDataRecord(handle, &control, kControlSlot);
  }
  PriceRecord newest{};
  if (const SHORT code = PBS_ReadDataRecord(handle, &newest, control.dayLast)) return code;
  if (record.close != 0 && record.date == newest.date) {
    return PBS_WriteDataRecord(handle, &record, control.dayLast);
  }
  if (record.close != 0 && record.date > newest.date) {
    const LONG last = control.dayLast == kDailyRingLast ? kDailyRingFirst : control.dayLast + 1;
    if (last == control.dayFirst) {
      control.dayFirst = control.dayFirst == kDailyRingLast ? kDailyRingFirst : control.dayFirst + 1;
    }
    control.dayLast = last;
    if (const SHORT code = PBS_WriteDataRecord(handle, &record, last)) return code;
    return PBS_WriteDataRecord(handle, &control, kControlSlot);
  }
  return InsertIntoDailyRing(handle, control, record);
}

// One line into its issue's price file: a Pricebase code, 0 when done or skipped.
SHORT ConvertLine(RunningDataJob& job, BrandId id, const PriceRecord& record,
                  bool markReconversions) {
  const char* folder = theIssueTable.PriceFolder;
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  SHORT code = PBS_OpenBrandDataFile(folder, &id, &handle, PBS_MODE_READWRITE);
  if (code == PBS_ERR_NO_FILE) {
    if (record.volume == 0) return 0;  // no file is made for an issue that never traded
    code = PBS_OpenNewBrandDataFile(folder, id, &handle);
  }
  if (code) return code;
  code = ConvertOpenFile(job, handle, record, markReconversions);
  const SHORT closed = PBS_CloseFile(handle);
  return code ? code : closed;
}

}  // namespace

int ConvertDailyBulkFiles(RunningDataJob& job) {
  CommitAtJobEnd commit(job, theIssueTable.PriceFolder);
  // Every file is read and checked before the first price file changes, and converted as read.
  std::vector<DailyBulkFile> files(static_cast<std::size_t>(std::max(job.FileCount(), 0)));
  for (int f = 0; f < job.FileCount(); ++f) {
    if (!LoadDailyBulk(job, job.FileName(f), files[static_cast<std::size_t>(f)])) return 0;
  }
  int skipped = 0;
  const CodedIssueIndex issues;
  for (int f = 0; f < job.FileCount(); ++f) {
    const DailyBulkFile& file = files[static_cast<std::size_t>(f)];
    char title[64];
    std::snprintf(title, sizeof title, "変換中 (%s)", PathTail(job.FileName(f), 11).c_str());
    job.ShowTitleLine(title);
    job.SetProgressRange(file.CodedCount());
    const bool markReconversions = f == 0 && job.op == JOB_CONVERT_DAILY_BULK;
    int lastDone = -1;  // the stop question names the last issue converted
    for (int i = 0; i < file.CodedCount(); ++i) {
      DailyBulkLine line{};
      const bool parsed = file.ReadLine(i, line);
      if (!parsed) ++skipped;
      const int issue = parsed ? issues.Find(line.code, line.market) : -1;
      if (!job.ConfirmCancel(kConversionCaption, "変換", lastDone)) return 0;
      job.ShowIssueStatus(issue);
      if (issue < 0) continue;
      const BrandId id{line.code, line.market, 0};
      const PriceRecord record{file.Date(), line.open, line.high, line.low, line.close,
                               static_cast<float>(line.volume), 1.0f};
      const SHORT code = ConvertLine(job, id, record, markReconversions);
      if (code && !job.ShowPriceFileError(code, id)) return 0;
      lastDone = issue;
    }
  }
  // The files go in before the job says how it went.
  commit.Commit();
  ReportSkippedLines(job, skipped);
  return 1;
}
