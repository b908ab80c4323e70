// A daily bulk file as the conversion job reads it into the price files, and as its view lists it.
#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/bulk_file_view.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/quiet_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const std::string path = fuzz::PutFile("bulk/D20260105.txt", fuzz::Bytes(data, size));
  ReadBulkFileView(path, false);
  QuietJob job(JOB_CONVERT_DAILY_BULK, QuietJobSync::kSkip);
  job.AddFileName(path.c_str());
  ConvertDailyBulkFiles(job);
  return 0;
}
