/*
 * Turns a job's op into a call of the function that does the work, then settles the outcome in one
 * place. A non-zero return from the body counts as success, but a report of unwritten files can
 * still turn it into failure before the exit code is formed. The notify window and the analysis
 * body are globals set from outside the worker, and either may be empty when a job runs.
 */
#include "issuedata/engine/data_job_worker.h"

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/bulk_file_repair.h"
#include "issuedata/engine/daily_bulk_writer.h"
#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/downloaded_files.h"
#include "platform/win/message_queue.h"
#include "resources/frame_commands.h"

HWND ChartNotifyWindow = 0;
std::function<SHORT()> g_analysisJobBody;

void SetChartNotifyWindow(HWND window) {
  // A zero handle is ignored, so the last real window stays the target.
  if (window != 0) ChartNotifyWindow = window;
}

DWORD DataJobWorker(RunningDataJob& job) {
  int result = 0;
  switch (job.op) {
    case JOB_REBUILD_WEEKS:
      result = RebuildPeriodBars(job, false);
      break;
    case JOB_REBUILD_MONTHS:
      result = RebuildPeriodBars(job, true);
      break;
    case JOB_NEWEST_WEEK:
      result = BuildNewestPeriodBar(job, false);
      break;
    case JOB_NEWEST_MONTH:
      result = BuildNewestPeriodBar(job, true);
      break;
    case JOB_MARKET_VOLUME:
      result = ComputeMarketVolume(job);
      break;
    // Both ops share one body, but only JOB_CONVERT_DAILY_BULK leads to the chart reload further
    // down.
    case JOB_CONVERT_DAILY_BULK:
    case JOB_IMPORT_DAILY_BULK:
      result = ConvertDailyBulkFiles(job);
      break;
    case JOB_REPAIR_DAILY_BULK:
    case JOB_REPAIR_MARGIN_WEEKLY:
      result = RepairBulkFiles(job);
      break;
    case JOB_MAKE_DAILY_BULK:
      result = MakeDailyBulkFile(job);
      break;
    case JOB_CONVERT_MARGIN_WEEKLY:
      result = ConvertMarginWeeklyFiles(job);
      break;
    case JOB_SAVE_PRICES:
    case JOB_SAVE_MARGINS:
      result = SaveIssueFiles(job);
      break;
    case JOB_RESTORE_PRICES:
    case JOB_RESTORE_MARGINS:
      result = RestoreIssueFiles(job);
      break;
    case JOB_DELETE_PRICES:
    case JOB_DELETE_MARGINS:
      result = DeleteIssueFiles(job);
      break;
    case JOB_DELETE_PRICE_PERIOD:
      result = DeletePricePeriod(job);
      break;
    case JOB_DELETE_MARGIN_PERIOD:
      result = DeleteMarginPeriod(job);
      break;
    case JOB_SAVE_DAILY_BULK:
    case JOB_SAVE_MARGIN_WEEKLY:
      result = SaveBulkFiles(job);
      break;
    case JOB_LOAD_DAILY_BULK:
    case JOB_RESTORE_MARGIN_WEEKLY:
      result = LoadBulkFiles(job);
      break;
    case JOB_COPY_PRICE_TREE:
    case JOB_COPY_MARGIN_TREE:
      result = CopyDataTree(job);
      break;
    case JOB_SAVE_DICTIONARY:
      result = SaveDictionaryFiles(job);
      break;
    case JOB_LOAD_DICTIONARY:
      result = LoadDictionaryFiles(job);
      break;
    case JOB_CHECK_MARKET_CHANGES:
      result = InstallDownloadedDictionary(job);
      break;
    case JOB_ANALYSIS:
      // Calling an empty std::function throws, hence the test; an analysis that computed no issue
      // also gives 0, a failed job.
      result = g_analysisJobBody ? g_analysisJobBody() : 0;
      break;
    default:
      break;
  }
  // A file left unwritten is told once, and the job is not done, however far it went.
  if (!job.ReportUnwrittenIssues()) result = 0;
  // The result is not consulted: a job that failed part-way may already have changed daily bars. A
  // period delete counts only when its ringMask includes RING_DAILY.
  const bool dailyBarsChanged = job.op == JOB_CONVERT_DAILY_BULK ||
                                (job.op == JOB_DELETE_PRICE_PERIOD && (job.ringMask & RING_DAILY));
  if (dailyBarsChanged && ChartNotifyWindow != 0) {
    // Posting returns at once, so the worker does not wait for the window to handle the reload.
    PostMessage(ChartNotifyWindow, WM_COMMAND, ID_RELOAD_CHARTS, 0);
  }
  return result != 0 ? 1 : 0;
}
