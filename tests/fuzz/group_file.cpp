// A group file as the group list reads it, both ways of marking its issues.
#include "issuedata/engine/issue_group_file.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  fuzz::PutFile("sys/group.mgr", fuzz::Bytes(data, size));
  ReadGroupFile("group", 0);
  ReadGroupFile("group", 1);
  return 0;
}
