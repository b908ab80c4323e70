// An analysis data file as the analysis view loads it for the issues, then every cell's text and
// a sort of the rows by each item.
#include "analysis/engine/bda_data.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  fuzz::PutFile("price/Sysdt/AnaDataD.dat", fuzz::Bytes(data, size));
  CBDAData analysis(theIssueTable.IssueCount, 0);
  char text[CBDAData::kItemTextSize];
  for (LONG row = 0; row < theIssueTable.IssueCount; ++row) {
    analysis.GetRowTitle(row, text, sizeof text, 1);
    for (BYTE item = 1; item <= 26; ++item) analysis.FormatItem(row, item, text);
  }
  for (LONG item = -3; item <= 26; ++item) analysis.SortRows(item, item & 1, 0);
  return 0;
}
