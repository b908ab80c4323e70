// The commission master "EntrustCharge.mst" and the older commission file "ServiceCharge.mst" (the
// two parts of the input), as the journal reads the one and imports the other.
#include "journal/engine/deal_book.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const auto [master, older] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  fuzz::PutFile("Master/EntrustCharge.mst", master);
  fuzz::PutFile("Master/ServiceCharge.mst", older);
  CDealBook book;
  book.ReadMaster(fuzz::Folder().c_str());
  book.ImportOldMaster(fuzz::Folder().c_str());
  return 0;
}
