// The system folder's issue lists "PlSel.dat" and "SYList.dat" (the two parts of the input) as the
// converter and the weekly margin conversion read them: every entry taken is in range, and a list
// written back reads as the same entries.
#include <cstdlib>
#include <vector>

#include "issuedata/engine/issue_code_list_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const auto [converter, margin] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  fuzz::PutFile(std::string("sys/") + kConverterListFile, converter);
  fuzz::PutFile(std::string("sys/") + kMarginListFile, margin);
  const std::string folder = fuzz::Folder() + "sys/";
  for (const char* name : {kConverterListFile, kMarginListFile}) {
    std::vector<IssueCodeListEntry> entries;
    if (ReadIssueCodeList(folder, name, entries) != 1) continue;
    if (entries.size() > 9999) std::abort();
    for (const IssueCodeListEntry& e : entries) {
      if (e.market > 5 || e.code > 9999) std::abort();
    }
    std::vector<IssueCodeListEntry> again;
    if (WriteIssueCodeList(folder, name, entries) != 1 || ReadIssueCodeList(folder, name, again) != 1 ||
        again != entries) {
      std::abort();
    }
  }
  return 0;
}
