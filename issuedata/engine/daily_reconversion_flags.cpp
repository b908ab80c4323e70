/*
 * Judges weeks and months separately by the same pattern: too many files, first and last dates in
 * different periods, or files ending too far before the newest bar set that period's flag. Nothing
 * is written here.
 */
#include "issuedata/engine/daily_reconversion_flags.h"

#include "issuedata/engine/friday_table.h"
#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/daywheel/daywheel.h"
#include "libs/pricebase/pricebase.h"

namespace {

// The month end of the month before date's month.
LONG PreviousMonthEnd(LONG date) {
  int year = 0, month = 0, day = 0;
  date_ConvDate2(date, &year, &month, &day);
  // A failed step gives 0, which lies before any file date, so the month check then passes on this
  // point.
  if (date_GetAddAndSubtractDate(DATE_STEP_MONTH_DOWN, &year, &month, &day) != 0) return 0;
  return date_GetLastMonthDate(date_ConvDate1(year, month, day));
}

}  // namespace

WORD DailyReconversionFlags(int n, LONG first, LONG last, LONG newestBar) {
  WORD flags = 0;
  const bool weekPasses = WeekKeyOf(first) == WeekKeyOf(last) && (newestBar == 0 || WeekKeyOf(newestBar) <= last);
  if (n >= 6 || !weekPasses) flags |= RECONVERT_WEEKS;
  // With a newest bar of 20240315 the last file must be dated 20240229 or later.
  const bool monthPasses = MonthKeyOf(first) == MonthKeyOf(last) && (newestBar == 0 || PreviousMonthEnd(newestBar) <= last);
  if (n >= 21 || !monthPasses) flags |= RECONVERT_MONTHS;
  return flags;
}

LONG ReferenceNewestDailyBar(const char* priceFolder) {
  PriceBlock block{};
  const BrandId reference{ISSUE_CODE_AVERAGE, 0, 0};
  if (PBS_ReadBrandDataSel(priceFolder, reference, &block, kDailyRingFirst) != PBS_OK || block.count == 0) return 0;
  return block.records[block.count - 1].date;
}
