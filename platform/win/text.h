// CP932 text: the system's narrow strings are Shift-JIS as Windows extends it; the screen, the
// file system and the terminal take UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/types.h"

// The UTF-8 form of CP932 text. A byte or pair that CP932 does not define becomes U+FFFD; never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// The CP932 form of UTF-8 text. A character CP932 cannot hold, or a malformed UTF-8 sequence,
// becomes '?'; never fails.
std::string Utf8ToCp932(std::string_view utf8);

// The CP932 form of UTF-8 text in out; false (out unspecified) when a character has no CP932 form.
bool TryUtf8ToCp932(std::string_view utf8, std::string& out);

// True for the first byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
bool IsDbcsLeadByte(BYTE b);

// The length in bytes of the longest prefix of text, at most maxBytes, that does not end inside a
// double-byte character.
std::size_t Cp932CutLength(std::string_view text, std::size_t maxBytes);

// Copies text into a fixed field of fieldSize bytes that ends in a zero: at most fieldSize - 1
// bytes, cut at a character boundary, the rest zero-filled. A field of size 0 is left alone.
void CopyToZeroField(char* field, std::size_t fieldSize, std::string_view text);

// Copies text into a fixed field of fieldSize bytes without a terminator: at most fieldSize bytes,
// cut at a character boundary, the rest filled with blanks.
void CopyToBlankField(char* field, std::size_t fieldSize, std::string_view text);

template <std::size_t N>
void CopyToZeroField(char (&field)[N], std::string_view text) {
  CopyToZeroField(field, N, text);
}
template <std::size_t N>
void CopyToBlankField(char (&field)[N], std::string_view text) {
  CopyToBlankField(field, N, text);
}

// Compares CP932 texts with ASCII letters folded to one case; double-byte characters compare as
// they stand (their trail bytes are never folded). Negative, zero or positive, as strcmp.
int Cp932CompareNoCase(std::string_view a, std::string_view b);

// True when two UTF-8 texts are equal with ASCII letters folded to one case (bytes of multi-byte
// UTF-8 characters are never ASCII, so each byte folds alone).
bool Utf8EqualNoCase(std::string_view a, std::string_view b);
