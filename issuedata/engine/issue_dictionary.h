// The issue dictionary: one file "mcode%d.dat" per market in the system folder, records of 30
// bytes in ascending code order, no header. The issue table is built from the managed markets'
// files at start-up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
// The markets that have a dictionary file (market 4 has none).
constexpr WORD kDictionaryMarkets[5] = {0, 1, 2, 3, 5};

constexpr SHORT DICT_CANNOT_OPEN = -1;
constexpr SHORT DICT_BAD_MARKET = -20;
constexpr DWORD DICT_LOAD_MISSING_FILE = 0xFFFB;  // a file of market 0-3 could not be opened
constexpr DWORD DICT_LOAD_NO_SLOT = 65535;        // an issue slot could not be allocated

// "<folder>mcode<market>.dat".
std::string DictionaryFilePath(const char* folder, WORD market);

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

// Results of WriteDictionaryFile, as ShowSaveResult tells them.
constexpr SHORT DICT_SAVE_OK = 0;
constexpr SHORT DICT_SAVE_OPEN_FAILED = 1;
constexpr SHORT DICT_SAVE_DISK_FULL = 2;
constexpr SHORT DICT_SAVE_END_OF_FILE = 3;
constexpr SHORT DICT_SAVE_BAD_SEEK = 4;
constexpr SHORT DICT_SAVE_OTHER = 5;

// The bytes of a market's file for count issues from slot first on: one record per issue (name
// and reading blank-padded, cut on a character boundary, flags with ISSUE_IN_DICTIONARY), or the
// probe text "書き込みテスト" alone for a market without issues.
std::vector<BYTE> EncodeDictionaryFile(int first, int count);
// Writes "<folder>mcode<market>.dat" safely and flushed, so a failure keeps the old file whole:
// DICT_SAVE_OK, or the failure's DICT_SAVE_ code.
SHORT WriteDictionaryFile(const char* folder, WORD market, int first, int count);
