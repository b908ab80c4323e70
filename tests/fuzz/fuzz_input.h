// What every fuzz program shares: a scratch folder of its own for the files that readers take by
// path, and message boxes that close unanswered (a damaged file's message is part of the answer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// The program's scratch folder, ending in '/': made on first use, removed at exit.
const std::string& Folder();

// Starts one input: empties the folder and forgets the boxes shown so far.
void StartInput();

// Writes bytes as the file `name` of the folder (sub-folders made) and returns its path.
std::string PutFile(const std::string& name, std::string_view bytes);

// The input as text.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits an input into `count` files' bytes: each part but the last starts with two bytes
// (little-endian) giving its length, clipped to what follows; the last part is the rest. Parts
// the input ran out before are empty.
std::vector<std::string_view> SplitInto(std::string_view input, std::size_t count);

// SplitInto two parts.
std::pair<std::string_view, std::string_view> SplitInTwo(std::string_view input);

}  // namespace fuzz
