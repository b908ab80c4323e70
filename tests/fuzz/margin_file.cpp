// An issue's margin file read by handle and by issue.
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/issue_file_path.h"
#include "tests/fuzz/fuzz_input.h"

// Results of the reads are not checked, so an input fails only by a crash, a hang or a sanitizer
// report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  const std::string folder = fuzz::Folder() + "margin/";
  const BrandId id{7203, 0, 0};
  // Named from the same id both reads below pass.
  fuzz::PutFile("margin/" + IssueFilePath("", IssueFileKind::Margins, id), fuzz::Bytes(data, size));
  static MarginFileBuffer buffer;
  MGQ_HANDLE handle = MGQ_INVALID_HANDLE;
  if (MGQ_OpenBrandDataFile(folder.c_str(), id, &handle, MGQ_MODE_OPEN) == MGQ_OK) {
    MGQ_ReadAllData(handle, &buffer);
    MGQ_CloseDataFile(handle);
  }
  // Runs even when the open above failed, after the handle is closed.
  MGQ_OpenAndReadData(folder.c_str(), id, &buffer);
  return 0;
}
