// The after-close import's judgement of which period bars a day completes, read from the price
// files of the first issues of the table: the input is the day (4 bytes, little-endian; a date
// of the calendar, as the clock gives) and one price file that each sampled issue has. Only the
// three aggregation bits can come back.
#include <cstdlib>
#include <cstring>

#include "issuedata/engine/bulk_text_fields.h"
#include "libs/pricebase/issue_file_path.h"
#include "realtime/engine/import_calendar.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LONG day = 0;
  if (size < sizeof day) return 0;
  std::memcpy(&day, data, sizeof day);
  if (!IsCalendarDate(day)) return 0;
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const std::string_view file = fuzz::Bytes(data + sizeof day, size - sizeof day);
  for (int i = 0; i < theIssueTable.IssueCount; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    fuzz::PutFile("price/" + IssueFilePath("", IssueFileKind::Prices, BrandId{issue.code, issue.Market(), 0}), file);
  }
  const DWORD flags = GetAggregationFlags(theIssueTable.PriceFolder, day);
  if ((flags & ~DWORD{AGGREGATE_WEEK_BEFORE | AGGREGATE_WEEK_AFTER | AGGREGATE_MONTH}) != 0) std::abort();
  return 0;
}
