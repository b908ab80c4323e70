// The record the main program hands the information viewer with WM_COPYDATA (kind 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct InfoHandover {
  std::int32_t count;   // 5
  char text[5][260];    // zero-terminated CP932 texts
};
static_assert(sizeof(InfoHandover) == 1304);
static_assert(offsetof(InfoHandover, text) == 4);

constexpr unsigned long kInfoHandoverKind = 1;

// The texts of a received block: the count clamped to 0..5, each text cut at its field's end when
// it has no terminator. False (nothing read) for another kind or any size but the record's.
bool ReadInfoHandover(unsigned long kind, const void* data, std::size_t size, std::vector<std::string>* texts);
