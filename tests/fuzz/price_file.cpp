// An issue's price file read every way the library offers: by handle slot by slot and ring by
// ring, whole rings by issue, and the control record by issue.
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/pricebase.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const std::string folder = fuzz::Folder() + "price/";
  const BrandId id{7203, 0, 0};
  fuzz::PutFile("price/" + IssueFilePath("", IssueFileKind::Prices, id), fuzz::Bytes(data, size));
  static PriceBlock block;
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  if (PBS_OpenBrandDataFile(folder.c_str(), &id, &handle, 1) == 0) {
    PriceFileControl control{};
    PBS_ReadDataRecord(handle, &control, 571);
    PriceRecord record{};
    for (int slot = 0; slot <= 571; ++slot) PBS_ReadDataRecord(handle, &record, slot);
    for (int first : {1, 191, 381}) {
      if (PBS_ReadAppointData(handle, &block, first) == 0) PBS_CheckDataUnusual(&block);
    }
    PBS_CloseFile(handle);
  }
  for (int first : {1, 191, 381}) PBS_ReadBrandDataSel(folder.c_str(), id, &block, first);
  PriceFileControl control{};
  PBS_ReadBrandPoint(folder.c_str(), id, &control);
  return 0;
}
