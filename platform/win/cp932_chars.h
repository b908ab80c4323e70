// Character tests on CP932 text, for the fields that take names and the searches over them.
#pragma once

#include <cstddef>
#include <string_view>

// True when text is exactly one double-byte character: a lead byte and a trail byte.
bool IsOneDbcsChar(std::string_view text);

// True when text holds a single-byte (half-width) character or a full-width blank (0x8140).
bool HasHalfWidthOrFullBlank(std::string_view text);

// True when pos starts a character of text, reading its characters from the start; false inside
// a double-byte character and past the end.
bool IsCharBoundary(std::string_view text, std::size_t pos);
