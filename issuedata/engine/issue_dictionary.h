// The issue dictionary: one file "mcode%d.dat" per market in the system folder, records of 30
// bytes in ascending code order, no header. The issue table is built from the managed markets'
// files at start-up.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// One stored issue, little-endian.
struct DictionaryFileRecord {
  WORD code;
  char name[12];     // Shift-JIS, padded with half-width blanks, no terminator
  char reading[15];  // half-width, padded with half-width blanks, no terminator
  BYTE flags;        // market number and unit bits, with ISSUE_IN_DICTIONARY
};
static_assert(sizeof(DictionaryFileRecord) == 30);
static_assert(offsetof(DictionaryFileRecord, name) == 2);
static_assert(offsetof(DictionaryFileRecord, reading) == 14);
static_assert(offsetof(DictionaryFileRecord, flags) == 29);

// Results of the dictionary calls.
constexpr SHORT DICT_CANNOT_OPEN = -1;
constexpr SHORT DICT_BAD_MARKET = -20;
constexpr DWORD DICT_LOAD_MISSING_FILE = 0xFFFB;  // a file of market 0-3 could not be opened
constexpr DWORD DICT_LOAD_NO_SLOT = 65535;        // an issue slot could not be allocated

// The records of a market's file (its length / 30): -1 when it cannot be opened or holds more
// issues than the table can, -20 for a market number of 6 or more.
SHORT CountDictionaryRecords(const char* folder, WORD market);

// Copies the double-byte characters of a stored name (width bytes) into out, dropping every
// single-byte character, every full-width blank and a lead byte cut off at the end; out is
// terminated and needs width + 1 bytes.
void KeepFullWidthChars(char* out, const char* stored, std::size_t width);

// Copies a stored reading (width bytes) into out up to its first half-width blank; out is
// terminated and needs width + 1 bytes.
void CutAtFirstBlank(char* out, const char* stored, std::size_t width);
