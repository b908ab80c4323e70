// The bytes of the trend-line file, little-endian: an 8-byte head ("TLIN", u16 version 1, u16 0)
// and then entries of 1612 bytes: u32 key, u16 bar kind, u16 0, the 1604-byte record. Entries are
// independent of each other, so the lines of a key can be removed or moved to another market by
// rewriting its entries alone.
#pragma once

#include <vector>

#include "libs/slantbook/tline_records.h"
#include "platform/win/types.h"

// The bar kinds that have trend lines: daily, weekly and monthly (0..2).
constexpr int kMaxBarKind = 2;

struct TLineEntry {
  DWORD key;
  WORD barKind;
  TLineFileRec rec;
};

// False when the bytes are not a whole trend-line file or an entry is out of range (bar kind
// above 2, more than 100 lines); entries is then empty.
bool DecodeTLineFile(const std::vector<BYTE>& bytes, std::vector<TLineEntry>& entries);
std::vector<BYTE> EncodeTLineFile(const std::vector<TLineEntry>& entries);
