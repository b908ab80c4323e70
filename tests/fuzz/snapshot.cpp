// The quote snapshot "RealTime.Dat" as the start-up restores it into the issue table.
#include "issuedata/engine/issue_table.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  fuzz::PutFile("sys/RealTime.Dat", fuzz::Bytes(data, size));
  theIssueTable.LoadRealTimeDat();
  return 0;
}
