// The maintenance notices "MaintInf.dat" as their window reads them.
#include "realtime/engine/maint_notices.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  std::vector<MaintInfoRecord> notices;
  ReadMaintNotices(fuzz::PutFile("MaintInf.dat", fuzz::Bytes(data, size)), notices);
  return 0;
}
