// A margin weekly file as the conversion job reads it into the margin files, and as its view lists it.
#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/bulk_file_view.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/quiet_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const std::string path = fuzz::PutFile("bulk/M20260109.txt", fuzz::Bytes(data, size));
  ReadBulkFileView(path, true);
  QuietJob job(JOB_CONVERT_MARGIN_WEEKLY, QuietJobSync::kSkip);
  job.AddFileName(path.c_str());
  ConvertMarginWeeklyFiles(job);
  return 0;
}
