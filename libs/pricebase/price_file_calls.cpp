// The calls that open an issue's file, do one thing with it and close it again.
#include "libs/pricebase/pricebase.h"

namespace {

// Opens the file, runs `body` with the handle and closes; a failed close (the write) is the result
// when the body succeeded.
template <typename Body>
SHORT WithOpenFile(const char* folder, BrandId id, int mode, Body body) {
  PBS_HANDLE handle;
  SHORT result = PBS_OpenBrandDataFile(folder, &id, &handle, mode);
  if (result != PBS_OK) return result;
  result = body(handle);
  const SHORT closed = PBS_CloseFile(handle);
  return result != PBS_OK ? result : closed;
}

}  // namespace

SHORT PBS_WriteBrandDataSel(const char* folder, BrandId id, const PriceBlock* block, int firstSlot) {
  return WithOpenFile(folder, id, PBS_MODE_READWRITE,
                      [&](PBS_HANDLE h) { return PBS_WriteAppointData(h, block, firstSlot); });
}

SHORT PBS_WriteBrandPoint(const char* folder, BrandId id, const PriceFileControl* control) {
  return WithOpenFile(folder, id, PBS_MODE_READWRITE,
                      [&](PBS_HANDLE h) { return PBS_WriteDataRecord(h, control, kControlSlot); });
}
