// The block the information viewer takes with WM_COPYDATA: the first input byte is the block's
// kind, the rest its bytes, in a buffer of exactly their size. Only the record's kind and size
// are read, and then at most five texts, each within its field and without a terminator.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "siblings/info_handover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned long kind = data[0];
  const std::vector<std::uint8_t> block(data + 1, data + size);
  std::vector<std::string> texts;
  if (!ReadInfoHandover(kind, block.empty() ? nullptr : block.data(), block.size(), &texts)) return 0;
  if (kind != kInfoHandoverKind || block.size() != sizeof(InfoHandover) || texts.size() > 5) std::abort();
  for (const std::string& text : texts) {
    if (text.size() > sizeof InfoHandover::text[0] || std::memchr(text.data(), '\0', text.size()) != nullptr) {
      std::abort();
    }
  }
  return 0;
}
