// The trend-line file "TLine.dat" read for a few keys and bar kinds, and edited (each edit reads
// the whole file first).
#include "libs/slantbook/slantbook.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::PutFile("TLine.dat", fuzz::Bytes(data, size));
  const std::string folder = fuzz::Folder();
  static TLineFileRec rec;
  for (DWORD key : {TLineKey(7203, 0), TLineKey(1301, 0), 0u}) {
    for (int kind = 0; kind <= 2; ++kind) SB_OpenAndReadData(folder.c_str(), "TLine.dat", key, kind, &rec);
  }
  SB_OpenAndChangeMarket(folder.c_str(), "TLine.dat", TLineKey(7203, 0), 2);
  SB_OpenAndDeleteBrand(folder.c_str(), "TLine.dat", TLineKey(1301, 0));
  return 0;
}
