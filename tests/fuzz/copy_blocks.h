// An input as a run of WM_COPYDATA blocks: each is a kind byte (its index into the receiver's
// kinds, high bit: the block is of the kind's exact size, zero-padded), a little-endian 16-bit size
// (for a block of any size) and the bytes. Each block's bytes lie in a buffer of exactly their
// size, so a read past them is caught.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win/messages.h"
#include "protocol/intake.h"

namespace fuzz {

template <class Take>
void ForEachBlock(std::string_view input, const std::vector<ULONG_PTR>& kinds, Take take) {
  std::size_t at = 0;
  while (at + 3 <= input.size()) {
    const auto head = static_cast<unsigned char>(input[at]);
    const ULONG_PTR kind = kinds[head % 0x80 % kinds.size()];
    std::size_t size = static_cast<unsigned char>(input[at + 1]) | static_cast<std::size_t>(static_cast<unsigned char>(input[at + 2])) << 8;
    if (head & 0x80) size = CopyKindSize(kind);
    at += 3;
    const std::size_t available = input.size() - at < size ? input.size() - at : size;
    // Blocks run to megabytes: the buffer is kept while the size stays, always exactly the size.
    static std::vector<unsigned char> bytes;
    if (bytes.size() != size) std::vector<unsigned char>(size).swap(bytes);
    std::copy_n(input.begin() + at, available, bytes.begin());
    std::fill(bytes.begin() + available, bytes.end(), 0);
    at += available;
    COPYDATASTRUCT block{kind, static_cast<DWORD>(size), bytes.empty() ? nullptr : bytes.data()};
    take(block);
  }
}

}  // namespace fuzz
