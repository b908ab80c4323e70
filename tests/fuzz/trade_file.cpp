// A trade file, of either format, as the journal opens it: read, valued at the issues' prices,
// its rows built and totalled.
#include "journal/engine/deal_book.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  CDealBook book;
  book.OpenTradeFile(fuzz::PutFile("Data/deal.dtd", fuzz::Bytes(data, size)).c_str());
  return 0;
}
