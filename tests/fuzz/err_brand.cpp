// The error history "ErrBrand.dat" as its window lists it and as the list of the newest import reads it.
#include "issuedata/engine/err_brand_file.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const std::string path = fuzz::PutFile("sys/ErrBrand.dat", fuzz::Bytes(data, size));
  ReadErrBrandHistory(path);
  ReadNewestErrBrandRecords(path);
  return 0;
}
