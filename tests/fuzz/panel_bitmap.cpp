// A picture file of the info panel's buttons, as the panel loads it: read whole, and its headers
// checked before anything goes to the platform's decoder. A file that passes holds every pixel
// row it announces within the size it states.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/engine/bmp_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  std::string bytes;
  if (!ReadBmpFileBytes(fuzz::PutFile("query1.bmp", fuzz::Bytes(data, size)), &bytes) || bytes.size() != size) {
    std::abort();
  }
  BmpFileHeader file{};
  BmpInfoHeader info{};
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  if (CheckBmpFile(begin, bytes.size(), &file, &info) != BmpCheck::Ok) return 0;
  const std::int64_t height = info.biHeight < 0 ? -static_cast<std::int64_t>(info.biHeight) : info.biHeight;
  const std::uint64_t stride = (static_cast<std::uint64_t>(info.biWidth) * info.biBitCount + 31) / 32 * 4;
  const std::uint64_t table = info.biBitCount < 16 ? 4ull * (info.biClrUsed != 0 ? info.biClrUsed : 1u << info.biBitCount) : 0;
  if (file.bfSize > size || file.bfOffBits < sizeof file + sizeof info + table ||
      file.bfOffBits + stride * static_cast<std::uint64_t>(height) > file.bfSize) {
    std::abort();
  }
  return 0;
}
